// The diamond counter: shows the player's diamonds as a whole number.
#pragma once

#include <cstdint>

#include "shell/CurrencyCounter.h"

namespace game {

class DiamondsController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::DIAMOND;

  static DiamondsController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void onDiamondsChanged(std::int32_t diamonds);

 protected:
  const char* labelKey() const override { return "game_menu_diamonds_label"; }
};

}  // namespace game
