/*
 * Two flows share one speech bubble here. During the introduction, state changes drive it: they
 * hide the figure, open the windows through update and choose the texts. From
 * INTROSTATE__7__MINE_FIRST_UPGRADE on, a loop of named delayed calls takes over, in which
 * hideMotivationSpeechBubble schedules motivatePlayer and motivatePlayer schedules the hiding
 * again. pendingText_ carries a text across a delay or an animation until the bubble can show it.
 */
#include "planet/PlanetBossManager.h"

#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "engine/core/Random.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/scene/GameObject.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {
namespace {
std::string tr(const std::string& key) { return Translations::Instance().translate(key); }
}  // namespace

void PlanetBossManager::awake() {
  // The names must match the strings passed to invoke in this class, because the delayed calls are
  // made by name.
  registerMethod("hideMotivationSpeechBubble", [this] { hideMotivationSpeechBubble(); });
  registerMethod("motivatePlayer", [this] { motivatePlayer(); });
  registerMethod("onMotivateAnimationFinished", [this] {
    PlanetUnitLinks::showBubbleText(speechBubble.get(), pendingText_, true);
  });
  registerMethod("hideSpeechBubble", [this] { hideSpeechBubble(); });
}

void PlanetBossManager::start() {
  // The resting places are read before the introduction state is applied, since
  // INTROSTATE__1__START moves both windows to x = 0 and the opening animation needs the original
  // places as its goal.
  if (auto* w = leftWindow.get()) leftWindowInitPosition_ = PlanetUi::position(*w);
  if (auto* w = rightWindow.get()) rightWindowInitPosition_ = PlanetUi::position(*w);
  hideSpeechBubble();
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // Applies the current state by hand, as the subscription reports only later changes. This call
  // also decides whether the greeting below is allowed.
  onIntroductionStateChanged(User::getIntroductionState());
  if (allowMotivationSpeech_) {
    const std::string name = gameController ? gameController->getUserName() : std::string();
    // The greeting fills the gap after the welcome word: the name Ann gives " Ann,\n", while an
    // empty name leaves just ",\n" without a stray space.
    const std::string greeting = name.empty() ? ",\n" : " " + name + ",\n";
    showMotivationSpeechBubble(TextFormat::format(tr("battle_menu_boss_speechbubble_welcome"), {greeting}), false, false);
    PopUpController* popUps = PopUpController::find();
    if (popUps && popUps->isPopUpTypeOpen("IdleCash")) {
      popUpClosedSubscription_ = PopUpController::eventOnPopUpClosed().subscribe(whileAlive([this] {
        popUpClosedSubscription_.reset();
        invoke("hideMotivationSpeechBubble", AFTER_POP_UP_SECONDS);
      }));
    } else {
      invoke("hideMotivationSpeechBubble", WELCOME_SECONDS);
    }
  }
  // Set last, so that the state applied above does not start the motivation loop while the
  // greeting is still to come. When a running introduction reaches its end later, the flag is true
  // and the loop starts at once.
  welcomeSpeechDone_ = true;
}

void PlanetBossManager::onIntroductionStateChanged(int state) {
  if (state == GameConstants::INTROSTATE__1__START) {
    if (auto* w = leftWindow.get()) PlanetUi::setPosition(*w, {0.0f, PlanetUi::position(*w).y});
    if (auto* w = rightWindow.get()) PlanetUi::setPosition(*w, {0.0f, PlanetUi::position(*w).y});
    if (auto* m = manager.get()) m->setActive(false);
  } else if (state == GameConstants::INTROSTATE__5__MONEY_CARRIER_FIRST_TIME_AT_FACTORY) {
    hideSpeechBubble();
    pendingText_ = tr("battle_menu_tutorial_speechbubble_4_boss");
    // The windows open from wherever they stand now, so the movement begins without a jump.
    if (auto* w = leftWindow.get()) leftWindowStartPosition_ = PlanetUi::position(*w);
    if (auto* w = rightWindow.get()) rightWindowStartPosition_ = PlanetUi::position(*w);
    if (auto* m = manager.get()) {
      m->setActive(true);
      m->transform().setLocalScale({0.0f, 0.0f});
    }
    openWindowLerpTime_ = 0.0f;
    animateOpenWindow_ = true;
  } else if (state == GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY) {
    PlanetUnitLinks::showBubbleText(speechBubble.get(), tr("battle_menu_tutorial_speechbubble_5_boss"), false);
  } else if (state >= GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE) {
    hideSpeechBubble();
    // Later states change nothing here, so the subscription is dropped and this branch runs once.
    introductionSubscription_.reset();
    allowMotivationSpeech_ = true;
    if (auto* m = manager.get()) m->setActive(true);
    if (welcomeSpeechDone_) hideMotivationSpeechBubble();
  }
}

void PlanetBossManager::update(float deltaTime) {
  if (!animateOpenWindow_) return;
  // The time is a fraction of the duration: after 0.15 of 0.3 seconds it is 0.5. Past 1 the curve
  // is given exactly 1, and the text appears only once the windows have stopped.
  openWindowLerpTime_ += deltaTime / OPEN_WINDOW_ANIMATION_DURATION;
  const bool done = openWindowLerpTime_ > 1.0f;
  const float t = AnimationCurves::sinus(done ? 1.0f : openWindowLerpTime_);
  if (auto* w = leftWindow.get()) PlanetUi::setPosition(*w, leftWindowStartPosition_ + (leftWindowInitPosition_ - leftWindowStartPosition_) * t);
  if (auto* w = rightWindow.get()) PlanetUi::setPosition(*w, rightWindowStartPosition_ + (rightWindowInitPosition_ - rightWindowStartPosition_) * t);
  if (auto* m = manager.get()) m->transform().setLocalScale({t, t});
  if (done) {
    animateOpenWindow_ = false;
    PlanetUnitLinks::showBubbleText(speechBubble.get(), pendingText_, false);
  }
}

void PlanetBossManager::playMotion(const char* name) {
  if (auto* m = manager.get()) {
    if (auto* motion = m->getComponent<engine::MotionPlayer>()) motion->play(name);
  }
}

void PlanetBossManager::showMotivationSpeechBubble(const std::string& text, bool playMotivateAnimation, bool autoDisable) {
  pendingText_ = text;
  if (playMotivateAnimation) {
    playMotion("Boss_Motivate");
    invoke("onMotivateAnimationFinished", MOTIVATE_BUBBLE_DELAY);
  } else {
    PlanetUnitLinks::showBubbleText(speechBubble.get(), text, true);
  }
  // Counted from this call, not from the bubble's appearance: with the animation, the text shows
  // after 0.4 seconds and goes at 4.4, so it stays for about 4.
  if (autoDisable) invoke("hideMotivationSpeechBubble", WELCOME_SECONDS);
}

void PlanetBossManager::hideMotivationSpeechBubble() {
  hideSpeechBubble();
  playMotion("Boss_Idle");
  invoke("motivatePlayer", motivationDelay_);
  // Tripled after use, so the pauses run 20, 60, 180 seconds and so on.
  motivationDelay_ *= 3.0f;
}

void PlanetBossManager::motivatePlayer() {
  const int n = DataContext::cosmeticRandom().range(1, MOTIVATION_LINES + 1);
  showMotivationSpeechBubble(tr("battle_menu_boss_speechbubble_motivation_" + std::to_string(n)), true, true);
}

void PlanetBossManager::hideSpeechBubble() {
  if (auto* bubble = speechBubble.get()) bubble->setActive(false);
}

}  // namespace game
