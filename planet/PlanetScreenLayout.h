// Builders for the planet screens' templates, so that every pop-up and map
// panel places its pictures, texts, buttons and fill bars the same way:
// rectangles given from the parent's top-left corner, in reference units.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class SpritePart;

class PlanetScreenLayout {
 public:
  // x, y: the rectangle's top-left corner from the parent's top-left corner.
  static void placeFromTop(engine::GameObject& object, float x, float y, float width, float height);
  static engine::GameObject* node(engine::GameObject& parent, std::string_view name, float x, float y, float width,
                                  float height);
  // A root stretched over its parent.
  static engine::GameObject* stretched(engine::GameObject& parent, std::string_view name);
  static engine::Image* image(engine::GameObject& parent, std::string_view name, std::string_view sprite, float x,
                              float y, float width, float height, bool sliced = false);
  static engine::Text* text(engine::GameObject& parent, std::string_view name, float x, float y, float width,
                            float height, int fontSize, engine::Color color,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            engine::FontFace face = engine::FontFace::Regular);
  // A text on one line that shrinks its font until it fits its width.
  static void fitOneLine(engine::Text& text, int minFontSize = 16);
  // Shows `title` in the pop-up host's head at `fontSize` or smaller, on one
  // line. The host's font is its own: a content that shrinks it gives the
  // size back when it goes (restoreTitle).
  static void fitTitle(const engine::Handle<engine::Text>& head, const std::string& title, int fontSize);
  static void restoreTitle(const engine::Handle<engine::Text>& head, int fontSize);
  // A tinted, sliced button picture; its owner subscribes to its clicks.
  static engine::Button* button(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                engine::Color color, float x, float y, float width, float height);
  // A fill picture cropped by a SpritePart, growing from its left edge.
  static SpritePart* fill(engine::GameObject& parent, std::string_view name, std::string_view sprite, float inset);
};

}  // namespace game
