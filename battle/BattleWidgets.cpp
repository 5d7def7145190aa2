/*
 * Builds the basic interface elements of the battle templates. Everything except stretched goes
 * through rect, which creates the object and places it; image and text add their component to it,
 * and button is an image with a text inside. The scene creates the objects, and callers get plain
 * pointers for further setup.
 */
#include "battle/BattleWidgets.h"

#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace game {

engine::GameObject* BattleWidgets::node(engine::Scene& scene, engine::GameObject* parent, std::string name) {
  return rect(scene, parent, std::move(name), {0.0f, 0.0f});
}

engine::GameObject* BattleWidgets::rect(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                        engine::Vec2 size, engine::Vec2 position, engine::Vec2 anchor) {
  engine::GameObject* object = scene.createObject(std::move(name), parent);
  auto& r = engine::RectTransform::of(*object);
  // Both anchors are the same point, so the size delta is the element's real size whatever the
  // parent's size. With anchor (0, 0.5) the position counts from the middle of the parent's left
  // edge.
  r.setAnchors(anchor, anchor);
  r.setSizeDelta(size);
  r.setAnchoredPosition(position);
  return object;
}

engine::GameObject* BattleWidgets::stretched(engine::Scene& scene, engine::GameObject* parent, std::string name) {
  engine::GameObject* object = scene.createObject(std::move(name), parent);
  engine::RectTransform::of(*object).stretchToParent();
  return object;
}

engine::Image* BattleWidgets::image(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                    std::string_view spriteName, engine::Vec2 size, engine::Vec2 position,
                                    engine::Color color, engine::Vec2 anchor) {
  engine::GameObject* object = rect(scene, parent, std::move(name), size, position, anchor);
  auto* image = object->addComponent<engine::Image>();
  // Has to come before the border check below, which reads the sprite now set. Without a name
  // there may be no sprite, and the check then leaves the image type as it is.
  if (!spriteName.empty()) image->setSprite(engine::SpriteRegistry::get(spriteName));
  // Framed pictures keep their corners at any size.
  if (const auto& sprite = image->sprite();
      sprite && (sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderTop > 0 || sprite->borderBottom > 0))
    image->setType(engine::Image::Type::Sliced);
  image->setColor(color);
  // Pictures and texts are decoration by default and must not catch clicks meant for a button
  // beneath them.
  image->setRaycastTarget(false);
  return image;
}

engine::Text* BattleWidgets::text(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                  engine::Vec2 size, engine::Vec2 position, int fontSize,
                                  engine::TextAnchor alignment, engine::Color color, bool bold) {
  engine::GameObject* object = rect(scene, parent, std::move(name), size, position);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setAlignment(alignment);
  text->setColor(color);
  text->setRaycastTarget(false);
  if (bold) text->setFace(engine::FontFace::Bold);
  auto* shadow = object->addComponent<engine::Shadow>();
  shadow->setColor({0.0f, 0.0f, 0.0f, 0.6f});
  shadow->setDistance({2.0f, -2.0f});
  return text;
}

engine::Button* BattleWidgets::button(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                      std::string_view spriteName, engine::Vec2 size, engine::Vec2 position,
                                      engine::Vec2 anchor, engine::Text** label, int fontSize) {
  engine::Image* background = image(scene, parent, std::move(name), spriteName, size, position,
                                    engine::Color::white(), anchor);
  // Turns back on what image switched off; without it the button would get no clicks. The label
  // stays off, so although it covers the whole button, clicks on it reach the background.
  background->setRaycastTarget(true);
  auto* button = background->gameObject().addComponent<engine::Button>();
  button->setTargetGraphic(background);
  engine::Text* t = text(scene, &background->gameObject(), "Text", size, {}, fontSize);
  // Pass null for label when the text need not be changed later.
  if (label) *label = t;
  return button;
}

}  // namespace game
