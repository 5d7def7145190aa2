// The fleet-strength counter: the summed strength of the docked spaceships.
#pragma once

#include <cstdint>

#include "shell/CurrencyCounter.h"

namespace game {

class StrengthController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::STRENGTH;

  static StrengthController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void onStrengthChanged(std::uint32_t strength);

 protected:
  const char* labelKey() const override { return "game_menu_strength_label"; }
};

}  // namespace game
