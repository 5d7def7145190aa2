// The small building blocks the hangar's templates are made of (texts,
// images, buttons, placement) and the looks its screens share: the dimmed
// state of a button that still takes clicks, and a picture fitted into a box.
#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class SpaceshipPreview;

class HangarUi {
 public:
  // An element under `parent` centred on (x, y) from the parent's centre.
  static engine::GameObject* element(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                     engine::Vec2 size);
  static engine::Image* image(engine::GameObject& parent, const std::string& name, const char* sprite,
                              engine::Vec2 position, engine::Vec2 size, engine::Color color = engine::Color::white());
  static engine::Text* text(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, int fontSize, engine::Color color,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            engine::FontFace face = engine::FontFace::Regular);
  // An image with a button on it; its label (when `fontSize` > 0) is stretched over it.
  static engine::Button* button(engine::GameObject& parent, const std::string& name, const char* sprite,
                                engine::Vec2 position, engine::Vec2 size, engine::Color color);
  static engine::Text* label(engine::Button& button, int fontSize, engine::Color color);
  // A spaceship drawing (hull, captain and part slots) fitted to `box`.
  static SpaceshipPreview* spaceshipPreview(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                            engine::Vec2 box);
  // Anchors and pivot at the same corner or edge point of the parent (0..1 each).
  static void anchor(engine::GameObject& object, engine::Vec2 anchorAndPivot);

  // A button that cannot act is only dimmed: colour transition off and its
  // image at `dimmedAlpha`; it keeps taking clicks.
  static void setButtonActive(engine::GameObject* buttonObject, bool active, float dimmedAlpha);
  static constexpr float DIMMED_ALPHA = 140.0f / 255.0f;

  // Shows `sprite` in `image` at its native size, or scaled down uniformly
  // to fit `box` when it is larger in either direction; returns the size.
  static engine::Vec2 fitPicture(engine::Image& image, const engine::SpritePtr& sprite, engine::Vec2 box);

  // The hangar's one readable style: dark ink on the light panels, white on
  // the dark button colours, dark ink on a dimmed (pale) button, and a deep
  // red for an amount the player cannot pay; each reaches 4.5:1 on its ground.
  static constexpr engine::Color INK = engine::Color::rgba8(43, 52, 64);
  static constexpr engine::Color SOFT_INK = engine::Color::rgba8(84, 92, 104);
  static constexpr engine::Color GAIN = engine::Color::rgba8(22, 110, 50);
  static constexpr engine::Color BUTTON_GREEN = engine::Color::rgba8(46, 125, 50);
  static constexpr engine::Color BUTTON_BLUE = engine::Color::rgba8(48, 96, 156);
  static constexpr engine::Color BUTTON_GREY = engine::Color::rgba8(104, 96, 88);
  static constexpr engine::Color DIMMED_BUTTON_TEXT = engine::Color::rgba8(20, 24, 32);
  static constexpr engine::Color SHORT_AMOUNT = engine::Color::rgba8(176, 32, 16);
  // The light ground of the panels and cards that texts stand on.
  static constexpr engine::Color PANEL = engine::Color::rgba8(236, 238, 232);
  static constexpr engine::Color CARD = engine::Color::rgba8(250, 247, 240);

  // The contrast of two opaque colours, as readable-text contrast is defined (1 to 21).
  static double contrast(engine::Color a, engine::Color b);
  // `color` darkened in its own hue until it reads on `background` at `ratio`:
  // a light rarity colour (grey, gold) becomes a deeper shade of itself.
  static engine::Color readableOn(engine::Color color, engine::Color background, double ratio = 4.5);
  // "#RRGGBB" of a colour, for rich-text colour tags.
  static std::string hex(engine::Color color);

  static engine::Color html(const std::string& htmlColor);
  static void show(engine::GameObject* object, bool shown);
  template <typename T>
  static void show(const engine::Handle<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().setActive(shown);
  }
  static void show(const engine::Handle<engine::GameObject>& object, bool shown) { show(object.get(), shown); }
  static void setText(const engine::Handle<engine::Text>& text, const std::string& value);
  static engine::RectTransform* rect(engine::GameObject* object);
};

}  // namespace game
