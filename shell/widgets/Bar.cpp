/*
 * Builds and drives a progress bar with two looks: a partial fill with a cards icon, and a
 * stretched green image with an arrow. create makes the parts in the proportions of a
 * 196-unit-wide bar and then calls layout, which scales them once to the real width and records
 * the full fill size. showStatus makes sure layout has run, writes the count text, switches
 * between the looks and cuts the fill to the fraction reached.
 */
#include "shell/widgets/Bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/WidgetArt.h"
#include "data/DataContext.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/widgets/SpritePart.h"
#include "data/TextFormat.h"

namespace game {

namespace {
engine::RectTransform* rectOf(engine::GameObject* go) {
  return go ? go->getComponent<engine::RectTransform>() : nullptr;
}

engine::Image* addImage(engine::GameObject* parent, const char* name, const char* sprite) {
  auto* go = parent->scene().createObject(name, parent);
  auto* image = go->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(sprite));
  image->setRaycastTarget(false);
  return image;
}
}  // namespace

Bar* Bar::create(engine::GameObject* parent, engine::Vec2 size) {
  auto* root = parent->scene().createObject("Bar", parent);
  auto* background = root->addComponent<engine::Image>();
  background->setSprite(engine::SpriteRegistry::get(widgetart::BAR_BACKGROUND));
  background->setType(engine::Image::Type::Sliced);
  background->setRaycastTarget(false);
  background->rectTransform().setSizeDelta(size);

  // Designed for the default width; layout() fits it to `size`.
  const float h = DEFAULT_WIDTH * size.y / std::max(size.x, 1.0f);
  auto* green = addImage(root, "StatusGreen", widgetart::BAR_GREEN);
  green->setType(engine::Image::Type::Sliced);

  auto* fillObject = root->scene().createObject("Status", root);
  auto* fill = fillObject->addComponent<engine::RawImage>();
  if (auto sprite = engine::SpriteRegistry::get(widgetart::BAR_FILL)) fill->setPicture(sprite->picture);
  fill->setRaycastTarget(false);
  // Anchor and pivot at the left edge keep the fill's left end in place when its width changes.
  fill->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
  fill->rectTransform().setPivot({0, 0.5f});
  fill->rectTransform().setSizeDelta(size);
  fillObject->addComponent<SpritePart>();

  // Still in design units: for a 98 x 20 bar h is 40 and the icon 52, and layout's factor of 0.5
  // brings it to 26, which is 1.3 times the bar's height.
  const float icon = h * 1.3f;
  auto* cards = addImage(root, "CardsIcon", widgetart::BAR_CARDS_ICON);
  cards->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
  cards->rectTransform().setSizeDelta({icon, icon});
  cards->rectTransform().setAnchoredPosition({0, 0});
  auto* arrow = addImage(root, "ArrowIcon", widgetart::BAR_ARROW_ICON);
  arrow->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
  arrow->rectTransform().setSizeDelta({icon, icon});
  arrow->rectTransform().setAnchoredPosition({0, 0});

  auto* textObject = root->scene().createObject("StatusText", root);
  auto* text = textObject->addComponent<engine::Text>();
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setFace(engine::FontFace::Bold);
  text->setFontSize(engine::saturatingCast<int>(std::floor(h * 0.55f)));
  text->setRaycastTarget(false);
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->rectTransform().setAnchors({0, 0}, {1, 1});
  text->rectTransform().setOffsetMin({icon * 0.5f, 0});
  text->rectTransform().setOffsetMax({0, 0});

  auto* bar = root->addComponent<Bar>();
  bar->statusImageGreen = &green->gameObject();
  bar->statusImage = fill;
  bar->cardsIcon = &cards->gameObject();
  bar->arrowIcon = &arrow->gameObject();
  bar->statusText = text;
  // layout reads the part pointers, so it comes after they are set; run earlier, it would set
  // laidOut_ and leave the parts unfitted for good.
  bar->layout();
  return bar;
}

void Bar::layout() {
  // The guard matters because icon sizes, the text inset and the font size are multiplied in
  // place; a second pass would scale them again.
  if (laidOut_) return;
  laidOut_ = true;
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  const engine::Vec2 size = rect ? rect->size() : engine::Vec2{DEFAULT_WIDTH, 0};
  const float c = size.x / DEFAULT_WIDTH;
  const float inset = STATUS_IMAGE_MARGIN * c;

  if (auto* green = rectOf(statusImageGreen)) {
    green->setAnchors({0, 0}, {1, 1});
    green->setOffsetMin({inset, inset});
    green->setOffsetMax({-inset, -inset});
  }
  if (statusImage) {
    auto& fill = statusImage->rectTransform();
    fill.setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x - 2 * inset);
    fill.setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y - 2 * inset);
    fill.setAnchoredPosition({inset, 0});
    // The full size that showStatus takes fractions of. A 196-unit bar has an inset of 6 on each
    // side, so its full fill is 184 wide.
    fullsizeBarStatusImage_ = fill.size();
    if (auto* part = statusImage->gameObject().getComponent<SpritePart>()) part->init();
  }
  for (engine::GameObject* icon : {cardsIcon, arrowIcon}) {
    auto* r = rectOf(icon);
    if (!r) continue;
    r->setSizeDelta(r->sizeDelta() * c);
    // Bars narrower than the design get icons reduced by a further 15 percent.
    if (c < 1.0f) r->setLocalScale(r->localScale() * 0.85f);
  }
  if (statusText) {
    auto& t = statusText->rectTransform();
    t.setOffsetMin({t.offsetMin().x * c, t.offsetMin().y});
    const int size = engine::saturatingCast<int>(std::ceil(c * static_cast<float>(statusText->fontSize())));
    statusText->setFontSize(std::min(size, 40));
  }
}

void Bar::showStatus(int value, int needed) {
  layout();
  if (statusText) {
    statusText->setText(TextFormat::format(DataContext::translate("bar_status_text"), value, needed));
  }
  const bool full = value >= needed;
  if (statusImageGreen) statusImageGreen->setActive(full);
  if (arrowIcon) arrowIcon->setActive(full);
  if (statusImage) statusImage->gameObject().setActive(!full);
  if (cardsIcon) cardsIcon->setActive(!full);
  // Past this point value is below needed, so a needed of 0 with a value of 0 or more counts as
  // full and is never divided by.
  if (full || !statusImage) return;
  const float fraction = std::max(0.0f, static_cast<float>(value) / static_cast<float>(needed));
  if (auto* part = statusImage->gameObject().getComponent<SpritePart>()) {
    // With 3 of 10 cards and a full width of 184, the part shown is 55.2 wide.
    part->showPart({0, 0, fraction * fullsizeBarStatusImage_.x, fullsizeBarStatusImage_.y}, true);
  }
}

}  // namespace game
