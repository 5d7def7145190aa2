// The amount texts above the units (mine storage, factory, transporter load,
// carrier load) show a coin icon before the number; the pair is kept centred
// over the unit whatever the width of the number.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

class PlanetAmountLabel {
 public:
  static constexpr float GAP = 6.0f;
  // Scene set-up: the text grows rightwards from its left edge and carries
  // its coin, whose right edge stands GAP before the text.
  static void arrange(engine::Text& text, engine::GameObject& coinIcon);
  // Writes the formatted amount, sizes the text to it and places it at
  // x = (d + w) / 2 - w (w the text's preferred width, d the coin's width
  // less its x position), which centres coin and text together about x = 0.
  static void show(engine::Text& text, engine::GameObject* coinIcon, const CurrencyModel& amount);
};

}  // namespace game
