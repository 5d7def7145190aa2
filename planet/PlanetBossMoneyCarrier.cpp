/*
 * Each carrier runs a round trip on the line between x = 0 at the boss and its parent's width at
 * the factory. The walk's start and end positions are swapped at each arrival, and the start
 * position therefore tells which leg is under way. Between trips the carrier idles until
 * moneyAtFactoryAvailable is called. The first trip of the introduction takes the same path but
 * also advances the introduction and pays in with flying coins.
 */
#include "planet/PlanetBossMoneyCarrier.h"

#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "art/PlanetArt.h"
#include "planet/PlanetAmountLabel.h"
#include "planet/PlanetBoss.h"
#include "planet/PlanetBossMoneyAnimation.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetIntroduction.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/GameController.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr const char* kMoneyAnimationTemplate = "Prefabs/Planet/BossMoneyAnimation";
constexpr float kFlyingCoinsStartSize = 20.0f;
}  // namespace

void PlanetBossMoneyCarrier::awake() {
  registerMethod("walkToFactoryAfterWaiting", [this] { walkToFactoryAfterWaiting(); });
  registerMethod("setIntroductionStateAfterGettingFirstMoney", [this] { setIntroductionStateAfterGettingFirstMoney(); });
}

engine::Vec2 PlanetBossMoneyCarrier::position() const { return PlanetUi::position(gameObject()); }

void PlanetBossMoneyCarrier::start() {
  const engine::GameObject* parent = gameObject().parent();
  const float width = parent ? PlanetUi::size(*parent).x : 0.0f;
  walkFactoryPosition_ = {width, 0.0f};
  walkStartPosition_ = walkBossPosition_;
  walkEndPosition_ = walkFactoryPosition_;
  PlanetUi::setPosition(gameObject(), walkBossPosition_);
  if (auto* figure = carrier.get()) {
    // The figure's motion speeds up less than its walk: a speedFactor of 1 gives 1.5, and 4 gives
    // (3 / 3 + 1) * 1.5 = 3, only twice as fast.
    if (auto* motion = figure->getComponent<engine::MotionPlayer>()) motion->setSpeed(((speedFactor - 1.0f) / 3.0f + 1.0f) * 1.5f);
  }
  if (auto* text = capacityText.get()) text->gameObject().setActive(false);
  if (auto* icon = coinIcon.get()) icon->setActive(false);
  waitForMoney();
  if (User::getIntroductionState() == GameConstants::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD) {
    PlanetUnitLinks::showBubbleText(introductionSpeechBubble.get(),
                                    Translations::Instance().translate("battle_menu_tutorial_speechbubble_3_carrier"), false);
    // Decided once here, so only a carrier that starts in exactly this state plays the
    // introduction part.
    needsToHandleIntroduction_ = true;
  } else if (auto* bubble = introductionSpeechBubble.get()) {
    bubble->destroy();
  }
  // Reported last, when the carrier is already placed and waiting, so the boss may send it
  // straight away.
  if (planetBoss) planetBoss->carrierReady();
}

void PlanetBossMoneyCarrier::playMotion(const char* name) {
  engine::GameObject* figure = carrier.get();
  if (!figure) return;
  if (auto* motion = figure->getComponent<engine::MotionPlayer>()) {
    motion->setSpeed(((speedFactor - 1.0f) / 3.0f + 1.0f) * 1.5f);
    motion->play(name);
  }
  if (auto* image = figure->getComponent<engine::Image>()) {
    // Compares the text of the name, not its pointer, to choose the sprite with the bag.
    const bool bag = std::string_view(name) == ANIMATION_MOTION_WALK_WITH_BAG;
    image->setSprite(engine::SpriteRegistry::get(bag ? planetart::CARRIER_BAG : planetart::CARRIER));
  }
}

void PlanetBossMoneyCarrier::waitForMoney() {
  waitingForFactoryMoney_ = true;
  animateWalk_ = false;
  playMotion(ANIMATION_MOTION_IDLE);
}

bool PlanetBossMoneyCarrier::isWalkingToFactory() const {
  const bool legFromBoss = walkStartPosition_.x == walkBossPosition_.x && walkStartPosition_.y == walkBossPosition_.y;
  // A carrier with a delayed start counts as walking too, so the money it is going to fetch can be
  // reckoned with before it moves.
  return (animateWalk_ && legFromBoss) || willWalkToFactoryAfterDelay_;
}

void PlanetBossMoneyCarrier::moneyAtFactoryAvailable(float delay) {
  // Set before the delay begins, so isWaitingForMoney turns false at once and the carrier is not
  // taken for a free one. waitingForFactoryMoney_ stays true until it really leaves.
  willWalkToFactoryAfterDelay_ = true;
  invoke("walkToFactoryAfterWaiting", delay);
}

void PlanetBossMoneyCarrier::walkToFactoryAfterWaiting() {
  willWalkToFactoryAfterDelay_ = false;
  waitingForFactoryMoney_ = false;
  walkToFactory();
}

void PlanetBossMoneyCarrier::walkToFactory() {
  walkLerpTime_ = 0.0f;
  animateWalk_ = true;
  playMotion(ANIMATION_MOTION_WALK);
}

void PlanetBossMoneyCarrier::update(float deltaTime) {
  if (!animateWalk_) return;
  // One leg takes 5 seconds at speedFactor 1 and 1.25 seconds at 4.
  walkLerpTime_ += deltaTime / WALK_ANIMATION_DURATION * speedFactor;
  if (walkLerpTime_ > 1.0f) {
    walkLerpTime_ = 0.0f;
    // After the swap the new start is the place just reached, so the carrier is set exactly there.
    // The equality test below is reliable because these positions are only copied, never computed.
    std::swap(walkStartPosition_, walkEndPosition_);
    PlanetUi::setPosition(gameObject(), walkStartPosition_);
    if (walkStartPosition_.x == walkBossPosition_.x && walkStartPosition_.y == walkBossPosition_.y) {
      arrivedAtBoss();
    } else {
      arrivedAtFactory();
    }
    return;
  }
  PlanetUi::setPosition(gameObject(), walkStartPosition_ + (walkEndPosition_ - walkStartPosition_) * walkLerpTime_);
}

void PlanetBossMoneyCarrier::arrivedAtFactory() {
  if (needsToHandleIntroduction_) {
    PlanetIntroduction::advanceTo(GameConstants::INTROSTATE__5__MONEY_CARRIER_FIRST_TIME_AT_FACTORY,
                                  Analytics::EVENT_INTRO_5);
    if (auto* bubble = introductionSpeechBubble.get()) bubble->destroy();
  }
  if (auto* figure = carrier.get()) figure->transform().setMirrored(true);
  // The walk stays switched on, so the next update begins the way back. If nothing was fetched,
  // the carrier returns with the plain walk and a zero amount on its label.
  currentCapacity_ = planetFactory ? planetFactory->fetchMoney(maxCapacity) : CurrencyModel();
  if (!currentCapacity_.isZero()) playMotion(ANIMATION_MOTION_WALK_WITH_BAG);
  if (auto* text = capacityText.get()) {
    text->gameObject().setActive(true);
    if (auto* icon = coinIcon.get()) icon->setActive(true);
    PlanetAmountLabel::show(*text, coinIcon.get(), currentCapacity_);
  }
}

void PlanetBossMoneyCarrier::arrivedAtBoss() {
  // Must come before the boss is asked for more money below: after the swap this carrier would
  // otherwise still pass as walking to the factory in isWalkingToFactory.
  animateWalk_ = false;
  if (auto* figure = carrier.get()) figure->transform().setMirrored(false);
  if (auto* text = capacityText.get()) text->gameObject().setActive(false);
  if (auto* icon = coinIcon.get()) icon->setActive(false);
  const CurrencyModel paid = currentCapacity_;
  // Emptied before paying, so code that runs during the payment no longer sees the amount as
  // carried.
  currentCapacity_ = CurrencyModel();
  if (needsToHandleIntroduction_) {
    needsToHandleIntroduction_ = false;
    if (planetBoss) planetBoss->hideManagerSpeechBubble();
    float seconds = 0.0f;
    if (gameController) {
      seconds = gameController->increaseMoneyAnimated(paid, engine::RectTransform::of(gameObject()).worldPosition(),
                                                      kFlyingCoinsStartSize);
    }
    // The next introduction state waits as long as increaseMoneyAnimated reports, or comes without
    // delay when there is no game controller.
    invoke("setIntroductionStateAfterGettingFirstMoney", seconds);
  } else {
    if (gameController) gameController->increaseMoney(paid);
    if (auto* text = capacityText.get(); text && gameObject().parent()) {
      // Created under the carrier's parent rather than the carrier, so the amount stays in place
      // when the carrier walks off.
      engine::GameObject* object = engine::Templates::instantiate(kMoneyAnimationTemplate, scene(), gameObject().parent());
      if (auto* animation = object ? object->getComponent<PlanetBossMoneyAnimation>() : nullptr) {
        // The text's position is relative to the carrier, so both are added to get a position
        // under the shared parent.
        PlanetUi::setPosition(*object, position() + PlanetUi::position(text->gameObject()));
        animation->setText(paid.toString());
      }
    }
  }
  if (planetBoss && planetBoss->isMoneyAtFactoryAvailableForCarrier()) {
    walkToFactory();
  } else {
    waitForMoney();
  }
}

void PlanetBossMoneyCarrier::setIntroductionStateAfterGettingFirstMoney() {
  PlanetIntroduction::advanceTo(GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY, Analytics::EVENT_INTRO_6);
}

}  // namespace game
