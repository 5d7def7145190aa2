// The screw counter: shows the wallet's screws.
#pragma once

#include "data/CurrencyModel.h"
#include "shell/CurrencyCounter.h"

namespace game {

class ScrewController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::SCREW;

  engine::Handle<engine::Image> icon;  // not used by code

  static ScrewController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void onScrewChanged(const CurrencyModel& screw);

 protected:
  const char* labelKey() const override { return "game_menu_screw_label"; }
};

}  // namespace game
