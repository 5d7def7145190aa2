/*
 * Queues hits and turns them into a short tint and shake of the ship. showAnimation stores a hit
 * and starts a flash if none is running; update then does the work frame by frame. A start time of
 * 0.0 means the flash has not had its first frame yet. The two hit lists run in parallel, so they
 * must be filled and cleared together.
 */
#include "battle/combatant/HitAnimation.h"

#include <array>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/combatant/Spaceship.h"
#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kStartNextLoop = "startNextLoop";
constexpr const char* kEndLooping = "endLooping";
constexpr float kLaserFlashSeconds = 0.7f;
// One laser cycle is at least 0.05 s of tint plus this 0.05 s pause, so about seven flashes at
// most fit into 0.7 s.
constexpr float kLoopPause = 0.05f;

}  // namespace

std::string HitAnimation::inkColorFor(int type) {
  static const std::array<const char*, 10> colors{"#f1ae07", "#42ac22", "#8acd07", "#7f8c90", "#51d4a4",
                                                  "#a6b962", "#a91313", "#dbc903", "#969696", "#f1ae07"};
  // An unknown type such as -1 gets white, the same value update uses to take the tint off.
  if (type < 0 || type >= static_cast<int>(colors.size())) return "#ffffff";
  return colors[static_cast<std::size_t>(type)];
}

void HitAnimation::awake() {
  // Setting the flag is enough to repeat: update left the start time at 0.0, so the next frame
  // counts as a first frame and reuses inkColor.
  registerMethod(kStartNextLoop, [this] { animate = true; });
  registerMethod(kEndLooping, [this] { looping = false; });
}

void HitAnimation::start() {
  if (engine::GameObject* c = scene().findWithTag(GlobalConstants::TAG_CANVASSPACESHIP)) canvasSpaceship = c->handle();
}

void HitAnimation::showAnimation(std::uint32_t attackDamage, engine::Vec2 position, int sourceType) {
  hitPositions.push_back(position);
  hitDamages.push_back(attackDamage);
  // A hit during a running flash is still queued for the next update, but the flash keeps its
  // first attacker's colour and timing.
  if (animate) return;
  animationStartTime = 0.0;
  animate = true;
  sourceSpaceshipType = sourceType;
  looping = false;
  inkColor = inkColorFor(sourceType);
  if (isLaserType(sourceType)) {
    looping = true;
    invoke(kEndLooping, kLaserFlashSeconds);
  }
}

void HitAnimation::update(float /*deltaTime*/) {
  if (!animate) return;
  Spaceship* ship = spaceship.get();
  const bool firstFrame = animationStartTime == 0.0;
  if (firstFrame) {
    // The flash is measured in real time, so it stays a flash when the game is slowed.
    animationStartTime = engine::Time::realtimeSinceStartup();
    // A clock reading of exactly 0.0 would look like "not started" and run the first frame again.
    if (animationStartTime == 0.0) animationStartTime = 1e-9;
    ++flashes;
    if (ship) ship->inkSpaceship(inkColor);
  }
  spawnHits();
  shake();
  // The tint stays on until at least the next update, even if one frame lasts longer than
  // INK_DURATION.
  if (firstFrame) return;
  if (engine::Time::realtimeSinceStartup() - animationStartTime >= INK_DURATION) {
    if (ship) {
      ship->inkSpaceship("#ffffff");
      if (engine::GameObject* body = ship->body.get()) body->transform().setLocalRotation(0.0f);
    }
    animationStartTime = 0.0;
    animate = false;
    hitPositions.clear();
    hitDamages.clear();
    if (looping && isLaserType(sourceSpaceshipType)) invoke(kStartNextLoop, kLoopPause);
  }
}

void HitAnimation::spawnHits() {
  for (std::size_t i = 0; i < hitPositions.size(); ++i) {
    showHit(hitPositions[i]);
    if (hitDamages[i] != 0) showHitDamageText(hitPositions[i], hitDamages[i]);
  }
  // Emptying the lists here gives each hit one mark; repeated laser flashes only tint and shake.
  hitPositions.clear();
  hitDamages.clear();
}

void HitAnimation::showHit(engine::Vec2 position) {
  engine::GameObject* effect = engine::Templates::instantiate(BattleTemplates::HIT, scene(), hits.get());
  if (effect) effect->transform().setPosition(position);
}

void HitAnimation::showHitDamageText(engine::Vec2 position, std::uint32_t attackDamage) {
  engine::GameObject* text =
      engine::Templates::instantiate(BattleTemplates::HIT_DAMAGE_TEXT, scene(), canvasSpaceship.get());
  if (!text) return;
  text->transform().setPosition(position);
  if (auto* label = text->getComponentInChildren<engine::Text>(true)) {
    std::string number(1, '-');
    number += std::to_string(attackDamage);
    label->setText(number);
  }
}

void HitAnimation::shake() {
  Spaceship* ship = spaceship.get();
  engine::GameObject* body = ship ? ship->body.get() : nullptr;
  if (!body) return;
  // The mirror of an enemy hull is its own flag, so a turn keeps it facing left.
  body->transform().setLocalRotation(DataContext::cosmeticRandom().range(-6.0f, 6.0f));
}

}  // namespace game
