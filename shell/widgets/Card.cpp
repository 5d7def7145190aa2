/*
 * Assembles a card from layered images, a level text and a check mark, then fills it with
 * different kinds of content. create builds the layers, and start corrects the level text and
 * shadow for the card's real size. The show methods for ships, parts and currency share one path:
 * switch the frame on or off, tint it if shown, and hand a sprite to setupImage, which scales the
 * picture. They leave the level text and check mark as they were, so a caller that reuses a card
 * resets those through hideLevel and setCheckMarkActive.
 */
#include "shell/widgets/Card.h"

#include <algorithm>
#include <cmath>

#include "art/WidgetArt.h"
#include "fleet/SpaceshipAssets.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
engine::Image* addImage(engine::GameObject* parent, const char* name, const char* sprite) {
  auto* go = parent->scene().createObject(name, parent);
  auto* image = go->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(sprite));
  image->setRaycastTarget(false);
  return image;
}

// Anchors at the parent's corners with zero offsets make the rect follow the parent's size.
void stretch(engine::RectTransform& rect) {
  rect.setAnchors({0, 0}, {1, 1});
  rect.setOffsetMin({0, 0});
  rect.setOffsetMax({0, 0});
}

void setAlpha(engine::GameObject* go, float alpha) {
  if (!go) return;
  if (auto* image = go->getComponent<engine::Image>()) image->setAlpha(alpha);
}
}  // namespace

Card* Card::create(engine::GameObject* parent, engine::Vec2 size) {
  auto* root = parent->scene().createObject("Card", parent);
  root->addComponent<engine::RectTransform>()->setSizeDelta(size);

  auto* shadow = addImage(root, "Shadow", widgetart::CARD_SHADOW);
  stretch(shadow->rectTransform());
  auto* frame = addImage(root, "Color", widgetart::CARD_FRAME);
  stretch(frame->rectTransform());
  auto* shine = addImage(root, "Highlight", widgetart::CARD_HIGHLIGHT);
  stretch(shine->rectTransform());
  auto* picture = addImage(root, "Image", widgetart::COIN);

  // The level line at the card's foot; its place and size are for the frame
  // picture's own height and are fitted to the card in start().
  auto* levelObject = root->scene().createObject("LevelText", root);
  auto* level = levelObject->addComponent<engine::Text>();
  level->setAlignment(engine::TextAnchor::MiddleCenter);
  level->setFace(engine::FontFace::Bold);
  level->setRaycastTarget(false);
  level->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  const auto frameSprite = engine::SpriteRegistry::get(widgetart::CARD_FRAME);
  // Without a frame sprite the card's own height stands in, and start then leaves the text alone,
  // because it needs that sprite too.
  const float frameHeight = frameSprite ? frameSprite->rect.height : size.y;
  level->rectTransform().setAnchors({0.5f, 0}, {0.5f, 0});
  level->rectTransform().setSizeDelta({size.x, frameHeight * 0.16f});
  level->rectTransform().setAnchoredPosition({0, frameHeight * 0.1f});
  level->setFontSize(engine::saturatingCast<int>(std::floor(frameHeight * 0.11f)));
  levelObject->setActive(false);

  auto* check = addImage(root, "CheckMark", widgetart::CARD_CHECK_MARK);
  check->rectTransform().setAnchors({1, 1}, {1, 1});
  check->rectTransform().setSizeDelta({size.x * 0.3f, size.x * 0.3f});
  // The anchor is the top right corner, so the negative offsets pull the mark inwards by 12
  // percent of the card's width.
  check->rectTransform().setAnchoredPosition({-size.x * 0.12f, -size.x * 0.12f});
  check->gameObject().setActive(false);

  auto* card = root->addComponent<Card>();
  card->shadow = &shadow->gameObject();
  card->color = &frame->gameObject();
  card->highlight = &shine->gameObject();
  card->image = picture;
  card->levelText = level;
  card->checkMarkImage = &check->gameObject();
  card->coinSprite = engine::SpriteRegistry::get(widgetart::COIN);
  card->diamondSprite = engine::SpriteRegistry::get(widgetart::DIAMOND);
  return card;
}

engine::Image* Card::colorImage() const { return color ? color->getComponent<engine::Image>() : nullptr; }

engine::Vec2 Card::cardSize() const {
  const auto* rect = gameObject().getComponent<engine::RectTransform>();
  return rect ? rect->size() : engine::Vec2{};
}

float Card::framePictureWidth() const {
  const engine::Image* frame = colorImage();
  // A sprite of zero width is passed over as well, since setupImage divides by this result.
  if (frame && frame->sprite() && frame->sprite()->rect.width > 0) return frame->sprite()->rect.width;
  return cardSize().x;  // no frame picture: the card is its own measure
}

void Card::start() {
  const engine::Vec2 size = cardSize();
  if (shadow) {
    if (auto* rect = shadow->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0, -0.01f * size.x});
  }
  const engine::Image* frame = colorImage();
  if (!levelText || !frame || !frame->sprite() || frame->sprite()->rect.height <= 0) return;
  // Converts from the frame picture's height to the card's. With a 300-high frame and a 150-high
  // card f is 0.5: the text's offset goes from 30 to 15 and its font size from 33 to 16, the
  // fraction being cut. The old values are multiplied in place, so running this twice would scale
  // the text twice.
  const float f = size.y / frame->sprite()->rect.height;
  auto& rect = levelText->rectTransform();
  rect.setAnchoredPosition({rect.anchoredPosition().x, rect.anchoredPosition().y * f});
  levelText->setFontSize(engine::saturatingCast<int>(std::trunc(f * static_cast<float>(levelText->fontSize()))));
}

void Card::setTint(const std::string& htmlColor) {
  if (auto* frame = colorImage()) frame->setColor(GlobalConstants::getColorByHtml(htmlColor));
}

void Card::setupImage(const engine::SpritePtr& picture) {
  if (!image) return;
  if (!picture) {
    image->gameObject().setActive(false);
    return;
  }
  image->gameObject().setActive(true);
  image->setSprite(picture);
  // The scale chosen below is a factor on this native size, so both have to be set for each new
  // picture.
  image->setNativeSize();
  const float cardWidth = cardSize().x;
  const float pictureWidth = picture->rect.width;
  // A picture wider than the card is fitted to 65 percent of the card's width: 300 on a 200-wide
  // card gets 0.433 and shows 130 wide. Others take the scale of the frame picture, so with a
  // 400-wide frame a 100-wide picture gets 0.5 and shows 50 wide.
  const float s = (pictureWidth > 0 && cardWidth < pictureWidth) ? cardWidth * 0.65f / pictureWidth
                                                                  : cardWidth / framePictureWidth();
  image->rectTransform().setLocalScale({s, s});
}

void Card::showLevel(int level) {
  if (!levelText) return;
  levelText->gameObject().setActive(true);
  levelText->setText(DataContext::translate("upgrademenu_card_level_text") + std::to_string(level));
}

void Card::hideLevel() {
  if (levelText) levelText->gameObject().setActive(false);
}

void Card::showFrame(bool visible) {
  for (engine::GameObject* part : {shadow, color, highlight})
    if (part) part->setActive(visible);
}

void Card::showSpaceshipPlain(int spaceshipType) {
  showFrame(false);
  const engine::SpritePtr picture = SpaceshipAssets::Instance().getSpaceshipSprite(spaceshipType);
  setupImage(picture);
  if (!picture || !image || picture->rect.width <= 0 || picture->rect.height <= 0) return;
  const engine::Vec2 size = cardSize();
  // Replaces the scale setupImage has just chosen. The smaller ratio keeps the whole hull inside
  // the card: 400 x 300 on a 200 x 300 card gives 0.5, not 1. Pictures smaller than the card are
  // enlarged.
  const float s = std::min(size.x / picture->rect.width, size.y / picture->rect.height);
  image->rectTransform().setLocalScale({s, s});
}

void Card::showSpaceship(const SpaceshipTemplateModel* model) {
  if (!model) return;
  // Needed when the card was last used by showSpaceshipPlain, which hides the frame.
  showFrame(true);
  setTint(GameConstants::getRarityColor(model->rarity));
  setupImage(SpaceshipAssets::Instance().getSpaceshipSprite(model->type));
}

void Card::showSpaceship(const SpaceshipModel* model) {
  if (!model) return;
  showFrame(true);
  setTint(GameConstants::getRarityColor(model->rarity));
  setupImage(SpaceshipAssets::Instance().getSpaceshipSprite(model->type));
}

void Card::showPart(const PartModel& model) {
  showFrame(true);
  setTint(GameConstants::getRarityColor(model.rarity));
  setupImage(SpaceshipAssets::Instance().getPartSprite(model.type));
}

void Card::showCurrencyCard(int currencyType) {
  showFrame(true);
  setTint(CURRENCY_CARD_TINT);
  setupImage(currencyType == GameConstants::CARD_CURRENCY_TYPE_COIN ? coinSprite : diamondSprite);
}

// Fades the shadow, frame and content picture; the highlight, level text and check mark keep their
// alpha.
void Card::setTransparency(float alpha, float imageAlpha) {
  setAlpha(shadow, alpha);
  setAlpha(color, alpha);
  if (image) image->setAlpha(imageAlpha);
}

void Card::setCheckMarkActive(bool active) {
  if (checkMarkImage) checkMarkImage->setActive(active);
}

}  // namespace game
