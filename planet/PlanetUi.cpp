/*
 * Creates map elements and reads or changes their place and size. image() and text() both build on
 * node(), which sets anchors, size and position, and then add their own components to the object.
 * The position and size helpers also accept objects without a RectTransform element and fall back
 * differently for each.
 */
#include "planet/PlanetUi.h"

#include <string>

#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace game {

engine::GameObject* PlanetUi::node(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                                   engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* object = scene.createObject(std::string(name), parent);
  auto& rect = engine::RectTransform::of(*object);
  // With both anchors on the parent's centre the element does not stretch with its parent, so the
  // size delta is its full size.
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

engine::Image* PlanetUi::image(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                               std::string_view sprite, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* object = node(scene, parent, name, position, size);
  auto* image = object->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(std::string(sprite)));
  // Pictures let taps through to what lies beneath them; a caller that wants a tappable one must
  // switch this on afterwards.
  image->setRaycastTarget(false);
  return image;
}

engine::Text* PlanetUi::text(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                             engine::Vec2 position, engine::Vec2 size, int fontSize) {
  engine::GameObject* object = node(scene, parent, name, position, size);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setFace(engine::FontFace::Bold);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  // A line wider than the box runs past its edges instead of wrapping, so size does not limit the
  // text's width.
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->setRaycastTarget(false);
  auto* shadow = object->addComponent<engine::Shadow>();
  shadow->setDistance({2.0f, -2.0f});
  shadow->setColor(engine::Color::rgba8(0, 0, 0, 170));
  return text;
}

engine::Vec2 PlanetUi::position(const engine::GameObject& object) {
  // An element is placed by its anchored position and any other object by its local one;
  // setPosition() makes the same choice, so a value read here can be written back.
  if (auto* rect = engine::RectTransform::elementOf(object)) return rect->anchoredPosition();
  return object.transform().localPosition();
}

void PlanetUi::setPosition(engine::GameObject& object, engine::Vec2 position) {
  if (auto* rect = engine::RectTransform::elementOf(object)) {
    rect->setAnchoredPosition(position);
  } else {
    object.transform().setLocalPosition(position);
  }
}

engine::Vec2 PlanetUi::size(const engine::GameObject& object) {
  if (auto* rect = engine::RectTransform::elementOf(object)) return rect->sizeDelta();
  // Without an element there is no size to report: this gives zero, and setSize() leaves such an
  // object unchanged.
  return {};
}

void PlanetUi::setSize(engine::GameObject& object, engine::Vec2 size) {
  if (auto* rect = engine::RectTransform::elementOf(object)) rect->setSizeDelta(size);
}

}  // namespace game
