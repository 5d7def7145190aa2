// The few element builders every battle template repeats: a plain
// rectangle, a picture, a text and a button, each placed by anchors, so
// the templates read as layouts rather than as component plumbing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace game {

class BattleWidgets {
 public:
  // A container element of no size at its parent's centre.
  static engine::GameObject* node(engine::Scene& scene, engine::GameObject* parent, std::string name);
  // An element centred on its anchor point at `position`, of `size`.
  static engine::GameObject* rect(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                  engine::Vec2 size, engine::Vec2 position = {}, engine::Vec2 anchor = {0.5f, 0.5f});
  // An element covering its parent.
  static engine::GameObject* stretched(engine::Scene& scene, engine::GameObject* parent, std::string name);
  // The picture of `spriteName` (none: a flat rectangle of `color`).
  static engine::Image* image(engine::Scene& scene, engine::GameObject* parent, std::string name,
                              std::string_view spriteName, engine::Vec2 size, engine::Vec2 position = {},
                              engine::Color color = engine::Color::white(), engine::Vec2 anchor = {0.5f, 0.5f});
  static engine::Text* text(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position, int fontSize,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            engine::Color color = engine::Color::white(), bool bold = true);
  // A picture that is a button, with a centred label.
  static engine::Button* button(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                std::string_view spriteName, engine::Vec2 size, engine::Vec2 position,
                                engine::Vec2 anchor, engine::Text** label, int fontSize);
};

}  // namespace game
