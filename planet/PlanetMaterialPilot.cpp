/*
 * Moves a figure about its parent's area in a loop that runs on two things: a delayed call by name
 * and a per-frame update. startWalk picks the target, footprint angle and facing and then sets
 * animateWalk_; update does nothing until that flag is set. On arrival update clears the flag and
 * schedules startWalk again after 2 to 5 seconds. An object not used as a walker never enters the
 * loop by itself, since start only mirrors its figure and plays the work motion.
 */
#include "planet/PlanetMaterialPilot.h"

#include <cmath>

#include "data/DataContext.h"
#include "engine/core/Random.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "planet/PlanetUi.h"

namespace game {
namespace {
constexpr const char* kFootstepTemplate = "Prefabs/Planet/PilotFootstep";
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void PlanetMaterialPilot::awake() {
  // invoke looks the method up by this name, so the string must match the ones passed in start and
  // update.
  registerMethod("startWalk", [this] { startWalk(); });
}

// Falls back to this object when the pilot handle is empty. Motion and mirroring go to the figure,
// while the walked position is that of this object.
engine::GameObject& PlanetMaterialPilot::figure() {
  engine::GameObject* p = pilot.get();
  return p ? *p : gameObject();
}

void PlanetMaterialPilot::playMotion(const char* name) {
  if (auto* motion = figure().getComponent<engine::MotionPlayer>()) motion->play(name);
}

void PlanetMaterialPilot::start() {
  if (!usedAsWalker) {
    figure().transform().setMirrored(true);
    playMotion("TransporterPilotWork");
    return;
  }
  // The random delay lets pilots that start together set off at different moments.
  invoke("startWalk", DataContext::cosmeticRandom().range(0.0f, 2.0f));
}

void PlanetMaterialPilot::startWalk() {
  playMotion("TransporterPilotWalk");
  walkFrame_ = 0;
  const engine::GameObject* area = gameObject().parent();
  const engine::Vec2 size = area ? PlanetUi::size(*area) : engine::Vec2{};
  const engine::Vec2 from = PlanetUi::position(gameObject());
  // The area's origin is its centre here, so targets run from one corner to the other.
  engine::Vec2 to = from;
  // One r serves both axes, so targets lie on a diagonal: with a 200 by 100 area, r = 0.25 gives
  // (-50, -25). After 32 tries the last target is kept even if it is too close, which bounds the
  // loop in a tiny or missing area.
  for (int tries = 0; tries < 32; ++tries) {
    const float r = DataContext::cosmeticRandom().range(0.0f, 100.0f) / 100.0f;
    to = {size.x * r - size.x / 2.0f, size.y * r - size.y / 2.0f};
    const engine::Vec2 d = to - from;
    if (d.length() >= MIN_TARGET_DISTANCE) break;
  }
  walkEndPosition_ = to;
  const engine::Vec2 d = from - to;
  // Uses the direction from target back to start, turned by a quarter: a walk straight to the
  // right gives atan2(0, -100) = 180 degrees, so the footprints are rotated by 90.
  footstepsRotation_ = std::atan2(d.y, d.x) * kDegreesPerRadian - 90.0f;
  figure().transform().setMirrored(to.x < from.x);
  animateWalk_ = true;
}

void PlanetMaterialPilot::update(float deltaTime) {
  if (!animateWalk_) return;
  const engine::Vec2 at = PlanetUi::position(gameObject());
  // Counts updates, not time. Frame 0 qualifies, so a walk begins with a footprint at its starting
  // point.
  if (walkFrame_ % FOOTSTEP_EVERY_FRAMES == 0) {
    engine::GameObject* parent = parentFootsteps.get();
    if (parent) {
      if (engine::GameObject* step = engine::Templates::instantiate(kFootstepTemplate, scene(), parent)) {
        PlanetUi::setPosition(*step, at);
        step->transform().setLocalRotation(footstepsRotation_);
      }
    }
  }
  const engine::Vec2 d = walkEndPosition_ - at;
  const float distance = d.length();
  const float step = WALK_SPEED * deltaTime;
  // Snapping to the target when the step would reach it prevents overshoot and also avoids
  // dividing by a zero distance.
  const engine::Vec2 now = distance <= step ? walkEndPosition_ : at + d * (step / distance);
  PlanetUi::setPosition(gameObject(), now);
  ++walkFrame_;
  const engine::Vec2 left = walkEndPosition_ - now;
  if (left.length() < ARRIVAL_DISTANCE) {
    animateWalk_ = false;
    playMotion("TransporterPilotIdle");
    invoke("startWalk", DataContext::cosmeticRandom().range(2.0f, 5.0f));
  }
}

}  // namespace game
