/*
 * Builds the hangar's widgets and holds the look they share. element() makes a placed object,
 * image() and text() put a component on it, and button(), label() and spaceshipPreview() are built
 * from those. The other functions restyle existing objects: they dim a button, fit a picture, or
 * darken a colour until it can be read on its background. Nothing is remembered between calls; the
 * results live in the objects passed in or returned.
 */
#include "hangar/HangarUi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GlobalConstants.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hangar/SpaceshipPreview.h"

namespace game {

engine::GameObject* HangarUi::element(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size) {
  engine::GameObject* object = parent.scene().createObject(name, &parent);
  engine::RectTransform& r = engine::RectTransform::of(*object);
  r.setAnchoredPosition(position);
  r.setSizeDelta(size);
  return object;
}

engine::Image* HangarUi::image(engine::GameObject& parent, const std::string& name, const char* sprite,
                               engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::GameObject* object = element(parent, name, position, size);
  auto* img = object->addComponent<engine::Image>();
  if (sprite) {
    engine::SpritePtr s = engine::SpriteRegistry::get(sprite);
    // A sprite with a left or top border is drawn sliced, so its borders keep their thickness when
    // the element is stretched. The borders are read before the pointer is moved into the image.
    if (s && (s->borderLeft > 0 || s->borderTop > 0)) img->setType(engine::Image::Type::Sliced);
    img->setSprite(std::move(s));
  }
  img->setColor(color);
  // Plain pictures do not catch clicks, so they cannot block a button beneath them; button() turns
  // this back on for its own image.
  img->setRaycastTarget(false);
  return img;
}

engine::Text* HangarUi::text(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, int fontSize, engine::Color color, engine::TextAnchor alignment,
                             engine::FontFace face) {
  engine::GameObject* object = element(parent, name, position, size);
  auto* t = object->addComponent<engine::Text>();
  t->setFontSize(fontSize);
  t->setColor(color);
  t->setAlignment(alignment);
  t->setFace(face);
  t->setRaycastTarget(false);
  return t;
}

engine::Button* HangarUi::button(engine::GameObject& parent, const std::string& name, const char* sprite,
                                 engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::Image* img = image(parent, name, sprite, position, size, color);
  img->setRaycastTarget(true);
  return img->gameObject().addComponent<engine::Button>();
}

engine::Text* HangarUi::label(engine::Button& b, int fontSize, engine::Color color) {
  engine::Text* t = text(b.gameObject(), "Text", {0, 0}, {0, 0}, fontSize, color, engine::TextAnchor::MiddleCenter,
                         engine::FontFace::Bold);
  // The zero size passed to text() is only a placeholder: the label takes the whole area of the
  // button. It catches no clicks itself, so they reach the button's image.
  t->rectTransform().stretchToParent();
  return t;
}

SpaceshipPreview* HangarUi::spaceshipPreview(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                             engine::Vec2 box) {
  engine::GameObject* widget = element(parent, name, position, box);
  auto* preview = widget->addComponent<SpaceshipPreview>();
  engine::Image* hull = image(*widget, "Preview", nullptr, {0, 0}, {0, 0});
  // Only the image component is switched off, not its object, because the captain and the slots
  // are children of the hull and would disappear with it.
  hull->setEnabled(false);
  engine::Image* captain = image(hull->gameObject(), "Captain", nullptr, {0, 0}, {80, 80});
  captain->gameObject().setActive(false);
  engine::GameObject* slots = element(hull->gameObject(), "Slots", {0, 0}, {0, 0});
  preview->preview = hull->handle<engine::Image>();
  preview->captain = captain->handle<engine::Image>();
  preview->slotsParent = slots->handle();
  return preview;
}

// The offset is read before the anchors and pivot change and written back afterwards, so the same
// numbers now count from the new point. With p = {0, 0.5} and an offset of {20, 0}, the object's
// left edge lies 20 units from the parent's left edge.
void HangarUi::anchor(engine::GameObject& object, engine::Vec2 p) {
  engine::RectTransform& r = engine::RectTransform::of(object);
  const engine::Vec2 position = r.anchoredPosition();
  r.setAnchors(p, p);
  r.setPivot(p);
  r.setAnchoredPosition(position);
}

// Since a dimmed button still takes clicks, its click handler has to check again whether the
// action is allowed. Activating sets the image's alpha to 1, whatever it was before.
void HangarUi::setButtonActive(engine::GameObject* buttonObject, bool active, float dimmedAlpha) {
  if (!buttonObject) return;
  if (auto* b = buttonObject->getComponent<engine::Button>())
    b->setTransition(active ? engine::Button::Transition::ColorTint : engine::Button::Transition::None);
  if (auto* img = buttonObject->getComponent<engine::Image>()) img->setAlpha(active ? 1.0f : dimmedAlpha);
}

engine::Vec2 HangarUi::fitPicture(engine::Image& img, const engine::SpritePtr& sprite, engine::Vec2 box) {
  img.setSprite(sprite);
  // A missing or empty sprite collapses the image to zero size, which also keeps the division
  // below away from zero.
  if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) {
    img.rectTransform().setSizeDelta({0, 0});
    return {0, 0};
  }
  const engine::Vec2 native = sprite->size();
  float k = 1.0f;
  // The smaller ratio wins, so both sides fit: 400 x 200 in a 100 x 100 box gives min(0.25, 0.5) =
  // 0.25 and a size of 100 x 50. A 50 x 50 picture keeps its size.
  if (native.x > box.x || native.y > box.y) k = std::min(box.x / native.x, box.y / native.y);
  const engine::Vec2 size = native * k;
  img.rectTransform().setSizeDelta(size);
  return size;
}

namespace {
// Turns an sRGB channel into linear light, with a straight line near black and a power curve above
// it; 0.5 becomes about 0.214.
double channel(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double luminance(engine::Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
}  // namespace

// Taking the larger luminance as the numerator makes the order of the arguments irrelevant. The
// 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, and equal colours give
// 1. Alpha is ignored.
double HangarUi::contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each step multiplies all three channels by 0.92, which keeps their proportions and so the hue.
// It can only darken, so the background has to be a light one. The loop ends after 40 steps at the
// latest, when about 3.6% of each channel is left.
engine::Color HangarUi::readableOn(engine::Color color, engine::Color background, double ratio) {
  engine::Color c = color;
  for (int i = 0; i < 40 && contrast(c, background) < ratio; ++i) {
    c.r *= 0.92f;
    c.g *= 0.92f;
    c.b *= 0.92f;
  }
  return c;
}

std::string HangarUi::hex(engine::Color color) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Seven characters and the terminator fill the buffer exactly; the clamp in byte() keeps each
  // channel to two digits.
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
  return out;
}

engine::Color HangarUi::html(const std::string& htmlColor) { return GlobalConstants::getColorByHtml(htmlColor); }

void HangarUi::show(engine::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void HangarUi::setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

engine::RectTransform* HangarUi::rect(engine::GameObject* object) {
  return object ? object->getComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
