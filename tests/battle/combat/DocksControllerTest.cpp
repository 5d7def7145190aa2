/*
 * Checks where the ten battle docks lie, which dock an enemy is given, which target is picked and
 * which ship may attack. The layout tests call a static calculation and need no arena; the others
 * work on the arena of a BattleHarness, which builds its docks on first use. A player's ship must
 * be in the store before the arena can create it, while an enemy brings its own model. The attack
 * tests report ships as ready and then follow the one lock and the queue behind it, and game time
 * moves only when the harness steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/arena/Dock.h"
#include "battle/arena/DocksController.h"
#include "battle/combatant/Spaceship.h"

namespace game::testing {
namespace {

TEST(DocksLayout, FullHdScreenPlacesTheTenDocks) {
  const auto layout = DocksController::computeLayout(1920.0f, 1080.0f);
  EXPECT_FLOAT_EQ(layout.contentSize.x, 222.0f);
  EXPECT_FLOAT_EQ(layout.contentSize.y, 207.0f);
  const std::vector<engine::Vec2> expected{{-749.0f, 216.5f}, {-749.0f, -256.5f}, {-539.7f, -20.0f},
                                           {-286.0f, 133.7f}, {-286.0f, -173.7f}};
  // Docks 5 to 9 mirror docks 0 to 4 across the vertical middle, so five positions are enough:
  // dock 7 is dock 2 with its x turned to +539.7.
  for (int k = 0; k < 10; ++k) {
    engine::Vec2 e = expected[static_cast<std::size_t>(k % 5)];
    if (k >= 5) e.x = -e.x;
    EXPECT_NEAR(layout.positions[static_cast<std::size_t>(k)].x, e.x, 0.01f) << k;
    EXPECT_NEAR(layout.positions[static_cast<std::size_t>(k)].y, e.y, 0.01f) << k;
  }
}

TEST(DocksLayout, ScalesWithTheScreenHeight) {
  // Every dock keeps inside the screen and off the middle strip at both sizes.
  for (auto [w, h] : {std::pair{2340.0f, 1080.0f}, std::pair{2960.0f, 1440.0f}, std::pair{1280.0f, 720.0f}}) {
    const auto layout = DocksController::computeLayout(w, h);
    const float r = h / 1080.0f;
    for (int k = 0; k < 10; ++k) {
      // Positions are centres measured from the middle of the screen. Half the dock's size is
      // therefore added before comparing with the screen edge, while the strip test looks at the
      // centre alone: at 720 high it must be more than 225 * 720 / 1080 = 150 away.
      const engine::Vec2 p = layout.positions[static_cast<std::size_t>(k)];
      EXPECT_LT(std::abs(p.x) + layout.contentSize.x / 2.0f, w / 2.0f) << w << " dock " << k;
      EXPECT_GT(std::abs(p.x), 225.0f * r) << w << " dock " << k;
      EXPECT_LT(std::abs(p.y) + layout.contentSize.y / 2.0f, h / 2.0f) << w << " dock " << k;
    }
  }
}

class DocksControllerTest : public BattleTest {
 protected:
  // Player ships on docks 3 and 4 against one sturdy enemy.
  std::pair<Spaceship*, Spaceship*> twoPlayersAgainstOne() {
    // The records go into the store first, because the arena looks up a dock's ship there when it
    // creates it.
    BattleHarness::dockShip(1, 0, 3);
    BattleHarness::dockShip(2, 0, 4);
    Spaceship* first = harness.playerShip(3);
    Spaceship* second = harness.playerShip(4);
    harness.enemyShip(0, BattleHarness::enemyModel(0, 100000, 10));
    return {first, second};
  }
};

TEST_F(DocksControllerTest, EnemyWhoseSlotDockIsTakenGoesToTheFirstFreeDock) {
  const SpaceshipModel model = BattleHarness::enemyModel(0, 100, 10);
  // Slots 2, 2, 0, 2: the second slot 2 finds dock 7 taken and takes 5 (the first free), ...
  std::vector<int> docks;
  // The ships stay docked, so the side fills up. Slot 0 finds dock 5 taken and gets 6, the third
  // slot 2 gets 8, and the first slot 4 gets its own dock 9. The last one finds no free dock, gets
  // no ship and is noted as -1.
  for (int slot : {2, 2, 0, 2, 4, 4}) {
    Spaceship* ship = harness.enemyShip(slot, model);
    docks.push_back(ship ? ship->dock->number : -1);
  }
  EXPECT_EQ(docks, (std::vector<int>{7, 5, 6, 8, 9, -1}));
}

TEST_F(DocksControllerTest, MissingModelOrDockGivesNoShip) {
  EXPECT_EQ(harness.arena().createBattleEnemy(0, std::nullopt, {}), nullptr);
  // Dock 5 is the first on the enemy side and -1 is no dock at all; neither yields a player ship.
  EXPECT_EQ(harness.arena().createSpaceship(5), nullptr);
  EXPECT_EQ(harness.arena().createSpaceship(-1), nullptr);
}

struct TargetCase {
  std::vector<std::uint32_t> remainingHealth;  // of enemies 0..n-1, full health 100 each
  std::set<int> allowed;                       // enemy indexes a player may target
};

TEST(DocksTargets, PreferShipsBelowATenthOfTheirHealth) {
  // The limit is strict: 9 of 100 is below a tenth and draws all the fire, while exactly 10 is
  // not, so the whole side stays open. With two weak ships the choice is between those two, and a
  // lone healthy ship is still a target.
  const std::vector<TargetCase> cases{
      {{9, 100, 100, 100}, {0}},
      {{10, 100, 100, 100}, {0, 1, 2, 3}},
      {{100, 5, 100, 2}, {1, 3}},
      {{100}, {0}},
  };
  for (const TargetCase& c : cases) {
    BattleHarness h;
    std::map<const Dock*, int> index;
    for (std::size_t i = 0; i < c.remainingHealth.size(); ++i) {
      Spaceship* ship = h.enemyShip(static_cast<int>(i), BattleHarness::enemyModel(0, 100, 10));
      ASSERT_NE(ship, nullptr);
      ship->setReadyForBattle(true);
      // The enemy model has a defense of 0, so the damage arrives in full: for 9 left, the hit is
      // 100 - 9 = 91.
      ship->handleIncomingAttack(100 - c.remainingHealth[i], {}, 0);
      index[ship->dock.get()] = static_cast<int>(i);
    }
    std::set<int> chosen;
    // The sets must match exactly, so an allowed target that is never drawn fails the test too.
    // With four equally likely targets, the chance of missing one in 200 draws is below 10^-24.
    for (int draw = 0; draw < 200; ++draw) {
      Dock* dock = h.arena().getRandomOpposite(true);
      ASSERT_NE(dock, nullptr);
      chosen.insert(index[dock]);
    }
    EXPECT_EQ(chosen, c.allowed);
    h.shutdown();
  }
}

TEST_F(DocksControllerTest, NoTargetOnAnEmptySide) {
  EXPECT_EQ(harness.arena().getRandomOpposite(true), nullptr);
  EXPECT_EQ(harness.arena().getRandomOpposite(false), nullptr);
}

TEST_F(DocksControllerTest, OneShipAttacksAtATimeInArrivalOrder) {
  auto [first, second] = twoPlayersAgainstOne();
  DocksController& docks = harness.arena();
  docks.spaceshipReadyToAttack(*first);
  docks.spaceshipReadyToAttack(*second);
  EXPECT_TRUE(first->isAttacking());
  EXPECT_FALSE(second->isAttacking());
  // The first ship took the free lock at once and never queued, so just the second is waiting.
  EXPECT_EQ(docks.queueLength(), 1u);
  // Out 0.3 s, shots, home 0.5 s, then the lock waits 0.15 s more.
  harness.stepSeconds(0.6);
  EXPECT_FALSE(second->isAttacking());
  ASSERT_TRUE(harness.stepUntil([&] { return !first->isAttacking(); }, 5.0));
  // The lock passed straight on to the waiting ship.
  EXPECT_TRUE(second->isAttacking());
  EXPECT_EQ(docks.queueLength(), 0u);
}

TEST_F(DocksControllerTest, AShipReadyDuringAKillAnimationWaitsForItsEnd) {
  BattleHarness::dockShip(1, 0, 3);
  Spaceship* attacker = harness.playerShip(3);
  harness.enemyShip(0, BattleHarness::enemyModel(0, 100000, 10));
  DocksController& docks = harness.arena();
  docks.enableWaitForAttacking();
  docks.spaceshipReadyToAttack(*attacker);
  EXPECT_FALSE(attacker->isAttacking());
  // The ship that reported during the wait was remembered, and lifting the wait starts it within
  // this very call; no frame is stepped in between.
  docks.disableWaitForAttacking();
  EXPECT_TRUE(attacker->isAttacking());
}

TEST_F(DocksControllerTest, ResetEmptiesTheQueueAndFreesTheLock) {
  auto [a, b] = twoPlayersAgainstOne();
  DocksController& docks = harness.arena();
  // Before the reset one ship holds the lock, one is queued and the wait for a kill is on, so each
  // of the three checks below has something to clear.
  docks.spaceshipReadyToAttack(*a);
  docks.spaceshipReadyToAttack(*b);
  docks.enableWaitForAttacking();
  docks.resetAttackingEnvironment();
  EXPECT_EQ(docks.queueLength(), 0u);
  EXPECT_TRUE(docks.isAttackAllowed());
  EXPECT_FALSE(docks.isWaitingForKill());
}

}  // namespace
}  // namespace game::testing
