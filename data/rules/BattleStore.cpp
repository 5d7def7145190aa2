/*
 * Creates, finds and updates enemy and unit battles in one battle table, where battleType tells
 * them apart. The meaning of attribute1 depends on that type: the map slot for an enemy battle,
 * the played count for a unit battle. Expiry is applied only when createEnemyBattlesWhenNeeded
 * runs, so the lookups can return a battle whose time is over until then. The battle contract does
 * not touch the table; it lives in the rules context and is replaced as a whole by
 * setupBattleContract.
 */
#include "data/rules/BattleStore.h"

#include <algorithm>
#include <string>

#include "data/DataContext.h"
#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/CampaignStore.h"
#include "data/rules/EnemyCreation.h"
#include "data/rules/RulesContext.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

SqlConnection* connection() { return Database::Instance().getSqLiteConnection(); }

// Clamps at 0 because a cast of -1 would give 4294967295. The lookup and the insert in
// getUnitBattle both use it, so a stored battle is found again.
std::uint32_t playedAttribute(const UnitModel& unit) {
  return static_cast<std::uint32_t>(std::max<int>(unit.PlayedCount, 0));
}

}  // namespace

// The views point at string literals, which live as long as the program. When adding a name, raise
// 47 here and in the header too; with fewer names than the size, the rest would be empty.
const std::array<std::string_view, 47>& BattleStore::getEnemyNames() {
  static const std::array<std::string_view, 47> names = {
      "Nova",      "Orbit",     "Comet",     "Pulsar",    "Quasar",    "Nebula",    "Vortex",    "Zenith",
      "Photon",    "Meteor",    "Solaris",   "Eclipse",   "Aurora",    "Stardust",  "Ion",       "Vector",
      "Halo",      "Apex",      "Cosmo",     "Drift",     "Ember",     "Flare",     "Glider",    "Horizon",
      "Jet",       "Kepler",    "Lumen",     "Magnet",    "Nimbus",    "Onyx",      "Prism",     "Quark",
      "Rocket",    "Satellite", "Tempest",   "Umbra",     "Vega",      "Warp",      "Xenon",     "Yonder",
      "Zephyr",    "Astro",     "Blaze",     "Cinder",    "Dynamo",    "Falcon",    "Gravity"};
  return names;
}

void BattleStore::createEnemyBattlesWhenNeeded() {
  auto* c = connection();
  if (!c) return;
  const std::uint32_t playerStrength = SpaceshipStore::getTotalStrengthFromPlayer();
  // Without any strength there is no measure for opponents. The return comes before the clean-up,
  // so ended battles stay in the table as well.
  if (playerStrength == 0) return;

  // Starts with every slot free and strikes out those that a running battle still holds.
  std::vector<int> freeSlots;
  for (int slot = 1; slot <= ENEMY_SLOT_COUNT; ++slot) freeSlots.push_back(slot);
  const std::uint64_t now = DataContext::clock().nowSeconds();
  for (const auto& battle : getEnemyBattles()) {
    // With now at 1000, a battle ending at 1006 keeps its slot and one ending at 1005 is deleted.
    // The sum is made in 64 bits, so it cannot wrap.
    if (battle.attribute3 > now + EXPIRY_MARGIN_SECONDS) {
      freeSlots.erase(std::remove(freeSlots.begin(), freeSlots.end(), static_cast<int>(battle.attribute1)),
                      freeSlots.end());
    } else {
      c->remove(battle);
    }
  }
  if (freeSlots.empty()) return;

  // All battles made in one pass share this end time and so run out together.
  const std::uint32_t endTime = engine::saturatingCast<std::uint32_t>(
      static_cast<std::uint64_t>(DataContext::clock().nowSeconds()) + ENEMY_BATTLE_DURATION_SECONDS);
  engine::Random& random = DataContext::gameplayRandom();
  const auto& names = getEnemyNames();
  for (int slot : freeSlots) {
    const float share = random.range(0.6f, 0.9f);
    // Opponents are made weaker than the player: at strength 1000, a share of 0.75 asks for a
    // fleet of 750.
    const auto target = engine::floorToInt<std::uint32_t>(share * static_cast<float>(playerStrength));
    auto battle = EnemyCreation::createBattle(target);
    // A slot for which no fleet could be made stays empty and is tried again on the next call.
    if (!battle) continue;
    battle->battleType = GameConstants::BATTLE_TYPE_ENEMY;
    // The integer range must exclude its upper bound, as index 47 would lie past the last name.
    battle->enemyName = std::string(names[static_cast<std::size_t>(random.range(0, static_cast<int>(names.size())))]);
    battle->attribute1 = static_cast<std::uint32_t>(slot);
    battle->attribute3 = endTime;
    // The slot decides between elixir and screws. Only the kind is chosen here;
    // CampaignStore::setupRewardForEnemyBattle works out the amount from it.
    const bool elixir = std::find(ELIXIR_SLOTS.begin(), ELIXIR_SLOTS.end(), slot) != ELIXIR_SLOTS.end();
    battle->reward1Type = elixir ? GameConstants::BATTLE_REWARD_TYPE_ELIXIR : GameConstants::BATTLE_REWARD_TYPE_SCREW;
    c->insert(*battle);
  }
}

std::vector<BattleModel> BattleStore::getEnemyBattles() {
  auto* c = connection();
  if (!c) return {};
  // The id as second key keeps the order fixed should two rows share a slot.
  return c->query<BattleModel>()
      .where("battleType", SqlValue(std::int64_t{GameConstants::BATTLE_TYPE_ENEMY}))
      .orderBy("attribute1")
      .orderBy("id")
      .toList();
}

std::optional<BattleModel> BattleStore::getEnemyBattle(int number) {
  auto* c = connection();
  if (!c) return std::nullopt;
  return c->query<BattleModel>()
      .where("battleType", SqlValue(std::int64_t{GameConstants::BATTLE_TYPE_ENEMY}))
      .where("attribute1", SqlValue(std::int64_t{number}))
      .orderBy("id")
      .first();
}

// Marks the win in the caller's model and in the table. The new end time replaces the old one, so
// the won battle holds its slot for a short while; with the expiry margin, a refill may take the
// slot from 25 seconds after the win.
void BattleStore::setEnemyBattleWon(BattleModel& battle) {
  auto* c = connection();
  if (!c) return;
  battle.attribute2 = 1;
  battle.attribute3 = engine::saturatingCast<std::uint32_t>(static_cast<std::uint64_t>(DataContext::clock().nowSeconds()) +
                                                            WON_BATTLE_DURATION_SECONDS);
  c->update(battle);
}

std::uint32_t BattleStore::getUnitBattleTargetStrength(const UnitModel& unit) {
  std::uint64_t target = 0;
  switch (UnitStore::ruleType(unit)) {
    case GameConstants::UNIT_TYPE_MINE: {
      // Mine 2 is raised to level 2, where the campaign table says 1. That level has strength 83,
      // so its first battle is made for 4 * 83 = 332.
      const int level = unit.ID == 2 ? 2 : CampaignStore::getRequiredCampaignLevelForMine(unit.ID);
      target = 4ull * CampaignStore::getCampaignLevelStrength(static_cast<std::uint16_t>(level));
      break;
    }
    case GameConstants::UNIT_TYPE_ELIXIR_GENERATOR:
    case GameConstants::UNIT_TYPE_BOSS:
      target = 2200;
      break;
    default:
      target = 900;
      break;
  }
  auto result = engine::saturatingCast<std::uint32_t>(target);
  // Once the unit has been played, its battles are 2.5 times as strong: 332 becomes 830, 900
  // becomes 2250 and 2200 becomes 5500.
  if (unit.PlayedCount > 0) result = engine::floorToInt<std::uint32_t>(static_cast<float>(result) * 2.5f);
  return result;
}

// Type, id and played count together identify the battle, so repeated requests return the same
// opponent until the played count changes; then a new battle is made at the strength for that
// count.
std::optional<BattleModel> BattleStore::getUnitBattle(const UnitModel& unit) {
  auto* c = connection();
  if (!c) return std::nullopt;
  auto existing = c->query<BattleModel>()
                      .where("battleType", SqlValue(std::int64_t{unit.UnitType}))
                      .where("battleNumber", SqlValue(std::int64_t{unit.ID}))
                      .where("attribute1", SqlValue(std::int64_t{playedAttribute(unit)}))
                      .orderBy("id")
                      .first();
  if (existing) return existing;
  auto battle = EnemyCreation::createBattle(getUnitBattleTargetStrength(unit));
  if (!battle) return std::nullopt;
  battle->battleType = unit.UnitType;
  battle->battleNumber = unit.ID;
  battle->attribute1 = playedAttribute(unit);
  // A battle that could not be stored is not handed out, since the next request would not find it
  // and would make a different one.
  if (!c->insert(*battle)) return std::nullopt;
  return battle;
}

// Spreads the reward array over the model's numbered fields, index 0 to reward1 up to index 4 to
// reward5.
void BattleStore::setupBattleContract(const BattleContractRecord& r) {
  BattleContractModel m;
  m.userID = r.userID;
  m.totalBattleCount = r.totalBattleCount;
  m.currentBattleCount = r.currentBattleCount;
  m.endtime = r.endtime;
  m.reward1Type = r.rewards[0].type;
  m.reward1Min = r.rewards[0].min;
  m.reward1Max = r.rewards[0].max;
  m.reward2Type = r.rewards[1].type;
  m.reward2Min = r.rewards[1].min;
  m.reward2Max = r.rewards[1].max;
  m.reward3Type = r.rewards[2].type;
  m.reward3Min = r.rewards[2].min;
  m.reward3Max = r.rewards[2].max;
  m.reward4Type = r.rewards[3].type;
  m.reward4Min = r.rewards[3].min;
  m.reward4Max = r.rewards[3].max;
  m.reward5Type = r.rewards[4].type;
  m.reward5Min = r.rewards[4].min;
  m.reward5Max = r.rewards[4].max;
  RulesContext::current().battleContractModel = m;
}

// Points at the contract inside the rules context, not at a copy, so later changes such as a
// cleared end time show through it.
const BattleContractModel* BattleStore::getBattleContract() {
  auto& contract = RulesContext::current().battleContractModel;
  return contract ? &*contract : nullptr;
}

void BattleStore::setBattleContractRewardsFetched() {
  auto& contract = RulesContext::current().battleContractModel;
  if (!contract) {
    engine::Log::warning("Contract rewards marked fetched without a contract; ignored");
    return;
  }
  // An end time of 0 is the mark for fetched rewards. The contract itself stays, so its battle
  // counts can still be read.
  contract->endtime = 0;
}

int BattleStore::getMaxBattleContractCount() {
  const auto& contract = RulesContext::current().battleContractModel;
  if (!contract) return 3;
  const int n = contract->totalBattleCount;
  // The total of battles sets the step: 8 gives 3, 9 to 24 give 4, and 25 or more give 5.
  return n < 9 ? 3 : n < 25 ? 4 : 5;
}

}  // namespace game
