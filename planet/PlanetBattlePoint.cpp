/*
 * Runs one battle marker and builds its template. showState() picks one of three views from
 * battleModel: loading when the end time in attribute3 is zero or past, won when attribute2 is
 * set, otherwise the open battle. A tap hands the battle to the game controller. A win is stored
 * in onBattleWon(), but the view changes only after the battle is left, at the turning point of a
 * shrink and grow animation. When the clock ends, onTimerFinish() fetches the slot's next battle
 * and goes back to showState().
 */
#include "planet/PlanetBattlePoint.h"

#include <algorithm>
#include <string>

#include "art/BattleArt.h"
#include "art/CounterArt.h"
#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/rules/BattleStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/Translations.h"
#include "shell/widgets/AnimationCurves.h"
#include "shell/widgets/ClockTimer.h"

namespace game {
namespace {

bool shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }
// An empty handle is passed over, so callers need not check whether a part exists.
void show(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

int PlanetBattlePoint::unlockAreaIndexFor(int number) {
  if (number <= 2) return 0;
  if (number <= 4) return 1;
  if (number <= 7) return 2;
  if (number <= 9) return 3;
  return 4;
}

void PlanetBattlePoint::start() {
  const Translations& translations = Translations::Instance();
  if (engine::Text* t = wonInfoText.get()) t->setText(translations.translate("battle_menu_battle_won_info_text"));
  if (engine::Text* t = loadText.get()) t->setText(translations.translate("battle_menu_battle_load_text"));
  if (number >= 2)
    if (engine::GameObject* b = backgroundImage.get()) b->destroy();
  unlockAreaIndex = unlockAreaIndexFor(number);
  if (auto* button = gameObject().getComponent<engine::Button>()) subscribe(button->onClick(), [this] { onClick(); });
  showState();
  setupVisibilityRegardingToArea(unlockedAreaIndex ? unlockedAreaIndex() : -1);
}

// May be called before start(), so the rank is worked out here while it is still -1. A marker
// appears one area ahead of its rank: number 6 has rank 2 and is shown from an unlocked index of 1
// on. Rank 0 returns early, so those markers are not switched here at all.
void PlanetBattlePoint::setupVisibilityRegardingToArea(int unlocked) {
  if (unlockAreaIndex == -1) unlockAreaIndex = unlockAreaIndexFor(number);
  if (unlockAreaIndex == 0) return;
  gameObject().setActive(unlockAreaIndex - 1 <= unlocked);
}

// The clock is handed the end time itself, not the seconds left.
void PlanetBattlePoint::startCountdown() {
  if (ClockTimer* clock = clockTimer.get())
    clock->startClockTimer(battleModel.attribute3, "-", whileAlive([this] { onTimerFinish(); }));
}

void PlanetBattlePoint::showState() {
  const std::uint32_t now = GlobalConstants::getUTCTime();
  // The end time is tested before the win, so a won battle whose time has run out shows the
  // loading view and not the won one.
  if (battleModel.attribute3 == 0 || battleModel.attribute3 <= now) {
    showLoadingNewBattle();
    return;
  }
  if (battleModel.attribute2 != 0) {
    show(battle, false);
    show(won, true);
  } else {
    show(battle, true);
    show(won, false);
    if (engine::Text* t = enemyNameText.get()) t->setText(battleModel.enemyName);
    if (engine::Text* t = strengthText.get()) t->setText(std::to_string(battleModel.totalStrength));
    engine::SpritePtr picture;
    switch (battleModel.reward1Type) {
      case GameConstants::BATTLE_REWARD_TYPE_SCREW: picture = screwIcon; break;
      case GameConstants::BATTLE_REWARD_TYPE_CASH: picture = cashIcon; break;
      case GameConstants::BATTLE_REWARD_TYPE_ELIXIR: picture = elixirIcon; break;
      // Another reward type leaves picture empty, and the image then keeps what it showed before.
      default: break;
    }
    if (engine::Image* image = rewardImage.get(); image && picture) {
      image->setSprite(picture);
      // Never wider than the picture's own proportion allows within the box.
      auto& rect = image->rectTransform();
      const engine::Vec2 box = rect.size();
      const float pw = picture->size().x;
      const float ph = picture->size().y;
      // The height stays that of the box and only the width is set: a picture 80 by 108 in a box
      // 54 high gives a factor of min(2, 0.5) = 0.5 and a width of 40. Both heights are divisors,
      // so neither may be zero.
      if (box.y > 0.0f && ph > 0.0f)
        rect.setSizeDelta({pw * std::min(ph / box.y, box.y / ph), box.y});
    }
  }
  // showLoadingNewBattle() switches the clock object off, so it has to be switched on again before
  // a new countdown.
  if (ClockTimer* clock = clockTimer.get()) clock->gameObject().setActive(true);
  startCountdown();
  if (engine::Text* t = loadText.get()) t->gameObject().setActive(false);
}

void PlanetBattlePoint::showLoadingNewBattle() {
  if (ClockTimer* clock = clockTimer.get()) {
    clock->stopClockTimer();
    clock->gameObject().setActive(false);
  }
  show(battle, false);
  show(won, false);
  if (engine::Text* t = loadText.get()) t->gameObject().setActive(true);
}

// A won battle cannot be started again; its marker just waits for the countdown to bring the next
// one.
void PlanetBattlePoint::onClick() {
  if (battleModel.attribute2 != 0) return;
  if (battleModel.reward1Type == GameConstants::BATTLE_REWARD_TYPE_SCREW)
    Analytics::track(Analytics::EVENT_ENEMY_BATTLE_FOR_SCREWS);
  else if (battleModel.reward1Type == GameConstants::BATTLE_REWARD_TYPE_ELIXIR)
    Analytics::track(Analytics::EVENT_ENEMY_BATTLE_FOR_ELIXIR);
  if (!gameController) {
    engine::Log::warning("enemy marker without game state; battle not started");
    return;
  }
  // The marker passes itself as the finish handler, so the outcome comes back through
  // onBattleWon() and onBattleLeave(). The battle gets the address of the marker's own model, not
  // a copy made here.
  gameController->startBattle(nullptr, this, &battleModel);
}

// Stores the win and sets the clock again from attribute3, but leaves the battle view up; the
// change to the won view waits for onBattleLeave().
bool PlanetBattlePoint::onBattleWon(BattleOver& /*battleOver*/) {
  BattleStore::setEnemyBattleWon(battleModel);
  startCountdown();
  return false;
}

void PlanetBattlePoint::onBattleLeave() {
  // Only a won battle is animated; otherwise the marker stays as it was.
  if (battleModel.attribute2 == 1) {
    animateWon = true;
    startAnimation();
  }
}

// Takes the scale it finds as the marker's full size, to which the second state grows back, so it
// has to begin while the marker is at rest.
void PlanetBattlePoint::startAnimation() {
  animate = true;
  animationState = 0;
  lerpTime = 0.0f;
  startScale = gameObject().transform().localScale();
  endScale = {0.0f, 0.0f};
}

void PlanetBattlePoint::update(float deltaTime) {
  if (!animate) return;
  auto& transform = gameObject().transform();
  if (animationState == 0) {
    lerpTime += deltaTime / ANIMATION_STATE_1_DURATION;
    transform.setLocalScale(engine::Vec2::lerp(startScale, endScale, std::min(lerpTime, 1.0f)));
  } else {
    lerpTime += deltaTime / ANIMATION_STATE_2_DURATION;
    transform.setLocalScale(
        engine::Vec2::lerp(startScale, endScale, AnimationCurves::easeOutBounce(std::min(lerpTime, 1.0f))));
  }
  if (lerpTime <= 1.0f) return;
  lerpTime = 0.0f;
  if (animationState == 0) {
    // The full size moves to endScale before startScale is cleared; the other order would lose it.
    endScale = startScale;
    startScale = {0.0f, 0.0f};
    // The views are exchanged while the scale is zero, so the change itself is not seen.
    if (animateWon) {
      show(battle, false);
      show(won, true);
    }
    animateWon = false;
    animationState = 1;
  } else {
    // Sets the exact full size, whatever the curve gave last.
    transform.setLocalScale(endScale);
    animate = false;
  }
}

// Lets the store make new battles, then reads the one in this marker's slot, which attribute1
// names. If there is none, or its end time is the same as before, nothing new has come and the
// view stays as it is.
void PlanetBattlePoint::onTimerFinish() {
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto renewed = BattleStore::getEnemyBattle(static_cast<int>(battleModel.attribute1));
  if (!renewed || renewed->attribute3 == battleModel.attribute3) return;
  // Which field holds the full size depends on the state, because update() exchanges the two
  // scales at the turning point.
  if (animate) {
    // The marker settles at its full size before it shows the new battle.
    gameObject().transform().setLocalScale(animationState == 0 ? startScale : endScale);
    animate = false;
  }
  // A won view still waiting to be shown belonged to the old battle and must not cover the new
  // one.
  animateWon = false;
  battleModel = *renewed;
  showState();
}

bool PlanetBattlePoint::isShowingWon() const { return shown(won); }
bool PlanetBattlePoint::isShowingBattle() const { return shown(battle); }
bool PlanetBattlePoint::isShowingLoad() const {
  const engine::Text* t = loadText.get();
  return t && t->gameObject().activeSelf();
}

namespace {

engine::GameObject* element(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 size,
                            engine::Vec2 position) {
  engine::GameObject* object = scene.createObject(name, parent);
  auto& rect = engine::RectTransform::of(*object);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

// Pictures take no taps, so these reach the hit area on the root. A sprite with a left border is
// drawn sliced, which keeps its edges from being stretched.
engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const char* name, const char* sprite,
                       engine::Vec2 size, engine::Vec2 position) {
  auto* image = element(scene, parent, name, size, position)->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(sprite));
  image->setRaycastTarget(false);
  if (const auto& s = image->sprite(); s && s->borderLeft > 0) image->setType(engine::Image::Type::Sliced);
  return image;
}

engine::Text* label(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 size,
                    engine::Vec2 position, int fontSize, engine::Color color = engine::Color::white()) {
  auto* text = element(scene, parent, name, size, position)->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setFace(engine::FontFace::Bold);
  text->setColor(color);
  text->setRaycastTarget(false);
  text->gameObject().addComponent<engine::Shadow>();
  return text;
}

// Builds the whole marker and gives the component handles to the parts it changes later. The texts
// stay blank until start() and showState() fill them, and the won panel begins hidden.
engine::GameObject* buildPlanetBattlePoint(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = element(scene, parent, "PlanetBattlePoint", {300.0f, 200.0f}, {});
  auto* point = root->addComponent<PlanetBattlePoint>();
  // A clear picture over the whole marker takes the tap.
  auto* hitArea = root->addComponent<engine::Image>();
  hitArea->setColor(engine::Color::clear());
  auto* button = root->addComponent<engine::Button>();
  button->setTargetGraphic(hitArea);
  button->setTransition(engine::Button::Transition::None);
  point->backgroundImage =
      picture(scene, root, "Background", battleart::MARKER_BACKGROUND, {300.0f, 300.0f}, {})->gameObject().handle();

  engine::Image* battlePanel = picture(scene, root, "Battle", battleart::MARKER, {300.0f, 170.0f}, {0.0f, 10.0f});
  engine::GameObject* battle = &battlePanel->gameObject();
  point->battle = battle->handle();
  point->enemyNameText = label(scene, battle, "EnemyName", {280.0f, 44.0f}, {0.0f, 50.0f}, 30)->handle<engine::Text>();
  picture(scene, battle, "StrengthIcon", counterart::STRENGTH, {40.0f, 40.0f}, {-100.0f, 2.0f});
  point->strengthText =
      label(scene, battle, "Strength", {150.0f, 44.0f}, {-10.0f, 2.0f}, 30, engine::Color::rgba8(255, 214, 90))
          ->handle<engine::Text>();
  point->rewardImage = picture(scene, battle, "Reward", "", {54.0f, 54.0f}, {105.0f, 2.0f})->handle<engine::Image>();
  point->screwIcon = engine::SpriteRegistry::get(counterart::SCREW);
  point->cashIcon = engine::SpriteRegistry::get(counterart::CASH);
  point->elixirIcon = engine::SpriteRegistry::get(counterart::ELIXIR);

  engine::Image* wonPanel = picture(scene, root, "Won", battleart::MARKER_WON, {300.0f, 170.0f}, {0.0f, 10.0f});
  point->won = wonPanel->gameObject().handle();
  point->wonInfoText =
      label(scene, &wonPanel->gameObject(), "WonInfo", {280.0f, 60.0f}, {0.0f, 30.0f}, 40)->handle<engine::Text>();
  wonPanel->gameObject().setActive(false);

  engine::GameObject* clockParent = element(scene, root, "Clock", {240.0f, 50.0f}, {0.0f, -45.0f});
  // If no clock is made, clockTimer stays empty; each use of it checks the handle and leaves the
  // countdown out.
  if (ClockTimer* clock = ClockTimer::create(clockParent, 46.0f)) point->clockTimer = clock->handle<ClockTimer>();
  point->loadText = label(scene, root, "LoadText", {300.0f, 120.0f}, {0.0f, 0.0f}, 28)->handle<engine::Text>();
  return root;
}

}  // namespace

// Has to run before a marker is instantiated by its template path.
void registerPlanetBattlePointTemplate() {
  engine::Templates::registerTemplate(std::string(PlanetBattlePoint::TEMPLATE_PATH), buildPlanetBattlePoint);
}

}  // namespace game
