/*
 * Runs a ship's battle life as a cycle of delayed calls and callbacks. setup builds the ship;
 * setReadyForBattle starts the ready timer, which reports to the docks controller. attack sends
 * the ship out, the weapons fire on arrival, and the last finished shot sends it back, where the
 * timer starts again and the attacking lock is released. Hits come in through
 * handleIncomingAttack, and die leads over KilledController to sendOnKilledEvent. The flags
 * attacking and killed keep these paths from running twice.
 */
#include "battle/combatant/Spaceship.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/arena/Dock.h"
#include "battle/arena/DocksController.h"
#include "fleet/SpaceshipAssets.h"
#include "fleet/SpaceshipColliderPoints.h"
#include "fleet/SpaceshipStatsCalculator.h"
#include "battle/combatant/AttackMovement.h"
#include "battle/combatant/BodyIdleAnimation.h"
#include "battle/combatant/HealthBar.h"
#include "battle/combatant/HitAnimation.h"
#include "battle/combatant/Jet.h"
#include "battle/combatant/KilledController.h"
#include "battle/combatant/Part.h"
#include "battle/weapons/Weapon.h"
#include "data/GlobalConstants.h"
#include "data/rules/PartStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr const char* kReadyCall = "equipmentReadyToExecute";
constexpr const char* kReleaseCall = "releaseAttackingLock";
constexpr float kReleaseDelay = 0.15f;

std::uint32_t floorToU32(float value) { return engine::floorToInt<std::uint32_t>(value); }


}  // namespace

// The function-local static is created on first use and shared by all ships, so listeners tell
// ships apart by the pointer they receive.
engine::Event<Spaceship*>& Spaceship::eventOnAttackFinished() {
  static engine::Event<Spaceship*> event;
  return event;
}
engine::Event<Spaceship*>& Spaceship::eventOnBeforeKilled() {
  static engine::Event<Spaceship*> event;
  return event;
}
engine::Event<Spaceship*>& Spaceship::eventOnKilled() {
  static engine::Event<Spaceship*> event;
  return event;
}

void Spaceship::awake() {
  // Delayed calls are addressed by these names, which lets setReadyForBattle ask whether the ready
  // call is pending and attack cancel just that one.
  registerMethod(kReadyCall, [this] { equipmentReadyToExecute(); });
  registerMethod(kReleaseCall, [this] { releaseAttackingLock(); });
}

void Spaceship::start() { setup(); }

// The order matters: stats come before the health bar, which copies the health; the bar comes
// before the hull is scaled, because its height takes room; and weapons come before the check for
// an unarmed ship.
void Spaceship::setup() {
  if (setupDone) return;
  setupDone = true;
  engine::Scene& s = scene();
  // The link goes both ways: the ship keeps a handle to the component, and the component gets one
  // back to the ship.
  if (auto* a = gameObject().getComponent<AttackMovement>()) {
    attackMovement = a->handle<AttackMovement>();
    a->spaceship = handle<Spaceship>();
  }
  if (auto* h = gameObject().getComponent<HitAnimation>()) {
    hitAnimation = h->handle<HitAnimation>();
    h->spaceship = handle<Spaceship>();
  }
  if (engine::GameObject* b = body.get())
    if (auto* idle = b->getComponent<BodyIdleAnimation>()) bodyIdleAnimation = idle->handle<BodyIdleAnimation>();
  if (engine::GameObject* d = s.findWithTag(GlobalConstants::TAG_DOCKS))
    if (auto* controller = d->getComponent<DocksController>()) docksController = controller->handle<DocksController>();
  if (engine::GameObject* c = s.findWithTag(GlobalConstants::TAG_CANVASSPACESHIP)) canvasSpaceship = c->handle();

  // dockNumber or enemySpaceshipModel has to be filled in before setup runs. If no model is found,
  // the default spaceshipModel is used for the rest of setup.
  if (isPlayer) {
    if (auto model = SpaceshipStore::getSpaceshipByDockNumber(dockNumber)) {
      spaceshipModel = *model;
      parts = PartStore::getUsedPartsForSpaceshipByType(model->type);
    } else {
      engine::Log::warning("No spaceship on dock " + std::to_string(dockNumber) + "; the battle ship has no values");
    }
  } else if (enemySpaceshipModel) {
    spaceshipModel = *enemySpaceshipModel;
    parts = enemyParts;
  }
  // The reduction factor follows from defense and level the same way for
  // both sides; a stored or generated model may not carry it yet.
  SpaceshipStore::calculateStrength(spaceshipModel);
  const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(spaceshipModel, parts);
  health = stats.health;
  fullHealth = stats.health;
  damage = stats.damage;
  speed = stats.speed;

  const int type = spaceshipModel.type;
  const SpaceshipAssets& assets = SpaceshipAssets::Instance();
  engine::GameObject* b = body.get();
  if (b) {
    auto* image = b->getComponent<engine::Image>();
    if (image) image->setSprite(assets.getSpaceshipSprite(type));
    auto* outline = b->addComponent<engine::PolygonCollider2D>();
    outline->setIsTrigger(true);
    outline->setPathCount(1);
    outline->setPath(0, SpaceshipColliderPoints::of(type));
    b->addComponent<engine::Rigidbody2D>();
    // Mirroring is separate from scale, so the uniform scale set below does not undo it.
    b->transform().setMirrored(!isPlayer);
  }

  addHealthBar();

  const Dock* d = dock.get();
  const engine::Vec2 content = d ? d->contentSize : engine::Vec2{222.0f, 207.0f};
  if (b) {
    const float h = healthBar_ ? healthBar_->getHeight() : 0.0f;
    const engine::Vec2 picture = engine::RectTransform::of(*b).size();
    if (picture.x > 0.0f && picture.y > 0.0f) {
      // The smaller ratio makes the picture fit both ways, after 1.25 bar heights are taken from
      // the room. With content 222 x 207, a bar of 20 and a picture of 444 x 200, the ratios are
      // 0.5 and 182 / 200 = 0.91, so the scale is 0.5.
      const float scale = std::min(content.x / picture.x, (content.y - 1.25f * h) / picture.y);
      b->transform().setLocalScale({scale, scale});
    }
    // Moving down by half of the reserved 1.25 bar heights centres the hull in the remaining room;
    // a bar of 20 gives -12.5.
    b->transform().setLocalPosition({0.0f, -0.625f * h});
  }
  if (engine::GameObject* c = captain.get()) {
    if (auto* image = c->getComponent<engine::Image>()) {
      image->setSprite(assets.getCaptainSprite(d ? d->number : dockNumber));
      if (image->sprite()) image->setNativeSize();
    }
    c->transform().setLocalPosition(assets.getCaptainPosition(type));
    c->transform().setLocalScale(assets.getCaptainScale(type));
  }

  const auto& weaponPoints = assets.getWeaponPositions(type);
  // The full count is passed to every call, because each weapon's damage share depends on it.
  for (engine::Vec2 point : weaponPoints) equipWeapon(point, static_cast<int>(weaponPoints.size()));
  const auto& partPoints = assets.getPartPositions(type);
  for (const PartModel& part : parts) {
    // The slot is an index into the mount points: with two points, slots 0 and 1 are valid and
    // slot 2 is skipped. The negative test must come first, since the cast would turn -1 into a
    // huge number.
    if (part.slot < 0 || static_cast<std::size_t>(part.slot) >= partPoints.size()) {
      engine::Log::warning("Part " + std::to_string(part.type) + " in slot " + std::to_string(part.slot) +
                           " has no mount point on spaceship type " + std::to_string(type) + "; not mounted");
      continue;
    }
    equipPart(part, partPoints[static_cast<std::size_t>(part.slot)]);
  }
  for (engine::Vec2 point : assets.getJetPositions(type)) equipJet(point);

  // Without weapons the ready timer is never started by setReadyForBattle, so a speed bar would
  // have nothing to show.
  if (weaponEquipments.empty())
    if (HealthBar* bar = healthBar_.get()) bar->hideSpeedBar();
  if (BodyIdleAnimation* idle = bodyIdleAnimation.get()) idle->startAnimation();
}

// The bar hangs under the spaceship canvas and not under the ship. It therefore has to be moved by
// onPositionChanged and removed by destroyHealthBar. Its values are filled in before its own setup
// is called.
void Spaceship::addHealthBar() {
  engine::GameObject* parent = canvasSpaceship.get();
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::HEALTH_BAR, scene(), parent);
  HealthBar* bar = object ? object->getComponent<HealthBar>() : nullptr;
  if (!bar) return;
  healthBar_ = bar->handle<HealthBar>();
  bar->health = health;
  const Dock* d = dock.get();
  bar->contentSize = d ? d->contentSize : engine::Vec2{222.0f, 207.0f};
  bar->setSpeedDuration(equipmentReadyDuration);
  bar->setMirrored(!isPlayer);
  bar->setup();
  bar->calculatePosition(gameObject().transform().position());
}

void Spaceship::equipWeapon(engine::Vec2 position, int weaponCount) {
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::WEAPON, scene(), weaponsParent.get());
  Weapon* weapon = object ? object->getComponent<Weapon>() : nullptr;
  if (!weapon) return;
  object->transform().setLocalPosition(position);
  weapon->isPlayer = isPlayer;
  weapon->spaceship = handle<Spaceship>();
  // The ship's damage is split evenly and rounded down: 100 over three weapons gives 33 each, 99
  // in total.
  weapon->damage = floorToU32(static_cast<float>(damage) / static_cast<float>(std::max(weaponCount, 1)));
  // Read before the push below, so numbering starts at 0 and matches the index in
  // weaponEquipments.
  weapon->weaponNumber = static_cast<int>(weaponEquipments.size());
  weapon->spaceshipType = spaceshipModel.type;
  weaponEquipments.push_back(weapon->handle<Weapon>());
}

void Spaceship::equipPart(const std::optional<PartModel>& part, engine::Vec2 position) {
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::PART, scene(), partsParent.get());
  Part* mounted = object ? object->getComponent<Part>() : nullptr;
  if (!mounted) return;
  object->transform().setLocalPosition(position);
  mounted->isPlayer = isPlayer;
  mounted->spaceship = handle<Spaceship>();
  mounted->part = part;
  if (!part) engine::Log::warning("Part is null");
  partEquipments.push_back(mounted->handle<Part>());
}

// Jets are not kept in a list; die removes them together by destroying jetsParent.
void Spaceship::equipJet(engine::Vec2 position) {
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::JET, scene(), jetsParent.get());
  Jet* jet = object ? object->getComponent<Jet>() : nullptr;
  if (!jet) return;
  object->transform().setLocalPosition(position);
  jet->isPlayer = isPlayer;
  jet->spaceship = handle<Spaceship>();
  jet->spaceshipType = spaceshipModel.type;
}

void Spaceship::setReadyForBattle(bool ready) {
  // Makes sure weapons, parts and bar exist even when this is called before start.
  setup();
  readyForBattle = ready;
  for (const auto& w : weaponEquipments)
    if (Weapon* weapon = w.get()) weapon->setReadyForBattle(ready);
  for (const auto& p : partEquipments)
    if (Part* part = p.get()) part->setReadyForBattle(ready);
  if (ready) {
    // A ship that enters the fight without health is out at once; otherwise
    // it could never be hit (hits on zero health are ignored) and the
    // battle would never end.
    if (health == 0 && !killed) {
      die();
      return;
    }
    // The pending check keeps a repeated call with true from scheduling a second ready call or
    // restarting the speed bar.
    if (!isInvoking(kReadyCall) && !weaponEquipments.empty()) {
      invoke(kReadyCall, equipmentReadyDuration);
      if (HealthBar* bar = healthBar_.get()) bar->startSpeedAnimation();
    }
    if (BodyIdleAnimation* idle = bodyIdleAnimation.get()) idle->startAnimation();
  } else {
    // This drops a pending lock release as well. If a ship dies in that delay, attacking stays
    // true and onDestroy hands the lock back.
    cancelInvoke();
    if (HealthBar* bar = healthBar_.get()) bar->stopSpeedAnimation();
    if (BodyIdleAnimation* idle = bodyIdleAnimation.get()) idle->stopAnimation();
  }
}

// Only reports that the ship is ready, with the bar shown full; the flight itself begins in
// attack.
void Spaceship::equipmentReadyToExecute() {
  if (HealthBar* bar = healthBar_.get()) {
    bar->stopSpeedAnimation();
    bar->showSpeedStatus(1.0f);
  }
  if (DocksController* d = docks()) d->spaceshipReadyToAttack(*this);
}

void Spaceship::attack() {
  DocksController* d = docks();
  Dock* target = d ? d->getRandomOpposite(isPlayer) : nullptr;
  // With no opposing dock to aim at, the ship stays where it is and attacking remains false.
  if (!target) {
    cancelInvoke(kReadyCall);
    return;
  }
  if (AttackMovement* movement = attackMovement.get()) movement->moveToDockAttackPosition(target);
  if (BodyIdleAnimation* idle = bodyIdleAnimation.get()) idle->pauseAnimation();
  attacking = true;
}

// Counts one running shot per live weapon, all aimed at the same target. With two weapons whose
// shots end later, the count is 2 after the loop; the callbacks lower it to 1 and then 0, and the
// last one turns the ship back.
void Spaceship::onAttackMovementReachedTarget(Dock* target) {
  equipmentExecuteCount = 0;
  // A shot may end inside executeEquipment; the count must not reach zero
  // before every weapon has fired, so the check waits for the loop.
  for (const auto& w : weaponEquipments) {
    if (Weapon* weapon = w.get()) {
      ++equipmentExecuteCount;
      weapon->executeEquipment(target);
    }
  }
  checkAttackFinished();
}

void Spaceship::checkAttackFinished() {
  if (equipmentExecuteCount > 0 || !attacking) return;
  // A ship still in flight is left alone, so its movement is not replaced by a return.
  if (AttackMovement* movement = attackMovement.get(); movement && movement->isMoving()) return;
  equipmentExecuteCount = 0;
  if (AttackMovement* movement = attackMovement.get()) movement->moveBack();
  if (BodyIdleAnimation* idle = bodyIdleAnimation.get()) idle->unpauseAnimation();
}

void Spaceship::onEquipmentFinishedExecution() {
  --equipmentExecuteCount;
  checkAttackFinished();
}

void Spaceship::onAttackMovementReachedStart(bool releaseDirectly) {
  // A killed ship gets no new ready timer, but it still passes on the lock below.
  if (!killed) {
    invoke(kReadyCall, equipmentReadyDuration);
    if (HealthBar* bar = healthBar_.get()) bar->startSpeedAnimation();
  }
  if (releaseDirectly)
    releaseAttackingLock();
  else
    invoke(kReleaseCall, kReleaseDelay);
  // After a delayed release listeners still see isAttacking() as true here; after a direct one it
  // is already false.
  eventOnAttackFinished().raise(this);
}

void Spaceship::releaseAttackingLock() {
  // The guard means the controller hears of the end once per attack, even if the release is called
  // again.
  if (!attacking) return;
  attacking = false;
  if (DocksController* d = docks()) d->attackingSpaceshipFinished();
}

std::uint32_t Spaceship::damageDealtBy(std::uint32_t attackDamage) const {
  const float f = spaceshipModel.defenseReductionFactor;
  if (f > 0.99f) return 0;
  // With a factor of 0.25, an attack of 50 deals 37.5, rounded down to 37. An attack of 1 deals
  // 0.75 and so becomes 0.
  return floorToU32((1.0f - f) * static_cast<float>(attackDamage));
}

void Spaceship::handleIncomingAttack(std::uint32_t attackDamage, engine::Vec2 hitPosition, int sourceSpaceshipType) {
  if (attackDamage == 0 || health == 0) return;
  const std::uint32_t dealt = damageDealtBy(attackDamage);
  if (dealt > 0) {
    // Health is unsigned, so the comparison must come before the subtraction. With 10 health, a
    // hit of 15 leaves 0 instead of wrapping round, and a hit of 4 leaves 6.
    health = dealt >= health ? 0 : health - dealt;
    if (HealthBar* bar = healthBar_.get()) bar->showHealthStatus(health);
    if (health == 0) {
      die();
      return;
    }
    if (HitAnimation* hit = hitAnimation.get()) hit->showAnimation(dealt, hitPosition, sourceSpaceshipType);
    return;
  }
  // A hit fully absorbed by defense still flashes the ship; the 0 keeps a damage number from
  // appearing.
  if (HitAnimation* hit = hitAnimation.get()) hit->showAnimation(0, hitPosition, sourceSpaceshipType);
}

void Spaceship::die() {
  if (killed) return;
  // Set first, so that nothing called below can start a second death.
  killed = true;
  health = 0;
  setReadyForBattle(false);
  if (engine::GameObject* b = body.get()) {
    b->removeComponent<engine::PolygonCollider2D>();
    b->removeComponent<engine::Rigidbody2D>();
  }
  if (engine::GameObject* jets = jetsParent.get()) jets->destroy();
  if (DocksController* d = docks()) {
    // Paired with disableWaitForAttacking in sendOnKilledEvent, so the wait spans the kill
    // animation.
    d->enableWaitForAttacking();
    d->removeSpaceshipFromAttackQueue(*this);
  }
  eventOnBeforeKilled().raise(this);
  auto* killedController = gameObject().addComponent<KilledController>();
  // The controller does nothing until it has this handle.
  killedController->spaceship = handle<Spaceship>();
}

void Spaceship::sendOnKilledEvent() {
  // Listeners run while the docks controller is still waiting; the wait ends after them.
  eventOnKilled().raise(this);
  if (DocksController* d = docks()) d->disableWaitForAttacking();
}

void Spaceship::setEquipmentReadyDuration(float seconds) {
  // The new interval counts from the next time the ready call is scheduled; one already pending is
  // not rescheduled here.
  equipmentReadyDuration = seconds;
  if (HealthBar* bar = healthBar_.get()) bar->setSpeedDuration(seconds);
}

float Spaceship::getCurrentPercentageOfHealth() const {
  // Avoids a division by zero before setup or for a model without health. Otherwise 30 of 120
  // gives 0.25.
  if (fullHealth == 0) return 0.0f;
  return static_cast<float>(health) / static_cast<float>(fullHealth);
}

void Spaceship::onPositionChanged() {
  if (HealthBar* bar = healthBar_.get()) bar->calculatePosition(gameObject().transform().position());
}

void Spaceship::destroyHealthBar() {
  if (HealthBar* bar = healthBar_.get()) bar->gameObject().destroy();
  // Clearing the handle makes a second call harmless, which happens when onDestroy follows the
  // kill animation.
  healthBar_.reset();
}

// Colours the hull and the mounted parts, but not weapons or jets. The colour is set outright, not
// blended, so white afterwards removes an earlier tint.
void Spaceship::inkSpaceship(const std::string& hexString) {
  const engine::Color color = GlobalConstants::getColorByHtml(hexString);
  if (engine::GameObject* b = body.get())
    if (auto* image = b->getComponent<engine::Image>()) image->setColor(color);
  for (const auto& p : partEquipments)
    if (Part* part = p.get())
      if (auto* image = part->gameObject().getComponent<engine::Image>()) image->setColor(color);
}

void Spaceship::onDestroy() {
  destroyHealthBar();
  if (DocksController* d = docks()) {
    d->removeSpaceshipFromAttackQueue(*this);
    // A ship destroyed in mid-attack must give the lock back here, since its delayed release may
    // no longer come.
    if (attacking) {
      attacking = false;
      d->attackingSpaceshipFinished();
    }
  }
}

}  // namespace game
