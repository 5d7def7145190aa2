/*
 * Plays one box's opening as a chain of steps: a short delay, the intro flying in, an idle pulse
 * until a tap, then the planned cards one after another on a single reused card object. update
 * moves the intro, while taps and timed calls move the chain on, and two flags decide whether a
 * tap counts. The card calls allowClickForNextCard when its own animation is over, which opens the
 * tap and starts the timer. The menu controller hears from here twice, at the last card's
 * appearance and after it is dismissed.
 */
#include "lootbox/LootboxMenuOpening.h"

#include <algorithm>

#include "art/LootboxArt.h"
#include "data/GameConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxMenuController.h"
#include "lootbox/LootboxMenuOpeningCard.h"
#include "lootbox/LootboxMenuPanel.h"
#include "lootbox/LootboxUi.h"
#include "shell/Translations.h"

namespace game {
namespace {

constexpr float kReferenceHeight = 1080.0f;

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void setPosition(engine::GameObject* object, engine::Vec2 position) {
  if (engine::RectTransform* r = LootboxUi::rect(object)) r->setAnchoredPosition(position);
}

// Null once the text is gone; the overload below does the same for images.
engine::GameObject* objectOf(const engine::Handle<engine::Text>& text) {
  return text.get() ? &text->gameObject() : nullptr;
}

engine::GameObject* objectOf(const engine::Handle<engine::Image>& image) {
  return image.get() ? &image->gameObject() : nullptr;
}

}  // namespace

LootboxMenuOpening* LootboxMenuOpening::create(engine::GameObject& parent) {
  engine::GameObject* root = LootboxUi::stretched(parent, "Opening");
  auto* self = root->addComponent<LootboxMenuOpening>();

  engine::GameObject* introObject = LootboxUi::stretched(*root, "Intro");
  self->intro = introObject->handle();
  auto* catcher = introObject->addComponent<engine::Image>();
  // Fully transparent, yet still a raycast target: the image is there only to give the button a
  // screen-wide area to be tapped.
  catcher->setColor(engine::Color::rgba8(0, 0, 0, 0));
  catcher->setRaycastTarget(true);
  auto* tap = introObject->addComponent<engine::Button>();
  tap->setTransition(engine::Button::Transition::None);
  self->subscribe(tap->onClick(), [self] { self->onIntroClicked(); });

  self->introShine = LootboxUi::image(*introObject, "IntroShine", lootboxart::SHINE, {0, 0}, {720, 720})
                         ->gameObject().handle();
  self->introLootboxImage = LootboxUi::image(*introObject, "IntroLootboxImage", lootboxart::BOX_SPACESHIP, {0, 0},
                                             {420, 420})
                                ->handle<engine::Image>();
  // The header belongs to the intro: the cards bring their own.
  engine::GameObject* headerObject = LootboxUi::element(*introObject, "Header", {0, 390}, {1200, 90});
  self->header = headerObject->handle();
  self->headerText = LootboxUi::text(*headerObject, "HeaderText", {0, 0}, {1200, 90}, 64)->handle<engine::Text>();
  self->introText = LootboxUi::text(*introObject, "IntroText", {0, -380}, {1200, 70}, 42,
                                    engine::TextAnchor::MiddleCenter, engine::FontFace::Regular)
                        ->handle<engine::Text>();

  LootboxMenuOpeningCard* cardObject = LootboxMenuOpeningCard::create(*root);
  self->card = cardObject->handle<LootboxMenuOpeningCard>();
  cardObject->gameObject().setActive(false);
  // Has to follow the layout above, because wake takes the positions set there as the places where
  // the intro comes to rest.
  self->wake();
  return self;
}

void LootboxMenuOpening::awake() {
  // These names are what invoke looks up later, so they must match the strings passed to it
  // exactly.
  registerMethod("startAnimation", [this] { startAnimation(); });
  registerMethod("onCardClicked", [this] { onCardClicked(); });
}

void LootboxMenuOpening::wake() {
  // A second run would do harm: resetPositions has by then moved the header and text to their
  // start places, and those would be taken for the resting places.
  if (woken_) return;
  woken_ = true;
  if (engine::RectTransform* r = LootboxUi::rect(header.get())) {
    animateIntroHeaderEndPosition_ = r->anchoredPosition();
    // The header keeps its x and drops in from the upper edge: from y = 540 to the 390 given in
    // create. The text below mirrors this, rising from -540 to -380.
    animateIntroHeaderStartPosition_ = {animateIntroHeaderEndPosition_.x, kReferenceHeight * 0.5f};
  }
  if (engine::RectTransform* r = LootboxUi::rect(objectOf(introText))) {
    animateIntroTextEndPosition_ = r->anchoredPosition();
    animateIntroTextStartPosition_ = {animateIntroTextEndPosition_.x, kReferenceHeight * -0.5f};
  }
  LootboxUi::setText(introText, Translations::Instance().translate("lootbox_opening_intro_text"));
  resetPositions();
  // The card sends its taps and the end of its animation through this link; without it no card
  // could be passed.
  if (LootboxMenuOpeningCard* c = card.get()) c->lootboxMenuOpening = handle<LootboxMenuOpening>();
}

// The pose before the intro: header and text at the screen's edges, shine and box scaled to
// nothing.
void LootboxMenuOpening::resetPositions() {
  setPosition(header.get(), animateIntroHeaderStartPosition_);
  setPosition(objectOf(introText), animateIntroTextStartPosition_);
  LootboxUi::setScale(introShine.get(), 0);
  LootboxUi::setScale(objectOf(introLootboxImage), 0);
}

// Called by the menu before the panels move away. openLootbox leaves the picture alone, so the
// order of the two calls is free.
void LootboxMenuOpening::setupLootboxSprite(const engine::SpritePtr& picture) {
  LootboxUi::showSpriteInRatio(introLootboxImage.get(), picture);
}

// Starts from a clean state whatever the last box left behind, since the same objects serve each
// opening.
void LootboxMenuOpening::openLootbox(const LootboxModel& lootboxModel) {
  LootboxUi::setShown(intro, true);
  if (LootboxMenuOpeningCard* c = card.get()) c->gameObject().setActive(false);
  cardState_ = 0;
  introClickAllowed_ = false;
  cardClickAllowed_ = false;
  animateIntro_ = false;
  animateIntroIdle_ = false;
  // Drops any timed start or card advance still pending, which would otherwise fire into the new
  // sequence.
  cancelInvoke();
  resetPositions();
  lootboxModel_ = lootboxModel;
  // Fixes the number and order of the cards for the whole opening; cardState_ counts through this
  // list.
  cards_ = LootboxCardPlan::plan(lootboxModel);
  LootboxUi::setText(headerText, LootboxMenuPanel::getTypeLabelText(lootboxModel.type));
  invoke("startAnimation", START_DELAY);
}

void LootboxMenuOpening::startAnimation() {
  animateIntro_ = true;
  animateIntroLerpTime_ = 0;
  animateIntroIdle_ = false;
  animateIntroIdleLerpTime_ = 0;
  // Set again each time because the idle pulse swaps the two values and may have stopped with them
  // reversed.
  animateIntroIdleStartScale_ = 1.0f;
  animateIntroIdleEndScale_ = 1.1f;
}

// The order matters a little: when the intro ends, the idle pulse already takes its first step in
// the same frame.
void LootboxMenuOpening::update(float deltaTime) {
  introAnimation(deltaTime);
  introIdleAnimation(deltaTime);
}

void LootboxMenuOpening::introAnimation(float deltaTime) {
  if (!animateIntro_) return;
  animateIntroLerpTime_ += deltaTime / INTRO_ANIMATION_DURATION;
  const float t = std::clamp(animateIntroLerpTime_, 0.0f, 1.0f);
  setPosition(header.get(), lerp(animateIntroHeaderStartPosition_, animateIntroHeaderEndPosition_, t));
  setPosition(objectOf(introText), lerp(animateIntroTextStartPosition_, animateIntroTextEndPosition_, t));
  LootboxUi::setScale(introShine.get(), t);
  LootboxUi::setScale(objectOf(introLootboxImage), t);
  // Taps are let in only now, so the intro can't be cut short. The clamped t has already put
  // everything on its end values.
  if (animateIntroLerpTime_ > 1) {
    animateIntro_ = false;
    animateIntroIdle_ = true;
    introClickAllowed_ = true;
  }
}

void LootboxMenuOpening::introIdleAnimation(float deltaTime) {
  if (!animateIntroIdle_) return;
  animateIntroIdleLerpTime_ += deltaTime / INTRO_IDLE_ANIMATION_DURATION;
  const float t = std::clamp(animateIntroIdleLerpTime_, 0.0f, 1.0f);
  const float scale = animateIntroIdleStartScale_ + (animateIntroIdleEndScale_ - animateIntroIdleStartScale_) * t;
  LootboxUi::setScale(introShine.get(), scale);
  LootboxUi::setScale(objectOf(introLootboxImage), scale);
  if (animateIntroIdleLerpTime_ > 1) {
    animateIntroIdleLerpTime_ = 0;
    // Swapping the ends turns the pulse round: one second from 1.0 to 1.1, the next one back,
    // until the intro is tapped.
    std::swap(animateIntroIdleStartScale_, animateIntroIdleEndScale_);
  }
}

void LootboxMenuOpening::onIntroClicked() {
  if (!introClickAllowed_) return;
  // Taken back at once, so a second tap can't call setupNextCard again and skip the first card.
  introClickAllowed_ = false;
  animateIntroIdle_ = false;
  LootboxUi::setShown(intro, false);
  setupNextCard();
}

void LootboxMenuOpening::setupNextCard() {
  cardClickAllowed_ = false;
  LootboxMenuOpeningCard* c = card.get();
  // Ends the sequence when the cards are used up. An empty plan comes straight here from the
  // intro, so lastOpeningCardDisplayed is not called and no open call is sent for that box.
  if (cardState_ >= cards_.size() || !c) {
    allCardsShown();
    return;
  }
  c->gameObject().setActive(true);
  // After this cardState_ is the number of cards shown, including the one about to appear.
  const LootboxCardPlan::Card next = cards_[cardState_++];
  switch (next.kind) {
    case LootboxCardPlan::Kind::NewSpaceship: c->showNewSpaceship(next.type); break;
    case LootboxCardPlan::Kind::SpaceshipCards: c->showSpaceshipCard(next.type, static_cast<int>(next.value)); break;
    case LootboxCardPlan::Kind::Currency: c->showCurrencyCard(next.type, next.value); break;
  }
  // With three cards this holds when the third is set up, as cardState_ goes from 2 to 3; the next
  // advance then finds 3 >= 3 and ends. Standing after the switch, it lets a currency card read
  // the balance before the open call can change it.
  if (cardState_ == cards_.size()) {
    if (LootboxMenuController* menu = lootboxMenuController.get()) menu->lastOpeningCardDisplayed();
  }
}

// Hides the card before handing back; the menu itself hides the whole sequence or keeps it waiting
// for the reply.
void LootboxMenuOpening::allCardsShown() {
  if (LootboxMenuOpeningCard* c = card.get()) c->gameObject().setActive(false);
  if (LootboxMenuController* menu = lootboxMenuController.get()) menu->showPanelsAfterOpening();
}

void LootboxMenuOpening::allowClickForNextCard() {
  cardClickAllowed_ = true;
  // Leaves only one advance pending, five seconds from now, however often this is called.
  cancelInvoke();
  invoke("onCardClicked", AUTO_ADVANCE_DELAY);
}

// Serves both the tap and the timer. While a card is still animating the flag is down and taps do
// nothing.
void LootboxMenuOpening::onCardClicked() {
  if (!cardClickAllowed_) return;
  // After a tap the card's own timer is still pending and must not reach into the next card.
  cancelInvoke();
  setupNextCard();
}

}  // namespace game
