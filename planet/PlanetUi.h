// Small builders for the map's user-interface pieces, so that every template
// of the planet places its pictures and texts the same way: centred anchors,
// a size in map units and an anchored position relative to the parent's centre.
#pragma once

#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {

class PlanetUi {
 public:
  // An empty element.
  static engine::GameObject* node(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                                  engine::Vec2 position, engine::Vec2 size = {0.0f, 0.0f});
  // A picture from the sprite registry; it does not take taps unless told.
  static engine::Image* image(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                              std::string_view sprite, engine::Vec2 position, engine::Vec2 size);
  // A centred text with a dark shadow, readable over the planet's ground.
  static engine::Text* text(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                            engine::Vec2 position, engine::Vec2 size, int fontSize);
  // Anchored position of an element (its pivot relative to its anchors).
  static engine::Vec2 position(const engine::GameObject& object);
  static void setPosition(engine::GameObject& object, engine::Vec2 position);
  static engine::Vec2 size(const engine::GameObject& object);
  static void setSize(engine::GameObject& object, engine::Vec2 size);
};

}  // namespace game
