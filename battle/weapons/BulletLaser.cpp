/*
 * Drives a laser shot through growth, hold and retraction. update() moves the two ends and deals
 * the damage, while beam() redraws the lines from those ends on its own timer. animate,
 * destroyMode and lerpTime are shared by the phases: growth runs with animate alone, the hold with
 * neither flag, and retraction with both. endPosition must hold the hit point before start(),
 * which saves it and then uses the field as the moving tip.
 */
#include "battle/weapons/BulletLaser.h"

#include <algorithm>

#include "battle/combatant/Spaceship.h"
#include "battle/weapons/Weapon.h"
#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/fx/LineDrawer.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

constexpr const char* kBeam = "Beam";
constexpr const char* kStartDestroy = "startDestroy";
// Counted from start(): growth takes 0.15 s of it, the hold about 0.75 s, and the retraction
// follows.
constexpr float kBeamSeconds = 0.9f;
constexpr float kRetractSeconds = 0.1f;

}  // namespace

void BulletLaser::awake() {
  registerMethod(kBeam, [this] { beam(); });
  registerMethod(kStartDestroy, [this] { startDestroy(); });
}

void BulletLaser::start() {
  const std::vector<engine::Color>& materials = useGreenMaterials ? greenMaterials : yellowMaterials;
  for (std::size_t i = 0; i < gameObject().children().size(); ++i) {
    engine::GameObject* child = gameObject().children()[i];
    auto* line = child->getComponent<engine::LineDrawer>();
    if (!line) continue;
    if (i < materials.size()) line->setColor(materials[i]);
    line->setUseWorldSpace(true);
    line->setPositionCount(0);
    // lineRenderer and points grow together, so one index serves both; children without a
    // LineDrawer are left out of both.
    lineRenderer.push_back(line);
    points.emplace_back();
  }
  const float r = GlobalConstants::getScreenRatio();
  randomPosOffset *= r;
  randomWithOffsetMax *= r;
  randomWithOffsetMin *= r;
  startYPositionOffset *= r;
  endYPositionOffset *= r;
  if (!isPlayer) {
    // The other side's beam is offset the opposite way: 8 at the start becomes -8, and -8 at the
    // end becomes 8.
    startYPositionOffset = -startYPositionOffset;
    endYPositionOffset = -endYPositionOffset;
  }
  invoke(kBeam, customFrame);
  invoke(kStartDestroy, kBeamSeconds);
  startEndPosition = gameObject().transform().position();
  endEndPosition = endPosition;
  // The tip starts at the weapon, so the beam has no length until update() moves it.
  endPosition = startEndPosition;
}

bool BulletLaser::targetGoneOrKilled() const {
  const Spaceship* target = targetSpaceship.get();
  return !target || target->isKilled();
}

void BulletLaser::update(float deltaTime) {
  if (ended) return;
  if (!animate) {
    // During the hold, a lost target cuts the shot short.
    if (targetGoneOrKilled()) forceDestroy();
    return;
  }
  if (!destroyMode) {
    lerpTime += deltaTime / animationDuration;
    endPosition = engine::Vec2::lerp(startEndPosition, endEndPosition, std::min(lerpTime, 1.0f));
    if (lerpTime > 1.0f) {
      animate = false;
      endPosition = endEndPosition;
      // The target may have died while the beam grew; the shot then retracts without dealing
      // damage.
      if (targetGoneOrKilled()) {
        forceDestroy();
      } else if (!hitDone) {
        hitDone = true;
        if (Spaceship* target = targetSpaceship.get()) {
          // If the weapon is gone the hit still counts, with 4 passed as the type.
          const int type = weapon ? weapon->spaceshipType : 4;
          target->handleIncomingAttack(damage, endPosition, type);
        }
      }
    }
    return;
  }
  lerpTime += deltaTime / kRetractSeconds;
  // Retraction moves the object itself to the hit point; beam() takes its origin from there, so
  // the tail catches up with the tip.
  gameObject().transform().setPosition(engine::Vec2::lerp(startEndPosition, endEndPosition, std::min(lerpTime, 1.0f)));
  if (lerpTime > 1.0f) {
    animate = false;
    ended = true;
    if (Weapon* w = weapon.get()) w->onLaserDestroyed();
    gameObject().destroy();
  }
}

void BulletLaser::forceDestroy() {
  // update() calls this on every frame of the hold once the target is gone. Without the flag each
  // call would cancel and restart the 0.1 s wait, and at a normal frame rate it would not run out.
  if (destroyMode || forceDestroyRunning) return;
  cancelInvoke(kStartDestroy);
  invoke(kStartDestroy, kRetractSeconds);
  forceDestroyRunning = true;
}

void BulletLaser::startDestroy() {
  // Growth left lerpTime above 1; without the reset, retraction would end on its first frame.
  lerpTime = 0.0f;
  animate = true;
  destroyMode = true;
  animationDuration = kRetractSeconds;
}

engine::Vec2 BulletLaser::getMiddleWithRandomness(engine::Vec2 point1, engine::Vec2 point2) {
  // The kinks are a look: the cosmetic stream keeps them out of the battle's course.
  engine::Random& random = DataContext::cosmeticRandom();
  const engine::Vec2 m = (point1 + point2) * 0.5f;
  const float o = randomPosOffset;
  const float x = random.range(m.x - o, m.x + o);
  const float y = random.range(m.y - o, m.y + o);
  return {x, y};
}

void BulletLaser::calculateMiddle(std::size_t line) {
  auto& p = points[line];
  const engine::Vec2 origin = gameObject().transform().position();
  // The centre comes first because both quarter points are built from it. With an offset of 16, a
  // beam from (0, 0) to (400, 0) gets a centre with x in 184 to 216 and y in -16 to 16.
  p[pointCenter] = getMiddleWithRandomness(origin, endPosition);
  p[pointMiddleLeft] = getMiddleWithRandomness(origin, p[pointCenter]);
  p[pointMiddleRight] = getMiddleWithRandomness(p[pointCenter], endPosition);
}

void BulletLaser::beam() {
  const engine::Vec2 origin = gameObject().transform().position();
  engine::Random& random = DataContext::cosmeticRandom();
  for (std::size_t i = 0; i < lineRenderer.size(); ++i) {
    auto& p = points[i];
    p[pointBegin] = origin + engine::Vec2{0.0f, startYPositionOffset};
    p[pointEnd] = endPosition + engine::Vec2{0.0f, endYPositionOffset};
    calculateMiddle(i);
    lineRenderer[i]->setPositions({p.begin(), p.end()});
    lineRenderer[i]->setStartWidth(random.range(randomWithOffsetMin, randomWithOffsetMax));
    lineRenderer[i]->setEndWidth(random.range(randomWithOffsetMin, randomWithOffsetMax));
  }
  // Each redraw books the next one, which keeps the flicker going through growth, hold and
  // retraction.
  invoke(kBeam, customFrame);
}

}  // namespace game
