/*
 * Shows one item of a box on a card object that is used again for each item. A show call fills in
 * texts and icons, starts the bar count if there is one, and ends with startCardAnimation; update
 * then plays the card's entrance first and the count or the turning shine after it. When the last
 * of these that the card needs is over, allowClick tells the opening sequence that the player may
 * go on. The positions of header and bar are read anew for each entrance, so each one has to leave
 * them where it found them.
 */
#include "lootbox/LootboxMenuOpeningCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/LootboxArt.h"
#include "art/WidgetArt.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxMenuOpening.h"
#include "lootbox/LootboxUi.h"
#include "shell/GameController.h"
#include "shell/Translations.h"
#include "shell/widgets/AnimationCurves.h"
#include "shell/widgets/Card.h"
#include "shell/widgets/ScaleAnimation.h"

namespace game {
namespace {

std::string tr(const char* key) { return Translations::Instance().translate(key); }

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Not clamped: a t above 1 would overshoot, so callers pass values from 0 to 1.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

void setScale(const engine::Handle<engine::GameObject>& object, float scale) {
  if (engine::RectTransform* r = LootboxUi::rect(object)) r->setLocalScale({scale, scale});
}

void setPosition(const engine::Handle<engine::GameObject>& object, engine::Vec2 position) {
  if (engine::RectTransform* r = LootboxUi::rect(object)) r->setAnchoredPosition(position);
}

// Falls back to (0, 0) when the object or its rect is gone.
engine::Vec2 positionOf(const engine::Handle<engine::GameObject>& object) {
  engine::RectTransform* r = LootboxUi::rect(object);
  return r ? r->anchoredPosition() : engine::Vec2{};
}

const char* rarityKey(int rarity) {
  switch (rarity) {
    case GameConstants::RARITY_TYPE_NORMALLY: return "lootbox_opening_new_spaceship_rarity_normally";
    case GameConstants::RARITY_TYPE_RARE: return "lootbox_opening_new_spaceship_rarity_rare";
    case GameConstants::RARITY_TYPE_EPIC: return "lootbox_opening_new_spaceship_rarity_epic";
    case GameConstants::RARITY_TYPE_LEGENDARY: return "lootbox_opening_new_spaceship_rarity_legendary";
    // Also the way out for the -1 that showNewSpaceship passes when it finds no template.
    default: return nullptr;
  }
}

}  // namespace

LootboxMenuOpeningCard* LootboxMenuOpeningCard::create(engine::GameObject& parent) {
  engine::GameObject* root = LootboxUi::stretched(parent, "OpeningCard");
  // The whole screen takes the tap that moves on.
  auto* catcher = root->addComponent<engine::Image>();
  catcher->setColor(engine::Color::rgba8(0, 0, 0, 0));
  catcher->setRaycastTarget(true);

  auto* self = root->addComponent<LootboxMenuOpeningCard>();
  engine::Image* shine = LootboxUi::image(*root, "Shine", lootboxart::SHINE, {0, 30}, {760, 760});
  self->shineImage = shine->gameObject().handle();

  engine::GameObject* headerObject = LootboxUi::element(*root, "Header", {0, 390}, {1200, 90});
  self->header = headerObject->handle();
  self->headerText = LootboxUi::text(*headerObject, "HeaderText", {0, 0}, {1200, 90}, 64)->handle<engine::Text>();
  engine::Text* info = LootboxUi::text(*root, "NewSpaceshipInfoText", {0, 310}, {1200, 60}, 38,
                                       engine::TextAnchor::MiddleCenter, engine::FontFace::Regular);
  // Needed for the colour tag that showNewSpaceship puts round the rarity word; without it the tag
  // would be read as plain text.
  info->setRichText(true);
  self->newSpaceshipInfoText = info->handle<engine::Text>();

  engine::GameObject* previewObject = LootboxUi::element(*root, "Preview", {0, 30}, {320, 420});
  self->preview = previewObject->handle();
  Card* cardWidget = Card::create(previewObject, {320, 420});
  self->card = cardWidget->handle<Card>();
  engine::Text* count = LootboxUi::text(*root, "CardCountText", {0, -235}, {600, 70}, 56);
  self->cardCountText = count->handle<engine::Text>();

  engine::GameObject* barObject = LootboxUi::element(*root, "Bar", {0, -360}, {560, 64});
  self->bar = barObject->handle();
  LootboxUi::image(*barObject, "Background", lootboxart::BAR_BACKGROUND, {0, 0}, {560, 64}, true);
  self->barStatusText = LootboxUi::text(*barObject, "BarStatusText", {20, 0}, {480, 60}, 38)->handle<engine::Text>();
  self->labelText = LootboxUi::text(*barObject, "LabelText", {0, 62}, {560, 46}, 30, engine::TextAnchor::MiddleCenter,
                                    engine::FontFace::Regular)
                        ->handle<engine::Text>();
  // The three icons share one spot at the left of the bar, so each show call that uses the bar has
  // to switch on one and switch off the other two.
  self->cardsIcon = LootboxUi::image(*barObject, "CardsIcon", widgetart::BAR_CARDS_ICON, {-270, 0}, {84, 84})
                        ->gameObject().handle();
  self->coinIcon = LootboxUi::image(*barObject, "CoinIcon", widgetart::COIN, {-270, 0}, {84, 84})->gameObject().handle();
  self->diamondIcon =
      LootboxUi::image(*barObject, "DiamondIcon", widgetart::DIAMOND, {-270, 0}, {84, 84})->gameObject().handle();
  self->barScaleAnimation_ = barObject->addComponent<ScaleAnimation>()->handle<ScaleAnimation>();

  auto* tap = root->addComponent<engine::Button>();
  tap->setTransition(engine::Button::Transition::None);
  self->subscribe(tap->onClick(), [self] {
    // Passes on each tap unchecked; onCardClicked decides whether it counts.
    if (LootboxMenuOpening* opening = self->lootboxMenuOpening.get()) opening->onCardClicked();
  });
  return self;
}

// Looks the controller up on first use and again as long as none is found. It can still return
// null, so callers fall back to zero amounts.
GameController* LootboxMenuOpeningCard::game() {
  if (!gameController_.get())
    if (GameController* gc = GameController::find()) gameController_ = gc->handle<GameController>();
  return gameController_.get();
}

void LootboxMenuOpeningCard::update(float deltaTime) {
  // While the entrance runs, the bar count and the shine wait. cardAnimation still returns true on
  // its final frame, so they begin one frame later.
  if (cardAnimation(deltaTime)) return;
  barAnimation(deltaTime);
  shineAnimation();
}

// Every show call sets all the parts it uses: the card object is the same
// for every card of every opening.
void LootboxMenuOpeningCard::showParts(bool newSpaceship) {
  LootboxUi::setShown(newSpaceshipInfoText, newSpaceship);
  LootboxUi::setShown(shineImage, newSpaceship);
  LootboxUi::setShown(preview, true);
  LootboxUi::setShown(bar, !newSpaceship);
  animateShine_ = newSpaceship;
  // A new ship has no bar, so its entrance must open the way to the next card. On the other cards
  // the end of the bar count does that, and the two don't both fire.
  allowClickForNextCardAfterAnimation_ = newSpaceship;
  // Stops a count left from an earlier card; the cards with a bar start it again through
  // startBarCount.
  animateBar_ = false;
}

void LootboxMenuOpeningCard::showNewSpaceship(int spaceshipType) {
  showParts(true);
  LootboxUi::setText(headerText, GameConstants::getSpaceshipName(spaceshipType));
  if (Card* c = card.get()) c->showSpaceshipPlain(spaceshipType);
  // Emptied rather than hidden, because the end of the entrance shows this text on every kind of
  // card and would bring back the count of the card before.
  LootboxUi::setText(cardCountText, "");
  const auto shipTemplate = SpaceshipStore::getSpaceshipTemplateByType(spaceshipType);
  // Without a template the rarity is -1, rarityKey gives null and the sentence is shown with an
  // empty word.
  const int rarity = shipTemplate ? shipTemplate->rarity : -1;
  const char* key = rarityKey(rarity);
  const std::string word = key ? tr(key) : std::string();
  // The word gets its colour first and then goes as a whole into the translated sentence.
  const std::string colored = TextFormat::format("<color={0}>{1}</color>", GameConstants::getRarityColor(rarity), word);
  LootboxUi::setText(newSpaceshipInfoText, TextFormat::format(tr("lootbox_opening_new_spaceship_text"), colored));
  startCardAnimation();
}

void LootboxMenuOpeningCard::showSpaceshipCard(int type, int value) {
  showParts(false);
  const auto spaceship = SpaceshipStore::getSpaceshipByType(type);
  // Without a stored ship of this type, the name comes from the type that was passed in.
  LootboxUi::setText(headerText, GameConstants::getSpaceshipName(spaceship ? spaceship->type : type));
  if (Card* c = card.get(); c && spaceship) c->showSpaceship(&*spaceship);
  LootboxUi::setText(cardCountText, TextFormat::format(tr("lootbox_opening_count_text_non_currency"), value));
  if (engine::Text* t = cardCountText.get()) t->setColor(engine::Color::white());
  LootboxUi::setShown(cardsIcon, true);
  LootboxUi::setShown(coinIcon, false);
  LootboxUi::setShown(diamondIcon, false);
  LootboxUi::setText(labelText, tr("lootbox_opening_bar_label_cards"));
  isCurrencyAnimation_ = false;
  // The bar counts the cards gained, from 0 up to value, and not the player's total.
  animateStartValue_ = 0;
  animateEndValue_ = value;
  LootboxUi::setText(barStatusText, "0");
  startBarCount(static_cast<float>(value));
  startCardAnimation();
}

// What value means depends on the type: for diamonds it is the amount itself, for cash a number of
// seconds that getIdleCashForSeconds turns into money.
void LootboxMenuOpeningCard::showCurrencyCard(int type, std::uint32_t value) {
  showParts(false);
  currentCurrencyType_ = type;
  if (Card* c = card.get()) c->showCurrencyCard(type);
  if (engine::Text* t = cardCountText.get()) t->setColor(engine::Color::white());
  LootboxUi::setShown(cardsIcon, false);
  LootboxUi::setShown(coinIcon, false);
  LootboxUi::setShown(diamondIcon, false);
  GameController* gc = game();
  CurrencyModel amount;
  if (type == GameConstants::CARD_CURRENCY_TYPE_DIAMOND) {
    amount = CurrencyModel(value, 0);
    LootboxUi::setText(headerText, tr("game_menu_diamonds_label"));
    LootboxUi::setText(labelText, tr("lootbox_opening_bar_label_diamonds"));
    LootboxUi::setShown(diamondIcon, true);
    // The bar starts at the player's present balance: with 50 diamonds and a value of 20 it counts
    // from 50 to 70. Without a controller it starts at 0.
    const std::int64_t diamonds = gc ? gc->getDiamonds() : 0;
    LootboxUi::setText(barStatusText, std::to_string(diamonds));
    isCurrencyAnimation_ = false;
    animateStartValue_ = diamonds;
    animateEndValue_ = diamonds + value;
  } else {
    amount = gc ? gc->getIdleCashForSeconds(value) : CurrencyModel();
    LootboxUi::setText(headerText, tr("game_menu_cash_label"));
    LootboxUi::setText(labelText, tr("lootbox_opening_bar_label_cash"));
    LootboxUi::setShown(coinIcon, true);
    const CurrencyModel money = gc ? gc->getMoney() : CurrencyModel();
    LootboxUi::setText(barStatusText, money.ToString());
    // Cash is held in a CurrencyModel and not in an integer, so it has its own pair of start and
    // end values and its own branch in barAnimation.
    isCurrencyAnimation_ = true;
    animateStartCurrencyModel_ = money;
    animateEndCurrencyModel_ = money.add(amount);
  }
  LootboxUi::setText(cardCountText, TextFormat::format(tr("lootbox_opening_count_text_currency"), amount.ToString()));
  // Takes the raw value, so for cash the length of the count follows the seconds, not the money.
  startBarCount(static_cast<float>(value));
  startCardAnimation();
}

void LootboxMenuOpeningCard::startBarCount(float value) {
  // A tenth of a second per unit, at most one second: 4 cards count for 0.4 s, 10 or more for 1 s.
  // A value of 0 gives a duration of 0, which barAnimation handles.
  animationDuration_ = std::min(value * 0.1f, 1.0f);
  animateLerpTime_ = 0;
  animateBar_ = true;
}

void LootboxMenuOpeningCard::startCardAnimation() {
  animateCard_ = true;
  cardLerpTime_ = 0;
  cardAnimationState_ = 0;
  // Everything is scaled to nothing before the first frame, so the card doesn't flash up at full
  // size.
  setScale(header, 0);
  setScale(preview, 0);
  setScale(bar, 0);
  LootboxUi::setShown(cardCountText, false);
  // Takes the present place as the resting place. That holds only when no entrance is running,
  // since the header would then be caught halfway and stay displaced.
  cardAnimationHeaderInitPosition_ = positionOf(header);
  cardAnimationHeaderStartPosition_ = cardAnimationHeaderInitPosition_ + engine::Vec2{0, 120};
  // The end position is only the midpoint of the header's path. From a resting y of 390 it starts
  // at 510, comes down to 450 and then settles at 390.
  cardAnimationHeaderEndPosition_ = cardAnimationHeaderInitPosition_ + engine::Vec2{0, 60};
  setPosition(header, cardAnimationHeaderStartPosition_);
  cardAnimationBarEndPosition_ = positionOf(bar);
  cardAnimationBarStartPosition_ = cardAnimationBarEndPosition_ + engine::Vec2{0, -200};
  setPosition(bar, cardAnimationBarStartPosition_);
}

// Two phases, each with its own duration: first the preview grows towards the viewer, then it
// falls back with a bounce while header and bar come in. The result tells update whether the
// entrance still holds the frame.
bool LootboxMenuOpeningCard::cardAnimation(float deltaTime) {
  if (!animateCard_) return false;
  cardLerpTime_ += deltaTime / CARD_ANIMATION_DURATIONS[static_cast<std::size_t>(cardAnimationState_)];
  const float t = std::min(cardLerpTime_, 1.0f);
  if (cardAnimationState_ == 0) {
    // Squaring t makes the growth start slowly and speed up: halfway through the phase the scale
    // is 0.75, not 1.5.
    setScale(preview, lerp(0.0f, 3.0f, t * t));
  } else {
    setScale(preview, lerp(3.0f, 1.0f, AnimationCurves::easeOutBounce(t)));
    if (t < 0.5f) {
      // Stretches the first half of the phase to a full 0 to 1. At t = 0.25 k is 0.5, so the
      // header is at scale 0.75 and the bar has come half its way up.
      const float k = 2 * t;
      setScale(header, lerp(0.0f, 1.5f, k));
      setPosition(header, lerp(cardAnimationHeaderStartPosition_, cardAnimationHeaderEndPosition_, k));
      setScale(bar, lerp(0.0f, 1.0f, k));
      setPosition(bar, lerp(cardAnimationBarStartPosition_, cardAnimationBarEndPosition_, k));
    } else {
      // The second half does the same for the way back: at t = 0.75 the header has shrunk from 1.5
      // to 1.25, and the bar is already at rest.
      const float k = 2 * (t - 0.5f);
      setScale(header, lerp(1.5f, 1.0f, k));
      setPosition(header, lerp(cardAnimationHeaderEndPosition_, cardAnimationHeaderInitPosition_, k));
      setScale(bar, 1);
      setPosition(bar, cardAnimationBarEndPosition_);
    }
  }
  if (cardLerpTime_ > 1) {
    cardLerpTime_ = 0;
    if (cardAnimationState_ == 1) {
      // The count appears only once the preview has landed.
      LootboxUi::setShown(cardCountText, true);
      setScale(header, 1);
      // Set exactly, because the next startCardAnimation reads these positions as the resting
      // places.
      setPosition(header, cardAnimationHeaderInitPosition_);
      setScale(bar, 1);
      setPosition(bar, cardAnimationBarEndPosition_);
      setScale(preview, 1);
      animateCard_ = false;
      // Only for a card without a bar; otherwise barAnimation calls allowClick when the count is
      // done.
      if (allowClickForNextCardAfterAnimation_) allowClick();
    } else {
      // Only 0 and 1 occur, as phase 1 ends in the branch above, so the index into the durations
      // stays in range.
      ++cardAnimationState_;
    }
  }
  return true;
}

void LootboxMenuOpeningCard::barAnimation(float deltaTime) {
  if (!animateBar_) return;
  // A duration of 0 would mean dividing by zero; 2.0 lies past the end and finishes the count in
  // this same frame.
  animateLerpTime_ = animationDuration_ > 0 ? animateLerpTime_ + deltaTime / animationDuration_ : 2.0f;
  if (ScaleAnimation* pulse = barScaleAnimation_.get()) pulse->startScaleAnimation(0.1f, 1.1f);
  if (animateLerpTime_ > 1) {
    animateBar_ = false;
    if (isCurrencyAnimation_) {
      // The finish handlers write the stored end value, so the bar doesn't stop on the last value
      // in between.
      handleCurrencyAnimationFinished();
    } else {
      handleNonCurrencyAnimationFinished();
    }
    // Only now may the player move on, and the timer for moving on by itself starts.
    allowClick();
    return;
  }
  if (isCurrencyAnimation_) {
    handleCurrencyAnimationUpdate();
  } else {
    handleNonCurrencyAnimationUpdate();
  }
}

void LootboxMenuOpeningCard::handleCurrencyAnimationUpdate() {
  // The share of the way is added to the start amount, so the text runs from the old balance up to
  // the new one.
  const CurrencyModel shown =
      CurrencyModel::getPercentageOfTwo(animateStartCurrencyModel_, animateEndCurrencyModel_, animateLerpTime_)
          .add(animateStartCurrencyModel_);
  LootboxUi::setText(barStatusText, shown.ToString());
}

void LootboxMenuOpeningCard::handleNonCurrencyAnimationUpdate() {
  // Rounded down so that only whole numbers show and the end value isn't reached early: from 50 to
  // 70 at 0.33 gives 56.6, shown as 56.
  const double shown = std::floor(lerp(static_cast<float>(animateStartValue_), static_cast<float>(animateEndValue_),
                                       animateLerpTime_));
  LootboxUi::setText(barStatusText, std::to_string(static_cast<std::int64_t>(shown)));
}

void LootboxMenuOpeningCard::handleCurrencyAnimationFinished() {
  LootboxUi::setText(barStatusText, animateEndCurrencyModel_.ToString());
}

void LootboxMenuOpeningCard::handleNonCurrencyAnimationFinished() {
  // Printed from the integer, not from the float used on the way, which can't hold every whole
  // number above 16777216.
  LootboxUi::setText(barStatusText, std::to_string(animateEndValue_));
}

void LootboxMenuOpeningCard::shineAnimation() {
  // Set by showParts for new ships only, whose shine is the only one visible.
  if (!animateShine_) return;
  if (engine::RectTransform* r = LootboxUi::rect(shineImage)) r->setRotation(r->rotation() - 0.2f);
}

void LootboxMenuOpeningCard::allowClick() {
  // Makes the sequence accept a tap and start its timer; each card has to get here once, or the
  // sequence would stand still.
  if (LootboxMenuOpening* opening = lootboxMenuOpening.get()) opening->allowClickForNextCard();
}

}  // namespace game
