// The lootbox screens build their scene in code, as templates would hold it;
// these are the few element builders they share, so each screen's builder
// reads as its layout and nothing else.
#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class LootboxClockHand;
class SpritePart;

class LootboxUi {
 public:
  static constexpr engine::Vec2 CENTER{0.5f, 0.5f};

  // An empty element centred on `position` from `anchor` of its parent.
  static engine::GameObject* element(engine::GameObject& parent, const char* name, engine::Vec2 position,
                                     engine::Vec2 size, engine::Vec2 anchor = CENTER);
  // An element that fills its parent.
  static engine::GameObject* stretched(engine::GameObject& parent, const char* name);
  static engine::Image* image(engine::GameObject& parent, const char* name, const char* sprite,
                              engine::Vec2 position, engine::Vec2 size, bool sliced = false);
  static engine::Text* text(engine::GameObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                            int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            engine::FontFace face = engine::FontFace::Bold);
  // A sliced button face with a label filling it; the label is returned.
  static engine::Button* button(engine::GameObject& parent, const char* name, const char* sprite,
                                engine::Vec2 position, engine::Vec2 size, engine::Text** label, int fontSize);

  // A fill bar of `size` centred at `position`: its background and the
  // cropped fill (the returned part), with the status text over both.
  static SpritePart* fillBar(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size, int fontSize,
                             engine::Text** statusText);
  // A clock face with its turning hand (the returned part).
  static LootboxClockHand* clock(engine::GameObject& parent, engine::Vec2 position, float size);

  static engine::RectTransform* rect(engine::GameObject* object);
  static engine::RectTransform* rect(const engine::Handle<engine::GameObject>& object);
  static void setScale(engine::GameObject* object, float scale);
  static void setScale(const engine::Handle<engine::GameObject>& object, float scale);
  static void setShown(const engine::Handle<engine::GameObject>& object, bool shown);
  static void setShown(const engine::Handle<engine::Text>& text, bool shown);
  static bool isShown(const engine::Handle<engine::GameObject>& object);
  static void setText(const engine::Handle<engine::Text>& text, const std::string& value);
  // The picture in the image, keeping the image's width: height = width /
  // picture width x picture height. A missing picture leaves the image as it is.
  static void showSpriteInRatio(engine::Image* target, const engine::SpritePtr& picture);
  static void showSpriteInRatio(engine::Image* target, const char* sprite);
};

}  // namespace game
