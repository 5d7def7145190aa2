/*
 * Builds scene elements as new objects under a given parent and offers null-tolerant setters for
 * handles to them. image() and text() go through element(), and button(), fillBar() and clock()
 * are put together from those, so most placement follows one rule. The pictures and texts ignore
 * raycasts except the button's face, which turns them back on. The class keeps no state: each
 * builder returns the part its caller may want to keep, and the setters do nothing when a handle
 * yields null.
 */
#include "lootbox/LootboxUi.h"

#include <algorithm>

#include "art/LootboxArt.h"
#include "art/WidgetArt.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "lootbox/LootboxClockHand.h"
#include "shell/widgets/SpritePart.h"

namespace game {

engine::GameObject* LootboxUi::element(engine::GameObject& parent, const char* name, engine::Vec2 position,
                                       engine::Vec2 size, engine::Vec2 anchor) {
  // Both anchors are the same point, so the size delta is the element's full size and does not
  // change with the parent's size.
  auto* go = parent.scene().createObject(name, &parent);
  auto* r = go->addComponent<engine::RectTransform>();
  r->setAnchors(anchor, anchor);
  r->setPivot(CENTER);
  r->setSizeDelta(size);
  r->setAnchoredPosition(position);
  return go;
}

engine::GameObject* LootboxUi::stretched(engine::GameObject& parent, const char* name) {
  auto* go = parent.scene().createObject(name, &parent);
  go->addComponent<engine::RectTransform>()->stretchToParent();
  return go;
}

engine::Image* LootboxUi::image(engine::GameObject& parent, const char* name, const char* sprite,
                                engine::Vec2 position, engine::Vec2 size, bool sliced) {
  auto* img = element(parent, name, position, size)->addComponent<engine::Image>();
  img->setSprite(engine::SpriteRegistry::get(sprite));
  if (sliced) img->setType(engine::Image::Type::Sliced);
  // Pictures and labels let clicks through; otherwise a label laid over a button face could catch
  // the click meant for it.
  img->setRaycastTarget(false);
  return img;
}

engine::Text* LootboxUi::text(engine::GameObject& parent, const char* name, engine::Vec2 position,
                              engine::Vec2 size, int fontSize, engine::TextAnchor alignment,
                              engine::FontFace face) {
  auto* t = element(parent, name, position, size)->addComponent<engine::Text>();
  t->setFontSize(fontSize);
  t->setAlignment(alignment);
  t->setFace(face);
  t->setRaycastTarget(false);
  return t;
}

engine::Button* LootboxUi::button(engine::GameObject& parent, const char* name, const char* sprite,
                                  engine::Vec2 position, engine::Vec2 size, engine::Text** label, int fontSize) {
  engine::Image* face = image(parent, name, sprite, position, size, true);
  face->setRaycastTarget(true);
  auto* b = face->gameObject().addComponent<engine::Button>();
  b->setTargetGraphic(face);
  // The label is a child of the face, 12 units narrower on each side and 6 at top and bottom,
  // which keeps the text off the border.
  engine::Text* t = text(face->gameObject(), "Label", {0, 0}, {size.x - 24, size.y - 12}, fontSize);
  if (label) *label = t;
  return b;
}

SpritePart* LootboxUi::fillBar(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size, int fontSize,
                               engine::Text** statusText) {
  engine::GameObject* track = element(parent, "Bar", position, size);
  image(*track, "Background", lootboxart::BAR_BACKGROUND, {0, 0}, size, true);
  engine::GameObject* fillObject = track->scene().createObject("Status", track);
  auto* fill = fillObject->addComponent<engine::RawImage>();
  if (auto sprite = engine::SpriteRegistry::get(lootboxart::BAR_FILL)) fill->setPicture(sprite->picture);
  fill->setRaycastTarget(false);
  // The margin around the fill is 15% of the height, capped at 5: a bar 30 high gets 4.5, one 40
  // high gets 5 rather than 6.
  const float inset = std::min(size.y * 0.15f, 5.0f);
  // Anchor and pivot sit at the middle of the left edge, so a change of width moves only the right
  // end.
  fill->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
  fill->rectTransform().setPivot({0, 0.5f});
  fill->rectTransform().setSizeDelta({size.x - 2 * inset, size.y - 2 * inset});
  fill->rectTransform().setAnchoredPosition({inset, 0});
  auto* part = fillObject->addComponent<SpritePart>();
  engine::Text* t = text(*track, "StatusText", {0, 0}, size, fontSize);
  if (statusText) *statusText = t;
  return part;
}

LootboxClockHand* LootboxUi::clock(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::Image* face = image(parent, "Clock", widgetart::CLOCK_FACE, position, {size, size});
  // The hand has the face's size and centre, so turning it about its own pivot keeps it centred on
  // the dial.
  engine::Image* hand = image(face->gameObject(), "Hand", widgetart::CLOCK_HAND, {0, 0}, {size, size});
  return hand->gameObject().addComponent<LootboxClockHand>();
}

engine::RectTransform* LootboxUi::rect(engine::GameObject* object) {
  return object ? object->getComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* LootboxUi::rect(const engine::Handle<engine::GameObject>& object) { return rect(object.get()); }

void LootboxUi::setScale(engine::GameObject* object, float scale) {
  if (engine::RectTransform* r = rect(object)) r->setLocalScale({scale, scale});
}

void LootboxUi::setScale(const engine::Handle<engine::GameObject>& object, float scale) { setScale(object.get(), scale); }

void LootboxUi::setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void LootboxUi::setShown(const engine::Handle<engine::Text>& text, bool shown) {
  if (engine::Text* t = text.get()) t->gameObject().setActive(shown);
}

bool LootboxUi::isShown(const engine::Handle<engine::GameObject>& object) {
  // An active object under an inactive parent counts as not shown, unlike the flag that setShown()
  // writes.
  return object.get() && object->activeInHierarchy();
}

void LootboxUi::setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

void LootboxUi::showSpriteInRatio(engine::Image* target, const char* sprite) {
  engine::SpritePtr picture = engine::SpriteRegistry::get(sprite);
  // The warning is the only sign of a missing picture, as the call below then returns without
  // touching the image.
  if (!picture) engine::Log::warning(std::string("Lootbox screens: no picture named ") + sprite);
  showSpriteInRatio(target, picture);
}

void LootboxUi::showSpriteInRatio(engine::Image* target, const engine::SpritePtr& picture) {
  // The picture's width is a divisor below, so a picture without one is skipped too.
  if (!target || !picture || picture->rect.width <= 0) return;
  target->setSprite(picture);
  engine::RectTransform& r = target->rectTransform();
  const float width = r.sizeDelta().x;
  // A width of 92 and a 200 x 100 picture give 92 / 200 x 100 = 46 high.
  r.setSizeDelta({width, width / picture->rect.width * picture->rect.height});
}

}  // namespace game
