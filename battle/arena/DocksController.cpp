/*
 * Builds ten docks from a template, puts ships on them, picks targets and runs attacks one after
 * another. Docks 0 to 4 are the player's on the left, 5 to 9 the enemy's on the right, and a
 * dock's index in the vector equals its number. Both ship-creating methods call createDocks first,
 * so they also work before start. A ship queues through spaceshipReadyToAttack; startFirstInQueue
 * closes the attack gate, and attackingSpaceshipFinished has to follow for the next ship to get
 * its turn.
 */
#include "battle/arena/DocksController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/arena/Dock.h"
#include "battle/combatant/Spaceship.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"

namespace game {

DocksController::Layout DocksController::computeLayout(float width, float height) {
  // Margins are given for a height of 1080 and scale with it. At 1920 x 1080, r is 1, origin is
  // (-860, 320), each side is a = 685 wide and c = 680 high, and a dock's content is b = 222 by d
  // = 207.
  const float r = height / 1080.0f;
  const engine::Vec2 origin{SCREEN_SIDE_MARGIN * r - width / 2.0f, height / 2.0f - SCREEN_TOP_MARGIN * r};
  const float a = (width - (SCREEN_SIDE_MARGIN + MIDDLE_COMBAT_WIDTH) * r) / 2.0f;
  const float b = std::ceil((a - SPACESHIP_MARGIN_X * r) / 3.0f);
  const float c = height - (SCREEN_TOP_MARGIN + SCREEN_BOTTOM_MARGIN) * r;
  const float d = std::ceil((c - SPACESHIP_MARGIN_Y * r) / 3.0f);
  // Offsets from the top outer corner of the left side, with y pointing up: outer top, outer
  // bottom, middle, inner top, inner bottom. The inner pair sits closer to the middle height than
  // the outer pair, which staggers the ships.
  const std::array<engine::Vec2, 5> offsets{{
      {b / 2.0f, -d / 2.0f},
      {b / 2.0f, d / 2.0f - c},
      {a / 2.0f - 0.1f * b, -c / 2.0f},
      {a - b / 2.0f, -0.9f * d},
      {a - b / 2.0f, 0.9f * d - c},
  }};
  Layout layout;
  layout.contentSize = {b, d};
  for (int k = 0; k < 10; ++k) {
    engine::Vec2 p = origin + offsets[static_cast<std::size_t>(k % 5)];
    // The right side mirrors the left about x = 0: at 1920 x 1080 dock 0 lies at (-749, 216.5) and
    // dock 5 at (749, 216.5).
    if (k >= 5) p.x = -p.x;
    layout.positions[static_cast<std::size_t>(k)] = p;
  }
  return layout;
}

void DocksController::createDocks() {
  if (!docks.empty()) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Wider than 16:9 the arena keeps its 16:9 layout in the middle: shots then
  // fly the same distances, so a battle takes the same course at any width.
  const Layout layout = computeLayout(std::min(width, 1920.0f * height / 1080.0f), height);
  for (int k = 0; k < 10; ++k) {
    engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::DOCK, scene(), &gameObject());
    Dock* dock = object ? object->getComponent<Dock>() : nullptr;
    if (!dock) {
      engine::Log::error("the dock template has no dock; the arena stays without dock " + std::to_string(k));
      // The empty handle keeps the slot filled, so later docks still have an index equal to their
      // number, and getDock gives null for this one.
      docks.emplace_back();
      continue;
    }
    object->transform().setLocalPosition(layout.positions[static_cast<std::size_t>(k)]);
    object->transform().setLocalRotation(0.0f);
    dock->number = k;
    dock->isOnPlayerSide = k < 5;
    dock->contentSize = layout.contentSize;
    if (engine::GameObject* pad = dock->platform.get()) {
      auto& rect = engine::RectTransform::of(*pad);
      rect.setSizeDelta({layout.contentSize.x * 0.9f, layout.contentSize.y * 0.22f});
      rect.setAnchoredPosition({0.0f, -layout.contentSize.y * 0.42f});
    }
    docks.push_back(dock->handle<Dock>());
  }
}

void DocksController::start() { createDocks(); }

Dock* DocksController::getDock(int number) const {
  if (number < 0 || static_cast<std::size_t>(number) >= docks.size()) return nullptr;
  return docks[static_cast<std::size_t>(number)].get();
}

Spaceship* DocksController::newSpaceship() {
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::SPACESHIP, scene(), nullptr);
  Spaceship* ship = object ? object->getComponent<Spaceship>() : nullptr;
  if (!ship && object) object->destroy();
  return ship;
}

Spaceship* DocksController::createSpaceship(int dockNumber) {
  createDocks();
  // Only the player's numbers 0 to 4 pass. Occupancy is not tested here, unlike in getEnemyDock.
  Dock* dock = dockNumber >= 0 && dockNumber < 5 ? getDock(dockNumber) : nullptr;
  if (!dock) return nullptr;
  Spaceship* ship = newSpaceship();
  if (!ship) return nullptr;
  ship->isPlayer = true;
  ship->dockNumber = dockNumber;
  dock->setSpaceship(*ship);
  return ship;
}

Dock* DocksController::getEnemyDock(int enemyDockNumber) {
  // Enemy numbers count from 0 within their side, so 2 means dock 7. The range test is needed for
  // negative values: -2 would otherwise reach dock 3 on the player's side. If the wanted dock is
  // taken or out of range, the first free enemy dock is used, and a full side ends in null through
  // the number -1.
  if (Dock* dock = getDock(enemyDockNumber + 5); dock && enemyDockNumber >= 0 && enemyDockNumber < 5 && dock->isEmpty())
    return dock;
  return getDock(getFreeDockNumber(false));
}

int DocksController::getFreeDockNumber(bool onLeftSide) {
  // The player's side fills from the inner pair, docks 3 and 4, outwards; the enemy's fills in
  // numeric order.
  for (int number : onLeftSide ? PLAYER_FREE_DOCK_ORDER : ENEMY_FREE_DOCK_ORDER)
    if (Dock* dock = getDock(number); dock && dock->isEmpty()) return number;
  return -1;
}

Spaceship* DocksController::createBattleEnemy(int enemyDockNumber, const std::optional<SpaceshipModel>& spaceshipModel,
                                              const std::vector<PartModel>& parts) {
  createDocks();
  if (!spaceshipModel) return nullptr;
  Dock* dock = getEnemyDock(enemyDockNumber);
  if (!dock) return nullptr;
  Spaceship* ship = newSpaceship();
  if (!ship) return nullptr;
  ship->enemySpaceshipModel = spaceshipModel;
  ship->isPlayer = false;
  ship->enemyParts = parts;
  dock->setSpaceship(*ship);
  return ship;
}

Dock* DocksController::getRandomOpposite(bool isPlayer) {
  std::vector<Dock*> candidates;
  std::vector<Dock*> low;
  // isPlayer is the attacker's side, so the targets come from the other one.
  const int first = isPlayer ? 5 : 0;
  for (int number = first; number < first + 5; ++number) {
    Dock* dock = getDock(number);
    if (!dock || dock->isEmpty()) continue;
    candidates.push_back(dock);
    // Health, not the bar: the bar lags behind a hit by its animation.
    if (Spaceship* ship = dock->getCurrentSpaceship(); ship && ship->getCurrentPercentageOfHealth() < 0.1f)
      low.push_back(dock);
  }
  // Ships under a tenth of their health take precedence: among 0.8, 0.05 and 0.5 the second is
  // certain to be chosen.
  const std::vector<Dock*>& pool = low.empty() ? candidates : low;
  if (pool.empty()) return nullptr;
  // An empty pool has returned above without drawing from the combat stream. The clamp keeps the
  // index valid even if a draw equals the upper bound.
  const int index = engine::Random::combat().range(0, static_cast<int>(pool.size()));
  return pool[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(pool.size()) - 1))];
}

void DocksController::startFirstInQueue() {
  while (!spaceshipsReadyToAttack.empty()) {
    Spaceship* ship = spaceshipsReadyToAttack.front().get();
    // The entry leaves the queue and the gate closes before attack() runs, so a call back into
    // this class from there finds the state already up to date. Ships that vanished while waiting
    // are skipped, and if none is left the gate stays open.
    spaceshipsReadyToAttack.erase(spaceshipsReadyToAttack.begin());
    if (!ship || ship->isDestroying()) continue;
    spaceshipAttackAllowed = false;
    ship->attack();
    return;
  }
}

void DocksController::spaceshipReadyToAttack(Spaceship& spaceship) {
  spaceshipsReadyToAttack.push_back(spaceship.handle<Spaceship>());
  // Starts at once only if the new ship is alone in the queue, no attack is running and no wait is
  // set; otherwise one of the calls below picks it up later.
  if (spaceshipsReadyToAttack.size() == 1 && spaceshipAttackAllowed && !waitForSpaceshipAttack) startFirstInQueue();
}

void DocksController::attackingSpaceshipFinished() {
  spaceshipAttackAllowed = true;
  // During a wait the gate opens but nobody starts; disableWaitForAttacking then resumes the
  // queue.
  if (!waitForSpaceshipAttack) startFirstInQueue();
}

void DocksController::enableWaitForAttacking() { waitForSpaceshipAttack = true; }

void DocksController::disableWaitForAttacking() {
  waitForSpaceshipAttack = false;
  // With an attack still running, its finish starts the next ship instead.
  if (spaceshipAttackAllowed) startFirstInQueue();
}

void DocksController::removeSpaceshipFromAttackQueue(const Spaceship& spaceship) {
  // Matches by address and sweeps out expired handles in the same pass. A ship that is already
  // attacking has left the queue, so this does not touch the gate.
  std::erase_if(spaceshipsReadyToAttack,
                [&](const engine::Handle<Spaceship>& h) { return h.rawUnchecked() == &spaceship || !h; });
}

void DocksController::resetAttackingEnvironment() {
  spaceshipsReadyToAttack.clear();
  spaceshipAttackAllowed = true;
  waitForSpaceshipAttack = false;
}

}  // namespace game
