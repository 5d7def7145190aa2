/*
 * Creates child objects in the parent's scene, places their rectangles and adds the UI components
 * on top, keeping no state of its own. image() and text() go through node() and placeFromTop(),
 * and button() builds on image(); stretched() and fill() set up their rectangles themselves.
 * Callers get a raw pointer to the new object or component. The title pair works on a text it does
 * not own and does nothing when the handle's text is gone.
 */
#include "planet/PlanetScreenLayout.h"

#include <string>

#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/SpritePart.h"

namespace game {

void PlanetScreenLayout::placeFromTop(engine::GameObject& object, float x, float y, float width, float height) {
  // With anchors and pivot at the parent's top-left corner and y growing upward, moving down needs
  // a negative y: y = 20 is stored as -20. Both anchors coincide, so the size delta is the full
  // size.
  auto& rect = engine::RectTransform::of(object);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setPivot({0.0f, 1.0f});
  rect.setAnchoredPosition({x, -y});
  rect.setSizeDelta({width, height});
}

engine::GameObject* PlanetScreenLayout::node(engine::GameObject& parent, std::string_view name, float x, float y,
                                             float width, float height) {
  engine::GameObject* object = parent.scene().createObject(std::string(name), &parent);
  placeFromTop(*object, x, y, width, height);
  return object;
}

engine::GameObject* PlanetScreenLayout::stretched(engine::GameObject& parent, std::string_view name) {
  engine::GameObject* object = parent.scene().createObject(std::string(name), &parent);
  engine::RectTransform::of(*object).stretchToParent();
  return object;
}

engine::Image* PlanetScreenLayout::image(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                         float x, float y, float width, float height, bool sliced) {
  engine::GameObject* object = node(parent, name, x, y, width, height);
  auto* picture = object->addComponent<engine::Image>();
  picture->setSprite(engine::SpriteRegistry::get(sprite));
  if (sliced) picture->setType(engine::Image::Type::Sliced);
  picture->setPreserveAspect(!sliced);
  // Plain pictures let clicks through to what lies behind them; button() switches this back on.
  picture->setRaycastTarget(false);
  return picture;
}

engine::Text* PlanetScreenLayout::text(engine::GameObject& parent, std::string_view name, float x, float y, float width,
                                       float height, int fontSize, engine::Color color, engine::TextAnchor alignment,
                                       engine::FontFace face) {
  engine::GameObject* object = node(parent, name, x, y, width, height);
  auto* label = object->addComponent<engine::Text>();
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setFace(face);
  label->setRaycastTarget(false);
  return label;
}

void PlanetScreenLayout::fitOneLine(engine::Text& text, int minFontSize) {
  // Needs the text and its width to be set already. The loop stops at minFontSize even if the line
  // is still too wide.
  const float width = text.rectTransform().size().x;
  while (text.fontSize() > minFontSize && text.preferredWidth() > width) text.setFontSize(text.fontSize() - 1);
}

void PlanetScreenLayout::fitTitle(const engine::Handle<engine::Text>& head, const std::string& title, int fontSize) {
  engine::Text* text = head.get();
  if (!text) return;
  // Measuring starts from the full size, or a short title shown after a long one would keep the
  // shrunken font.
  text->setFontSize(fontSize);
  text->setText(title);
  // Leave the close button in the head's right corner free.
  constexpr int kSmallestTitle = 30;
  const float width = text->rectTransform().size().x;
  while (text->fontSize() > kSmallestTitle && text->preferredWidth() > width) text->setFontSize(text->fontSize() - 1);
}

void PlanetScreenLayout::restoreTitle(const engine::Handle<engine::Text>& head, int fontSize) {
  // A size of 0 or less leaves the font alone.
  if (engine::Text* text = head.get(); text && fontSize > 0) text->setFontSize(fontSize);
}

engine::Button* PlanetScreenLayout::button(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                           engine::Color color, float x, float y, float width, float height) {
  engine::Image* picture = image(parent, name, sprite, x, y, width, height, true);
  picture->setColor(color);
  picture->setRaycastTarget(true);
  return picture->gameObject().addComponent<engine::Button>();
}

SpritePart* PlanetScreenLayout::fill(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                     float inset) {
  engine::GameObject* object = parent.scene().createObject(std::string(name), &parent);
  auto& rect = engine::RectTransform::of(*object);
  rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.setPivot({0.0f, 0.0f});
  rect.setAnchoredPosition({inset, inset});
  // The parent's size is read once, here, so it must be set before the call, and the fill does not
  // follow a later resize. A parent of 200 by 30 with inset 3 gives 194 by 24 at (3, 3).
  const engine::Vec2 parentSize = engine::RectTransform::of(parent).size();
  rect.setSizeDelta({parentSize.x - 2.0f * inset, parentSize.y - 2.0f * inset});
  auto* raw = object->addComponent<engine::RawImage>();
  if (auto picture = engine::SpriteRegistry::get(sprite)) raw->setPicture(picture->picture);
  raw->setRaycastTarget(false);
  return object->addComponent<SpritePart>();
}

}  // namespace game
