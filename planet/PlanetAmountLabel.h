// The amount texts above the units (mine storage, factory, transporter load,
// carrier load) show a coin icon beside the number; the pair is kept centred
// over the unit whatever the width of the number.
#pragma once

#include "data/CurrencyModel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlanetAmountLabel {
 public:
  static constexpr float GAP = 6.0f;
  // Writes the formatted amount and centres text and icon together about x = 0.
  static void show(engine::Text& text, engine::GameObject* coinIcon, const CurrencyModel& amount);
};

}  // namespace game
