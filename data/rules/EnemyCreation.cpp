/*
 * Turns a target strength into a battle. createEnemies settles the number of enemies, draws them
 * at level 1 from the candidate templates, then levels them towards the target. applyPairingSwaps
 * groups equal types and placeEnemies writes the slots. Levelling sorts the fleet, so pairing must
 * follow it and come before placing. Calls share the gameplay random stream, which the draws
 * advance, and the single-enemy type remembered in User.
 */
#include "data/rules/EnemyCreation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataContext.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

void sortByStrength(std::vector<SpaceshipModel>& fleet) {
  std::stable_sort(fleet.begin(), fleet.end(),
                   [](const SpaceshipModel& a, const SpaceshipModel& b) { return a.strength < b.strength; });
}

// An enemy is made of its type, and a battle's slots are rebuilt by type from
// the first template of that type; a type the server sent twice must not give
// an enemy whose strength its rebuilt slot would not have.
const SpaceshipTemplateModel& firstTemplateOfType(const std::vector<SpaceshipTemplateModel>& templates, int position) {
  const auto& picked = templates[static_cast<std::size_t>(position)];
  for (const auto& t : templates) {
    if (t.type == picked.type) return t;
  }
  return picked;
}

void setSlot(BattleModel& b, int slot, std::int8_t type, std::uint16_t level) {
  switch (slot) {
    case 0: b.spaceship0Type = type; b.spaceship0Level = level; break;
    case 1: b.spaceship1Type = type; b.spaceship1Level = level; break;
    case 2: b.spaceship2Type = type; b.spaceship2Level = level; break;
    case 3: b.spaceship3Type = type; b.spaceship3Level = level; break;
    case 4: b.spaceship4Type = type; b.spaceship4Level = level; break;
    default: break;
  }
}

}  // namespace

int EnemyCreation::getEnemyCount(int dockedCount, std::uint32_t t) {
  if (dockedCount <= 0) return 0;
  int n = dockedCount == 1 ? (t <= 200 ? 1 : 2) : std::min(dockedCount, 5);
  // These checks run in turn, so one call can climb several: one docked ship at 3000 goes 2, 3, 4,
  // 5, while two at 500 stop at 3.
  if (n == 2 && t > 420) n = 3;
  if (n == 3 && t > 1200) n = 4;
  if (n == 4 && t > 2600) n = 5;
  return n;
}

std::vector<int> EnemyCreation::createEnemyList(const std::vector<SpaceshipTemplateModel>& templates,
                                                std::uint32_t battleStrength, int enemyCount) {
  if (templates.empty()) return {};
  for (int k = enemyCount; k >= 1; --k) {
    // An even share per enemy: strength 100 for three gives 33. If the weakest template has 40,
    // the next turn tries 50 and it qualifies. Only this limit loosens; createEnemies still draws
    // for its original count.
    const auto per = engine::floorToInt<std::uint32_t>(static_cast<float>(battleStrength) / static_cast<float>(k));
    std::vector<int> candidates;
    for (std::size_t i = 0; i < templates.size(); ++i) {
      if (templates[i].strength <= per) candidates.push_back(static_cast<int>(i));
    }
    if (!candidates.empty()) return candidates;
  }
  // No template fits the limit even for one enemy, so the weakest is the sole candidate, the first
  // on a tie.
  std::size_t weakest = 0;
  for (std::size_t i = 1; i < templates.size(); ++i) {
    if (templates[i].strength < templates[weakest].strength) weakest = i;
  }
  return {static_cast<int>(weakest)};
}

std::vector<SpaceshipModel> EnemyCreation::createEnemies(std::uint32_t battleStrength) {
  const int docked = static_cast<int>(SpaceshipStore::getAllUsedSpaceships().size());
  if (docked == 0) return {};
  const int n = getEnemyCount(docked, battleStrength);
  const auto templates = SpaceshipStore::getAllTemplates();
  std::vector<int> candidates = createEnemyList(templates, battleStrength, n);
  if (candidates.empty()) {
    engine::Log::warning("No spaceship templates; no enemy fleet can be made");
    return {};
  }

  if (n == 1 && candidates.size() >= 2) {
    const std::int32_t last = User::getLastSingleCampaignEnemyType();
    if (last != -1) {
      std::vector<int> filtered;
      for (int c : candidates) {
        if (templates[static_cast<std::size_t>(c)].type != last) filtered.push_back(c);
      }
      // Every candidate may share the last type; then any of them will do.
      if (!filtered.empty()) candidates = std::move(filtered);
    }
  }

  std::int64_t target = battleStrength;
  if (candidates.size() == 1) {
    // A sole candidate may be stronger than the target. With target 30 and strength 50 the target
    // becomes 50, otherwise the first draw would exceed it and leave the fleet empty.
    target = std::max<std::int64_t>(target, templates[static_cast<std::size_t>(candidates[0])].strength);
  }

  engine::Random& random = DataContext::gameplayRandom();
  std::vector<SpaceshipModel> fleet;
  std::int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    const int pick = candidates[static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())))];
    auto enemy = SpaceshipStore::createBattleSpaceship(0, firstTemplateOfType(templates, pick), 1);
    if (!enemy) break;
    sum += enemy->strength;
    // A draw that passes the target is taken back and ends the drawing. With target 100 and
    // strengths 40, 40, 30, two enemies stay with sum 80 and levelling covers the rest.
    if (sum > target) {
      sum -= enemy->strength;
      break;
    }
    fleet.push_back(std::move(*enemy));
  }
  if (fleet.empty()) return fleet;

  sortByStrength(fleet);
  // Each pass levels ships no stronger than the last one, which serves as the yardstick. Once the
  // front ship overtakes it, the fleet is sorted again and the strongest takes that place, so weak
  // ships catch up first. A lone ship is its own exception and levels directly.
  while (sum < target) {
    if (fleet.size() >= 2 && fleet.back().strength < fleet.front().strength) sortByStrength(fleet);
    bool levelled = false;
    const std::size_t lastIndex = fleet.size() - 1;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
      SpaceshipModel& ship = fleet[i];
      const bool eligible = fleet.size() == 1 || (i != lastIndex && ship.strength <= fleet[lastIndex].strength);
      if (!eligible || ship.level >= MAX_ENEMY_LEVEL) continue;
      const std::int64_t before = ship.strength;
      levelEnemyUp(ship);
      levelled = true;
      sum += static_cast<std::int64_t>(ship.strength) - before;
      if (sum > target) break;
    }
    if (!levelled) {
      engine::Log::warning("Enemy fleet reached the highest level below its target strength");
      break;
    }
  }

  // Remembered only when one enemy was planned; a larger battle that shrank to one ship leaves the
  // stored type alone.
  if (n == 1 && fleet.size() == 1) User::setLastSingleCampaignEnemyType(fleet.front().type);
  return fleet;
}

// Strength is recomputed last because createEnemies adds its change to the running sum. Saturating
// keeps level 65535 from wrapping to 0.
void EnemyCreation::levelEnemyUp(SpaceshipModel& m) {
  SpaceshipStore::calculateStatIncreasement(m, 1, m.health, m.damage, m.defense, m.speed);
  m.level = engine::saturatingCast<std::uint16_t>(static_cast<int>(m.level) + 1);
  SpaceshipStore::calculateStrength(m);
}

void EnemyCreation::switchEnemyIndexPosition(std::vector<SpaceshipModel>& enemies, int first, int second) {
  if (first < 0 || second < 0 || first >= static_cast<int>(enemies.size()) ||
      second >= static_cast<int>(enemies.size())) {
    return;
  }
  std::swap(enemies[static_cast<std::size_t>(first)], enemies[static_cast<std::size_t>(second)]);
}

void EnemyCreation::applyPairingSwaps(std::vector<SpaceshipModel>& e) {
  auto t = [&](int i) { return e[static_cast<std::size_t>(i)].type; };
  auto swap = [&](int a, int b) { switchEnemyIndexPosition(e, a, b); };
  if (e.size() == 3) {
    if (t(1) != t(2)) {
      if (t(1) == t(0)) swap(0, 2);
      else if (t(2) == t(0)) swap(0, 1);
    }
  } else if (e.size() == 4) {
    // Looks for a partner for position 0, then for position 1. A, B, C, A becomes A, A, C, B. If
    // neither has one, only 2 and 3 can match, and they already stand together.
    if (t(0) != t(1)) {
      if (t(0) == t(2)) swap(1, 2);
      else if (t(0) == t(3)) swap(1, 3);
      else if (t(1) == t(2)) swap(0, 2);
      else if (t(1) == t(3)) swap(0, 3);
    }
  } else if (e.size() == 5) {
    if (t(0) != t(1)) {
      if (t(0) == t(2)) swap(1, 2);
      else if (t(0) == t(3)) swap(1, 3);
      else if (t(0) == t(4)) swap(1, 4);
      else if (t(1) == t(2)) swap(0, 2);
      else if (t(1) == t(3)) swap(0, 3);
      else if (t(1) == t(4)) swap(0, 4);
    }
    if (t(0) == t(1) && t(0) != t(2)) {
      if (t(0) == t(3)) swap(2, 3);
      else if (t(0) == t(4)) swap(2, 4);
    }
    // Types are read afresh, so this sees the swaps above. It builds a pair at 3 and 4 out of
    // position 2: A, A, A, A, B becomes A, A, B, A, A.
    if (t(3) != t(4)) {
      if (t(3) == t(2)) swap(2, 4);
      else if (t(4) == t(2)) swap(2, 3);
    }
  }
}

std::vector<int> EnemyCreation::getSlotPlacement(int enemyCount) {
  switch (enemyCount) {
    case 1: return {2};
    case 2: return {0, 1};
    case 3: return {2, 3, 4};
    case 4: return {0, 1, 3, 4};
    case 5: return {0, 1, 2, 3, 4};
    default: return {};
  }
}

void EnemyCreation::placeEnemies(BattleModel& battle, const std::vector<SpaceshipModel>& enemies) {
  const auto slots = getSlotPlacement(static_cast<int>(enemies.size()));
  // Summed in 64 bits and saturated, so large strengths cannot wrap. A fleet outside 1..5 gets no
  // slots, and the total is then 0.
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    setSlot(battle, slots[i], engine::saturatingCast<std::int8_t>(enemies[i].type), enemies[i].level);
    total += enemies[i].strength;
  }
  battle.totalStrength = engine::saturatingCast<std::uint32_t>(total);
}

std::optional<BattleModel> EnemyCreation::createBattle(std::uint32_t battleStrength) {
  BattleModel battle;
  // placeEnemies writes only the slots in use, so the others must already hold type -1.
  for (int slot = 0; slot < 5; ++slot) setSlot(battle, slot, -1, 0);
  auto enemies = createEnemies(battleStrength);
  if (enemies.empty()) return std::nullopt;
  applyPairingSwaps(enemies);
  placeEnemies(battle, enemies);
  return battle;
}

}  // namespace game
