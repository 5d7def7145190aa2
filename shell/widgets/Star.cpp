/*
 * Builds a star from three layers, shadow, colour and highlight, and fills the colour layer by
 * cropping it. Each fill level goes through spritePart(), which measures the full size once, and
 * then to SpritePart::showPart(), which resizes the element to the visible part.
 */
#include "shell/widgets/Star.h"

#include <algorithm>

#include "art/WidgetArt.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/SpritePart.h"

namespace game {

namespace {
engine::Image* addImage(engine::GameObject* parent, const char* name, const char* sprite, engine::Vec2 size) {
  auto* go = parent->scene().createObject(name, parent);
  auto* image = go->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(sprite));
  image->setRaycastTarget(false);
  image->rectTransform().setSizeDelta(size);
  return image;
}
}  // namespace

Star* Star::create(engine::GameObject* parent, engine::Vec2 size) {
  auto* root = parent->scene().createObject("Star", parent);
  root->addComponent<engine::RectTransform>()->setSizeDelta(size);
  auto* shadow = addImage(root, "Shadow", widgetart::STAR_SHADOW, size);
  // The shadow sits 4% of the height lower: 2 units for a star 50 high.
  shadow->rectTransform().setAnchoredPosition({0, -size.y * 0.04f});

  auto* colorObject = root->scene().createObject("Color", root);
  auto* raw = colorObject->addComponent<engine::RawImage>();
  if (auto sprite = engine::SpriteRegistry::get(widgetart::STAR)) raw->setPicture(sprite->picture);
  raw->setRaycastTarget(false);
  auto& rect = raw->rectTransform();
  // Bottom pivot: the fill grows upwards from the star's foot.
  rect.setAnchors({0.5f, 0}, {0.5f, 0});
  rect.setPivot({0.5f, 0});
  rect.setSizeDelta(size);
  rect.setAnchoredPosition({0, 0});
  // Added after the raw image, which SpritePart looks up on its own object.
  colorObject->addComponent<SpritePart>();

  auto* shine = addImage(root, "Highlight", widgetart::STAR_HIGHLIGHT, size);

  auto* star = root->addComponent<Star>();
  star->shadow = &shadow->gameObject();
  star->colorImage = raw;
  star->highglight = &shine->gameObject();
  star->setTintAndColorPercentage(GameConstants::DEFAULT_STAR_COLOR, 1.0f);
  return star;
}

// Measures before the first crop and not again: showColorPercentage() shrinks the element, so a
// later init() would take the cropped height for the full one. Null without a colour image or its
// SpritePart.
SpritePart* Star::spritePart() {
  if (!colorImage) return nullptr;
  auto* part = colorImage->gameObject().getComponent<SpritePart>();
  if (part && !measured_) {
    part->init();
    colorImageFullSize_ = part->fullsize();
    measured_ = true;
  }
  return part;
}

void Star::setTint(const std::string& htmlColor) {
  if (colorImage) colorImage->setColor(GlobalConstants::getColorByHtml(htmlColor));
}

void Star::showColorPercentage(float fraction) {
  SpritePart* part = spritePart();
  if (!part) return;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  // Resizing keeps the picture's scale; without it the cropped part would stretch over the old
  // height. A star 80 high at 0.25 becomes 20 high and shows its lowest quarter.
  part->showPart({0, 0, colorImageFullSize_.x, colorImageFullSize_.y * fraction}, true);
}

void Star::setTintAndColorPercentage(const std::string& htmlColor, float fraction) {
  setTint(htmlColor);
  showColorPercentage(fraction);
}

}  // namespace game
