/*
 * Shows one spaceship on the card, or the empty state when there is none. showModel() takes an
 * owned spaceship or a template for sale, swaps the background and content to match, and fills the
 * texts and the hull picture. The hull is fitted into the frame that setup() measured on the
 * template, so that measurement has to come before the first picture is placed.
 */
#include "hangar/PUCSCard.h"

#include <algorithm>
#include <string>

#include "fleet/SpaceshipAssets.h"
#include "fleet/SpaceshipStatsCalculator.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"
#include "shell/Translations.h"

namespace game {
namespace {

// Marks a template's value as the one reached at the top level, in smaller and paler type. The
// level is written into the text, so it has to agree with SpaceshipStore::MAX_LEVEL.
std::string atTopLevel(std::uint32_t value) {
  return TextFormat::format("{0}  <color=#000000a0><size=24>(Lvl. 200)</size></color>", value);
}

}  // namespace

void PUCSCard::setup() {
  // The frame is measured only once: showModel() resizes and moves the preview, and a second
  // measurement would take the fitted picture for the frame.
  if (setupDone_) return;
  setupDone_ = true;
  if (engine::Image* p = preview.get()) {
    previewAnchoredPosition_ = p->rectTransform().anchoredPosition();
    previewSize_ = p->rectTransform().size();
  }
}

void PUCSCard::showModel(const std::optional<SpaceshipModel>& ship,
                         const std::optional<SpaceshipTemplateModel>& tmpl, bool allowShowCheckmark) {
  setup();
  if (!ship && !tmpl) {
    HangarUi::show(emptyText, true);
    HangarUi::show(content, false);
    if (engine::Image* bg = backgroundImage.get()) bg->setSprite(emptySprite);
    HangarUi::show(checkmarkImage, false);
    return;
  }
  HangarUi::show(emptyText, false);
  HangarUi::show(content, true);
  if (engine::Image* bg = backgroundImage.get()) bg->setSprite(fillSprite);
  // The owned spaceship wins if both are given. A template has no level of its own, so it is shown
  // at the top level with its maximum strength, and it never counts as docked.
  const int rarity = ship ? ship->rarity : tmpl->rarity;
  const int type = ship ? ship->type : tmpl->type;
  const int level = ship ? ship->level : SpaceshipStore::MAX_LEVEL;
  const std::uint32_t strength = ship ? ship->strength : tmpl->maxStrength;
  const bool docked = ship && ship->isEquipped();
  HangarUi::show(checkmarkImage, allowShowCheckmark && docked);
  if (engine::Text* t = rarityText.get()) {
    t->setText(GameConstants::getRarityName(rarity));
    t->setColor(HangarUi::readableOn(HangarUi::html(GameConstants::getRarityColor(rarity)), HangarUi::CARD));
  }
  if (engine::Image* p = preview.get()) {
    const engine::SpritePtr hull = SpaceshipAssets::Instance().getSpaceshipSprite(type);
    p->setSprite(hull);
    p->gameObject().setActive(hull != nullptr);
    if (hull && hull->rect.width > 0 && hull->rect.height > 0) {
      // Unlike HangarUi::fitPicture(), this also enlarges small hulls. A 300 x 100 hull in a 300 x
      // 200 frame gets k = min(1, 2) = 1, and its y is lowered by (200 - 100) / 2 = 50, half the
      // unused height. Starting from the stored position keeps repeated calls from adding up.
      const float k = std::min(previewSize_.x / hull->rect.width, previewSize_.y / hull->rect.height);
      p->rectTransform().setSizeDelta(hull->size() * k);
      p->rectTransform().setAnchoredPosition(
          {previewAnchoredPosition_.x, previewAnchoredPosition_.y - (previewSize_.y - k * hull->rect.height) / 2.0f});
    }
  }
  HangarUi::setText(levelText,
                    TextFormat::format(Translations::Instance().translate("popup_upgradechangespaceship_level_text"), level));
  HangarUi::setText(strengthText, std::to_string(strength));
  if (ship) {
    const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(*ship, {});
    HangarUi::setText(healthText, std::to_string(stats.health));
    HangarUi::setText(shieldText, std::to_string(stats.defense));
    HangarUi::setText(damageText, std::to_string(stats.damage));
    HangarUi::setText(speedText, std::to_string(stats.speed));
  } else {
    HangarUi::setText(healthText, atTopLevel(tmpl->maxHealth));
    HangarUi::setText(shieldText, atTopLevel(tmpl->maxDefense));
    HangarUi::setText(damageText, atTopLevel(tmpl->maxDamage));
    HangarUi::setText(speedText, atTopLevel(tmpl->maxSpeed));
  }
}

void PUCSCard::setLabelText(const std::string& text) { HangarUi::setText(labelText, text); }
void PUCSCard::setEmptyText(const std::string& text) { HangarUi::setText(emptyText, text); }

}  // namespace game
