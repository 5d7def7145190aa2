/*
 * Runs the loading overlay as three timed phases driven from update(): an intro that moves the
 * parts in, an idle loop, and an outro that ends by destroying the object. The battle screen is
 * created only when the intro is over, and from then on the overlay and the battle controller hold
 * handles to each other. A call to onBattleReady() ends the idle phase once the minimum wait since
 * that creation has passed, while closeBattle() leads to the outro from whichever phase is
 * running. The flag closing is shared by these paths, so a cancelled battle is neither created nor
 * started.
 */
#include "battle/screen/BattleLoading.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/screen/BattleController.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/IBattleFinishHandler.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr const char* kOnBattleReady = "onBattleReady";
}

// Registered by name so that onBattleReady() can schedule itself again with invoke() and
// closeBattle() can drop the pending call.
void BattleLoading::awake() { registerMethod(kOnBattleReady, [this] { onBattleReady(); }); }

void BattleLoading::start() {
  const Translations& translations = Translations::Instance();
  if (engine::Text* t = headerText.get())
    t->setText(translations.translate(hasBattleModel ? "online_battle_loading_level_text"
                                                     : "online_battle_loading_search_enemy_text"));
  if (engine::GameObject* f = flag.get()) f->setActive(hasBattleModel);
  if (engine::GameObject* m = magnifier.get()) m->setActive(!hasBattleModel);
  if (engine::Text* t = cancelButtonText.get()) t->setText(translations.translate("cancel"));
  // Read before applyAlpha(0) overwrites it; taken later it would be 0 and the background could
  // never fade in.
  if (engine::Image* b = background.get()) backgroundAlpha = b->alpha();
  applyAlpha(0.0f);
  if (engine::GameObject* h = header.get()) {
    auto& rect = engine::RectTransform::of(*h);
    // The laid-out place is where the slide ends. The start keeps x and takes the header's height
    // as y: a 180-high header hung from the top edge starts at y 180, just out of view.
    headerEndPosition = rect.anchoredPosition();
    headerStartPosition = {headerEndPosition.x, rect.size().y};
    rect.setAnchoredPosition(headerStartPosition);
  }
  if (engine::Button* c = cancelButton.get()) {
    auto& rect = engine::RectTransform::of(c->gameObject());
    buttonEndPosition = rect.anchoredPosition();
    // The mirror case at the bottom: a 110-high button resting at y 70 starts at -110, with its
    // top on the screen's lower edge.
    buttonStartPosition = {buttonEndPosition.x, -rect.size().y};
    rect.setAnchoredPosition(buttonStartPosition);
    subscribe(c->onClick(), [this] { onCancelButtonClicked(); });
  }
  if (engine::Image* p = planet.get()) p->gameObject().transform().setLocalScale({0.0f, 0.0f});
  // Counted when the overlay starts, before the battle exists, so a battle cancelled during
  // loading has been counted as well.
  if (battleModel.battleType == GameConstants::BATTLE_TYPE_CAMPAIGN) {
    User::incrementCampaignBattleStartCounter();
  } else if (battleModel.battleType == GameConstants::BATTLE_TYPE_AREA) {
    User::incrementAreaBattleStartCounter();
    if (battleModel.battleNumber == 1)
      Analytics::track(SpaceshipStore::getAllUsedDockNumbers().size() == 1 ? "Area_2_Battle_1_Spaceship_Start"
                                                                           : "Area_2_Battle_2_Spaceship_Start");
  }
}

// Takes a fade from 0 to 1. The background is scaled by its own full alpha and the planet is not:
// with a background alpha of 0.8, a fade of 0.5 gives 0.4 and 0.5.
void BattleLoading::applyAlpha(float alpha) {
  const float a = alpha * backgroundAlpha;
  if (engine::Image* b = background.get()) b->setAlpha(a);
  if (engine::Image* p = planet.get()) p->setAlpha(alpha);
}

// The order lets a phase hand over within one frame: when the intro ends, idleAnimation() already
// runs in the same update, or outroAnimation() if the battle could not be created.
void BattleLoading::update(float deltaTime) {
  if (animateIntro) introAnimation(deltaTime);
  if (animateIdle) idleAnimation(deltaTime);
  if (animateOutro) outroAnimation(deltaTime);
}

void BattleLoading::introAnimation(float deltaTime) {
  introLerpTime += deltaTime / INTRO_ANIMATION_DURATION;
  // Only the drawn value is clamped. The phase ends when the raw time exceeds 1, so its last frame
  // shows the parts exactly at their end: at 0.06 s a frame the time runs 0.3, 0.6, 0.9, 1.2 and
  // is drawn as 1.
  const float t = std::min(introLerpTime, 1.0f);
  applyAlpha(t);
  if (engine::GameObject* h = header.get())
    engine::RectTransform::of(*h).setAnchoredPosition(engine::Vec2::lerp(headerStartPosition, headerEndPosition, t));
  // Ends at 1.05, the scale the idle pulse starts from, so the planet does not jump between the
  // phases.
  if (engine::Image* p = planet.get()) p->gameObject().transform().setLocalScale({1.05f * t, 1.05f * t});
  if (engine::Button* c = cancelButton.get())
    engine::RectTransform::of(c->gameObject()).setAnchoredPosition(engine::Vec2::lerp(buttonStartPosition, buttonEndPosition, t));
  if (introLerpTime > 1.0f) {
    // Both flags change before createBattle(), which calls closeBattle() on failure. Set
    // afterwards, they would switch the idle phase back on for a battle that is already closed.
    animateIdle = true;
    animateIntro = false;
    createBattle();
    // Holds the moment of creation, not a duration; onBattleReady() subtracts it from the current
    // time.
    timeSinceBattleCreation = engine::Time::time();
  }
}

void BattleLoading::idleAnimation(float deltaTime) {
  idleLerpTime += deltaTime / IDLE_ANIMATION_DURATION;
  if (engine::Image* p = planet.get()) {
    const float s = idlePlanetStartScale + (idlePlanetEndScale - idlePlanetStartScale) * std::min(idleLerpTime, 1.0f);
    p->gameObject().transform().setLocalScale({s, s});
  }
  // Swapping the ends makes the next second run backwards, so the planet pulses 1.05, 1.0, 1.05
  // and so on.
  if (idleLerpTime > 1.0f) {
    idleLerpTime = 0.0f;
    std::swap(idlePlanetStartScale, idlePlanetEndScale);
  }
  // The magnifier circles with a radius of 10 at 3 radians per second, about 2.1 s a turn, while
  // the centre of the circle moves right by 1 unit per second.
  idleHeaderInitialPosition = idleHeaderInitialPosition + engine::Vec2{deltaTime, 0.0f};
  idleHeaderAngle += 3.0f * deltaTime;
  if (engine::GameObject* m = magnifier.get())
    engine::RectTransform::of(*m).setAnchoredPosition(
        idleHeaderInitialPosition + engine::Vec2{10.0f * std::sin(idleHeaderAngle), 10.0f * std::cos(idleHeaderAngle)});
}

void BattleLoading::outroAnimation(float deltaTime) {
  outroLerpTime += deltaTime / OUTRO_ANIMATION_DURATION;
  const float t = std::min(outroLerpTime, 1.0f);
  applyAlpha(1.0f - t);
  if (engine::GameObject* h = header.get())
    engine::RectTransform::of(*h).setAnchoredPosition(engine::Vec2::lerp(headerEndPosition, headerStartPosition, t));
  if (engine::Button* c = cancelButton.get())
    engine::RectTransform::of(c->gameObject()).setAnchoredPosition(engine::Vec2::lerp(buttonEndPosition, buttonStartPosition, t));
  if (outroLerpTime > 1.0f) {
    // Cleared so that a further update() could not run this ending twice. A cancelled battle plays
    // the same outro, but closing then keeps the controller from being told to start.
    animateOutro = false;
    if (!closing)
      if (BattleController* controller = battleController_.get()) controller->onPrepareForStartBattle();
    gameObject().destroy();
  }
}

void BattleLoading::createBattle() {
  if (closing) return;
  engine::Scene& s = scene();
  // Prefers the full-screen menu as the parent and falls back to the overlay's own parent.
  engine::GameObject* parent = s.findWithTag(GlobalConstants::TAG_FULLSCREENMENU);
  if (!parent) parent = gameObject().parent();
  engine::GameObject* screen = engine::Templates::instantiate(BattleScreenTemplates::BATTLE_SCREEN, s, parent);
  BattleController* controller = screen ? screen->getComponent<BattleController>() : nullptr;
  if (!controller) {
    engine::Log::error("the battle screen could not be made; the battle is closed");
    // battleController_ is still empty here, so closeBattle() reports to the finish handler
    // directly.
    closeBattle();
    return;
  }
  controller->battleLoading = handle<BattleLoading>();
  controller->gameController = gameController;
  controller->unitEventHandler = unitEventHandler;
  controller->battleFinishHandler = battleFinishHandler;
  controller->battleModel = battleModel;
  battleController_ = controller->handle<BattleController>();
  // Where both share a parent, the newly added screen would otherwise be drawn over the overlay.
  gameObject().setAsLastSibling();
}

// May be called more than once: after a cancel or during the outro it does nothing, and before the
// minimum wait it only schedules a new check.
void BattleLoading::onBattleReady() {
  if (closing || animateOutro) return;
  const double elapsed = engine::Time::time() - timeSinceBattleCreation;
  if (elapsed >= MIN_WAIT_DURATION) {
    animateOutro = true;
    animateIdle = false;
  } else {
    // Ready 1.0 s after creation, it checks again 1.6 s later, at 2.6 s. The extra 0.1 s keeps
    // that check from landing just short of 2.5 s and being put off again.
    invoke(kOnBattleReady, static_cast<float>(MIN_WAIT_DURATION - elapsed) + 0.1f);
  }
}

void BattleLoading::closeBattle() {
  // A second cancel (or a failed set-up after a cancel) tells no one again.
  if (closing) return;
  closing = true;
  // Once a battle screen exists, leaving goes through its controller; before that, the finish
  // handler is the one to tell.
  if (BattleController* controller = battleController_.get()) {
    controller->onGameOverOkButtonClicked();
  } else if (battleFinishHandler && !finishTold) {
    finishTold = true;
    battleFinishHandler->onBattleLeave();
  }
  cancelInvoke(kOnBattleReady);
  // Stopping the intro here also means that createBattle() is not reached after an early cancel.
  animateIntro = false;
  animateIdle = false;
  // An outro already under way keeps its progress: cancelled at 0.6 it goes on from 0.6 instead of
  // popping back into full view, and closing still stops the battle start at its end.
  if (!animateOutro) {
    animateOutro = true;
    outroLerpTime = 0.0f;
  }
}

}  // namespace game
