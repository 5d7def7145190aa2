/*
 * Checks how an enemy fleet is built for a target strength, first step by step and then as a
 * whole. The number of enemies follows from the docked fleet and the target, and each enemy's
 * share of the target limits which templates may be drawn. Weaker enemies are then levelled up
 * until the target is reached, equal types are moved side by side, and the fleet is written into
 * the five battle slots. The draws depend on the seed of the gameplay random generator, so tests
 * on random results either fix it or repeat over many seeds. Templates must be stored and a
 * spaceship docked before a battle can be created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "RulesTestData.h"
#include "data/User.h"
#include "data/rules/EnemyCreation.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::makeTemplate;
using testing::storeShip;

// Lists the types in slot order, so an index in the result is the slot number.
std::vector<std::int8_t> slotTypes(const BattleModel& b) {
  return {b.spaceship0Type, b.spaceship1Type, b.spaceship2Type, b.spaceship3Type, b.spaceship4Type};
}

std::set<int> emptySlots(const BattleModel& b) {
  std::set<int> out;
  const auto types = slotTypes(b);
  for (int i = 0; i < 5; ++i) {
    // A negative type marks an empty slot; type 0 is a real spaceship.
    if (types[static_cast<std::size_t>(i)] < 0) out.insert(i);
  }
  return out;
}

class EnemyCreationTest : public testing::DataContextTest {
 protected:
  // Level-1 strengths 23, 33, 60, 120 and 268.
  void storeTemplates() {
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(0, 50, 10));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 60, 20));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 40));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(3, 200, 80));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 400, 200));
  }
  // Docks `count` spaceships of a type that has a template.
  void dock(int count, std::uint8_t type = 0) {
    // Ids start at 100 and slots at 0, so more than one spaceship can be docked without sharing
    // either.
    for (int i = 0; i < count; ++i) storeShip(static_cast<std::uint32_t>(100 + i), type, static_cast<std::int8_t>(i));
  }
};

TEST(EnemyCount, FollowsTheDockedFleetAndTheTarget) {
  struct Case {
    int docked;
    std::uint32_t target;
    int enemies;
  };
  // The target alone asks for 1 enemy up to 200, 2 up to 420, 3 up to 1200, 4 up to 2600 and 5
  // above. A larger docked fleet raises that number, 5 is the cap, and no docked spaceship gives
  // 0. So 3 docked with target 300 gives 3, not 2.
  const Case cases[] = {{0, 5000, 0}, {1, 200, 1},  {1, 201, 2},  {1, 420, 2},  {1, 421, 3}, {1, 1200, 3},
                        {1, 1201, 4}, {1, 2600, 4}, {1, 2601, 5}, {3, 300, 3},  {2, 300, 2}, {2, 421, 3},
                        {4, 2600, 4}, {4, 2601, 5}, {5, 10, 5},   {9, 10, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(EnemyCreation::getEnemyCount(c.docked, c.target), c.enemies) << c.docked << " docked, " << c.target;
  }
}

TEST(EnemyCandidates, AreTheTemplatesWeakEnoughForTheShare) {
  auto withStrengths = [](std::vector<std::uint32_t> strengths) {
    std::vector<SpaceshipTemplateModel> templates;
    for (auto s : strengths) {
      SpaceshipTemplateModel t;
      t.strength = s;
      templates.push_back(t);
    }
    return templates;
  };
  // A third of 500 is 166.67, so strength 166 fits and 167 does not. The result holds positions in
  // the template list, not spaceship types.
  EXPECT_EQ(EnemyCreation::createEnemyList(withStrengths({50, 100, 300, 166, 167}), 500, 3),
            (std::vector<int>{0, 1, 3}));
  // None fits a third; a half does.
  EXPECT_EQ(EnemyCreation::createEnemyList(withStrengths({300, 200, 600}), 500, 3), (std::vector<int>{1}));
  // None fits even the whole target: the weakest, the first on a tie.
  EXPECT_EQ(EnemyCreation::createEnemyList(withStrengths({200, 150, 150}), 100, 2), (std::vector<int>{1}));
  EXPECT_TRUE(EnemyCreation::createEnemyList({}, 100, 2).empty());
}

TEST(EnemyPairing, EnemiesOfOneTypeStandSideBySide) {
  struct Case {
    std::vector<int> before;
    std::vector<int> after;
  };
  const int A = 1, B = 2, C = 3;
  // Where a pair ends up depends on the fleet size, as the position decides the slot: the last two
  // places for three enemies, the first two for four, and either end for five. Swapping can also
  // move the single ones: A, B, C, B becomes B, B, C, A.
  const Case cases[] = {
      {{A}, {A}},
      {{A, B}, {A, B}},
      {{A, A, B}, {B, A, A}},
      {{A, B, A}, {B, A, A}},
      {{B, A, A}, {B, A, A}},
      {{A, B, C}, {A, B, C}},
      {{A, B, A, B}, {A, A, B, B}},
      {{A, B, B, A}, {A, A, B, B}},
      {{A, B, B, C}, {B, B, A, C}},
      {{A, B, C, B}, {B, B, C, A}},
      {{A, A, B, C}, {A, A, B, C}},
      {{A, B, A, B, C}, {A, A, C, B, B}},
      {{A, A, B, A, C}, {A, A, A, B, C}},
      {{A, A, B, C, B}, {A, A, C, B, B}},
      {{A, B, C, A, B}, {A, A, C, B, B}},
  };
  for (const auto& c : cases) {
    std::vector<SpaceshipModel> fleet;
    for (int t : c.before) {
      SpaceshipModel m;
      m.type = t;
      fleet.push_back(m);
    }
    EnemyCreation::applyPairingSwaps(fleet);
    std::vector<int> types;
    for (const auto& m : fleet) types.push_back(m.type);
    // Only types are compared, so the order of two spaceships of the same type is left open.
    EXPECT_EQ(types, c.after) << ::testing::PrintToString(c.before);
  }
}

TEST(EnemyPlacement, FleetSizesUseTheirSlots) {
  struct Case {
    int count;
    std::set<int> empty;
  };
  // A lone enemy takes the middle slot 2, two take 0 and 1, three take 2 to 4, and four leave the
  // middle free.
  const Case cases[] = {{1, {0, 1, 3, 4}}, {2, {2, 3, 4}}, {3, {0, 1}}, {4, {2}}, {5, {}}};
  for (const auto& c : cases) {
    BattleModel battle;
    // All slots are emptied first, so whatever is filled afterwards was filled by placeEnemies.
    battle.spaceship0Type = battle.spaceship1Type = battle.spaceship2Type = battle.spaceship3Type =
        battle.spaceship4Type = -1;
    std::vector<SpaceshipModel> fleet(static_cast<std::size_t>(c.count));
    for (auto& m : fleet) {
      m.type = 6;
      m.level = 3;
      m.strength = 10;
    }
    EnemyCreation::placeEnemies(battle, fleet);
    EXPECT_EQ(emptySlots(battle), c.empty) << c.count;
    EXPECT_EQ(battle.totalStrength, 10u * static_cast<std::uint32_t>(c.count));
  }
}

TEST_F(EnemyCreationTest, NoDockedSpaceshipMeansNoBattle) {
  storeTemplates();
  // A stored but undocked spaceship does not count, so the enemy count is 0 even though templates
  // exist.
  storeShip(1, 0, -1);
  EXPECT_FALSE(EnemyCreation::createBattle(500));
  EXPECT_TRUE(EnemyCreation::createEnemies(500).empty());
}

TEST_F(EnemyCreationTest, AnEmptyTemplateTableMeansNoBattle) {
  storeTemplates();
  dock(1);
  // The templates go only after docking, so the docked spaceship is still there and the empty
  // table alone prevents the battle.
  SpaceshipStore::removeAllSpaceshipTemplates();
  engine::LogCapture log;
  EXPECT_FALSE(EnemyCreation::createBattle(500));
  EXPECT_TRUE(log.contains("No spaceship templates"));
}

TEST_F(EnemyCreationTest, TheFleetReachesItsTargetAndTheSlotsRebuildIt) {
  storeTemplates();
  dock(2);
  // The values 421, 1201 and 2601 are the first ones that ask for 3, 4 and 5 enemies.
  for (std::uint32_t target : {0u, 1u, 100u, 421u, 500u, 1201u, 2601u, 10000u, 250000u}) {
    const auto battle = EnemyCreation::createBattle(target);
    ASSERT_TRUE(battle) << target;
    EXPECT_GE(battle->totalStrength, target);
    // The strength is worked out again from the battle's slots, so a fleet whose slots lose
    // something would show a different total here.
    EXPECT_EQ(SpaceshipStore::getTotalStrengthFromBattle(&*battle), battle->totalStrength) << target;
    // The type, number, name and reward stay at their blank values; createBattle only supplies the
    // fleet.
    EXPECT_EQ(battle->battleType, 0);
    EXPECT_EQ(battle->battleNumber, 0);
    EXPECT_TRUE(battle->enemyName.empty());
    EXPECT_EQ(battle->reward1Type, 0);
    // Below the weakest template's share fewer enemies fit; above it the count holds.
    if (target >= 100) {
      EXPECT_EQ(5 - static_cast<int>(emptySlots(*battle).size()), EnemyCreation::getEnemyCount(2, target)) << target;
    }
  }
}

TEST_F(EnemyCreationTest, FleetSizesLeaveTheirSlotsEmpty) {
  storeTemplates();
  dock(1);
  struct Case {
    std::uint32_t target;
    std::set<int> empty;
  };
  // With one spaceship docked the target decides the size, so these five targets give fleets of
  // one to five enemies.
  const Case cases[] = {{150, {0, 1, 3, 4}}, {300, {2, 3, 4}}, {1000, {0, 1}}, {2000, {2}}, {5000, {}}};
  for (const auto& c : cases) {
    const auto battle = EnemyCreation::createBattle(c.target);
    ASSERT_TRUE(battle);
    EXPECT_EQ(emptySlots(*battle), c.empty) << c.target;
  }
}

TEST_F(EnemyCreationTest, ALoneEnemyIsLevelledJustUntilItReachesTheTarget) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 40));
  dock(1, 2);
  const auto fleet = EnemyCreation::createEnemies(150);
  ASSERT_EQ(fleet.size(), 1u);
  EXPECT_GT(fleet[0].level, 1);
  EXPECT_GE(fleet[0].strength, 150u);
  // One level lower has to miss the target, which shows that levelling stopped at the first level
  // that was enough.
  const auto previous = SpaceshipStore::createBattleSpaceship(0, 2, fleet[0].level - 1);
  EXPECT_LT(previous->strength, 150u);
}

TEST_F(EnemyCreationTest, ATargetBelowEveryTemplateGivesTheWeakestAtLevelOne) {
  // The stronger template is stored first, so picking simply the first one would fail.
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(3, 200, 80));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 60, 20));
  dock(1, 3);
  const auto battle = EnemyCreation::createBattle(0);
  ASSERT_TRUE(battle);
  // A lone enemy stands in slot 2. Its level-1 strength of 33 already exceeds the target 0, so it
  // is not levelled.
  EXPECT_EQ(battle->spaceship2Type, 1);
  EXPECT_EQ(battle->spaceship2Level, 1);
  EXPECT_EQ(battle->totalStrength, 33u);
}

TEST_F(EnemyCreationTest, TwoLoneEnemiesInARowDifferInType) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 50, 10));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(7, 60, 20));
  dock(1, 4);
  for (int i = 0; i < 20; ++i) {
    // Has to be set again on each pass, because creating the fleet records type 7 as the last one.
    // The repeats rule out that 7 was drawn by luck.
    User::setLastSingleCampaignEnemyType(4);
    const auto fleet = EnemyCreation::createEnemies(100);
    ASSERT_EQ(fleet.size(), 1u);
    EXPECT_EQ(fleet[0].type, 7);
    EXPECT_EQ(User::getLastSingleCampaignEnemyType(), 7);
  }
}

TEST_F(EnemyCreationTest, TheOnlyCandidateIsDrawnEvenIfItWasTheLastType) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 50, 10));
  // Far too strong for a target of 100, which leaves type 4 as the only candidate despite being
  // the last type.
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(7, 4000, 2000));
  dock(1, 4);
  User::setLastSingleCampaignEnemyType(4);
  const auto fleet = EnemyCreation::createEnemies(100);
  ASSERT_EQ(fleet.size(), 1u);
  EXPECT_EQ(fleet[0].type, 4);
}

TEST_F(EnemyCreationTest, CandidatesAllOfTheLastTypeAreStillDrawn) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 50, 10));
  // Both templates have type 4, so drawing again until the type differs would never end.
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 60, 20));
  dock(1, 4);
  User::setLastSingleCampaignEnemyType(4);
  const auto fleet = EnemyCreation::createEnemies(100);
  ASSERT_EQ(fleet.size(), 1u);
  EXPECT_EQ(fleet[0].type, 4);
}

TEST_F(EnemyCreationTest, ThreeEnemiesOfWhichTwoShareATypeEndInSlotsThreeAndFour) {
  storeTemplates();
  dock(2);
  int pairs = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    context.gameplay.seed(seed);
    // A target of 500 asks for three enemies, which stand in slots 2, 3 and 4.
    const auto battle = EnemyCreation::createBattle(500);
    ASSERT_TRUE(battle);
    EXPECT_EQ(emptySlots(*battle), (std::set<int>{0, 1}));
    const auto t = slotTypes(*battle);
    if (t[2] == t[3] || t[2] == t[4] || t[3] == t[4]) {
      ++pairs;
      EXPECT_EQ(t[3], t[4]) << "seed " << seed;
    }
  }
  // Makes sure that at least one seed produced a pair; otherwise the check above would never have
  // run.
  EXPECT_GT(pairs, 0);
}

TEST_F(EnemyCreationTest, TypesAreDrawnAmongTheTemplatesWeakEnough) {
  storeTemplates();
  dock(2);
  // Two enemies for 300: only templates of strength up to 150 (types 0 to 3).
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    context.gameplay.seed(seed);
    const auto battle = EnemyCreation::createBattle(300);
    ASSERT_TRUE(battle);
    for (int type : slotTypes(*battle)) {
      if (type >= 0) drawn.insert(type);
    }
  }
  // Equality checks both directions: type 4 with strength 268 is never drawn, and each of the four
  // weaker types turns up within the 30 seeds.
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(EnemyCreationTest, TheSameSeedGivesTheSameBattle) {
  storeTemplates();
  dock(3);
  context.gameplay.seed(99);
  const auto first = EnemyCreation::createBattle(3000);
  // The first battle used up random numbers, so the generator must be seeded again to repeat the
  // draws.
  context.gameplay.seed(99);
  const auto second = EnemyCreation::createBattle(3000);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(slotTypes(*first), slotTypes(*second));
  EXPECT_EQ(first->spaceship0Level, second->spaceship0Level);
  EXPECT_EQ(first->spaceship4Level, second->spaceship4Level);
  EXPECT_EQ(first->totalStrength, second->totalStrength);
}

TEST_F(EnemyCreationTest, TheWeakerEnemiesAreLevelledWhileTheStrongestWaits) {
  // One type only (level-1 strength 460), strong enough that every level raises the strength.
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(5, 1000, 200));
  dock(3, 5);
  for (std::uint32_t target : {2000u, 5000u, 20000u}) {
    // Target 2000 with three docked gives four enemies of 460 each, 1840 together, so at least one
    // level-up is needed.
    const auto fleet = EnemyCreation::createEnemies(target);
    ASSERT_GE(fleet.size(), 2u) << target;
    int lowest = fleet[0].level, highest = fleet[0].level;
    std::int64_t sum = 0;
    for (const auto& ship : fleet) {
      lowest = std::min<int>(lowest, ship.level);
      highest = std::max<int>(highest, ship.level);
      sum += ship.strength;
    }
    // Levelling one ship ahead of the others would leave them further apart.
    EXPECT_LE(highest - lowest, 1) << target;
    EXPECT_GE(sum, target);
    // The last level-up went to a ship now at the highest level; without it
    // the fleet had not yet passed the target.
    ASSERT_GT(highest, 1);
    // Computed in signed 64 bits, so the difference of two unsigned strengths cannot wrap.
    const std::int64_t gain = std::int64_t{SpaceshipStore::createBattleSpaceship(0, 5, highest)->strength} -
                              SpaceshipStore::createBattleSpaceship(0, 5, highest - 1)->strength;
    EXPECT_LE(sum - gain, target) << target;
  }
}

TEST_F(EnemyCreationTest, ATypeSentTwiceStillRebuildsToTheBattleStrength) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 50, 10));
  // Same type, different strength. A battle slot names a type and level but no template, so
  // creating the fleet and rebuilding it must agree on which template type 4 means.
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 200, 80));
  dock(1, 4);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    context.gameplay.seed(seed);
    const auto battle = EnemyCreation::createBattle(200);
    ASSERT_TRUE(battle);
    EXPECT_EQ(SpaceshipStore::getTotalStrengthFromBattle(&*battle), battle->totalStrength) << "seed " << seed;
  }
}

TEST_F(EnemyCreationTest, LevellingUpGrowsByOneLevel) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 40, 10));
  auto ship = *SpaceshipStore::createBattleSpaceship(0, 2, 1);
  EnemyCreation::levelEnemyUp(ship);
  // Levelling in place must match a spaceship built directly at level 2, because a battle's
  // strength is later rebuilt from type and level alone.
  const auto reference = *SpaceshipStore::createBattleSpaceship(0, 2, 2);
  EXPECT_EQ(ship.level, 2);
  EXPECT_EQ(ship.health, reference.health);
  EXPECT_EQ(ship.defense, reference.defense);
  EXPECT_EQ(ship.strength, reference.strength);
}

}  // namespace
}  // namespace game
