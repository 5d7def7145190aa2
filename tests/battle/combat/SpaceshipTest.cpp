/*
 * Checks what a ship does in battle: the values it takes from its model, how its damage is split
 * over the mounts, how defense lowers a hit, and what hits do to health, bar and flash. The
 * harness supplies the ships, either docked by type on the player's side or built from an enemy
 * model. Most tests then make the ship ready and call handleIncomingAttack directly, so no second
 * ship has to fire. Checks placed before the first step see what happens inside the call itself,
 * and those after it see what the stepped frames add. The last test needs no battle and calls a
 * static function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/arena/Dock.h"
#include "battle/combatant/HealthBar.h"
#include "battle/combatant/HitAnimation.h"
#include "battle/combatant/Part.h"
#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleController.h"
#include "battle/weapons/Weapon.h"
#include "data/PartModel.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace game::testing {
namespace {

class SpaceshipTest : public BattleTest {};

TEST_F(SpaceshipTest, TakesItsValuesFromTheDockedModel) {
  // The four values are stored for type 2; health 777, damage 300 and speed 12 are read back
  // below. The ship is then docked as type 2 in dock 3, and playerShip finds it by that dock
  // number.
  harness.storeTemplate(2, {777, 300, 0, 12});
  BattleHarness::dockShip(1, 2, 3);
  Spaceship* ship = harness.playerShip(3);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->health, 777u);
  EXPECT_EQ(ship->damage, 300u);
  EXPECT_EQ(ship->getSpeed(), 12u);
  ASSERT_EQ(ship->weapons().size(), 3u);
  // 300 over three mounts; each mount knows its index.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ship->weapons()[i]->damage, 100u);
    EXPECT_EQ(ship->weapons()[i]->weaponNumber, static_cast<int>(i));
  }
  ASSERT_NE(ship->healthBar(), nullptr);
  EXPECT_FALSE(ship->body->transform().mirrored());
  auto* outline = ship->body->getComponent<engine::PolygonCollider2D>();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isTrigger());
}

TEST_F(SpaceshipTest, EnemyFacesLeftWithAReadableBar) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(1, 100, 10));
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->body->transform().mirrored());
  HealthBar* bar = ship->healthBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject().transform().mirrored());
  // Mirrored twice: the number reads normally.
  const engine::Text* text = bar->healthText.get();
  ASSERT_NE(text, nullptr);
  // The flips of body and bar multiply to a positive horizontal term, so the glyphs are not
  // mirrored on screen.
  EXPECT_GT(text->gameObject().transform().worldMatrix().a, 0.0f);
}

TEST_F(SpaceshipTest, ThreeMountsShareDamageRoundedDown) {
  // Each pair is total damage and damage per shot. 301 / 3 gives 100 and drops the remainder, and
  // a total of 2 leaves every mount with shots worth 0.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{{100, 33}, {2, 0}, {3, 1}, {301, 100}};
  for (auto [damage, perShot] : cases) {
    Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(2, 100, damage));
    ASSERT_NE(ship, nullptr);
    for (const auto& w : ship->weapons()) EXPECT_EQ(w->damage, perShot) << damage;
    // The next case uses slot 0 again, so the old ship is destroyed and a frame stepped to
    // complete its removal first.
    ship->gameObject().destroy();
    harness.stepFrames(1);
  }
}

// One hit on one hull. The share kept off is defense / reductionStart, and the rest of the shot,
// rounded down, is dealt.
struct DefenseCase {
  std::uint32_t defense;
  std::uint16_t reductionStart;
  std::uint32_t shot;
  std::uint32_t dealt;
};

TEST_F(SpaceshipTest, DefenseReducesEachHit) {
  // Traced for the first row: 25 / 100 keeps off a quarter, 33 * 0.75 = 24.75, and 24 is dealt. In
  // the 0.99 row single precision leaves slightly less than 0.01, so 1000 gives 9 and not 10.
  const std::vector<DefenseCase> cases{
      {25, 100, 33, 24},    // factor 0.25
      {199, 200, 33, 0},    // factor 0.995: no damage
      {0, 0, 33, 33},       // zero denominator: no defense bonus
      {99, 100, 1000, 9},   // factor 0.99 is still below the cut-off (single precision)
      {50, 100, 1, 0},      // half of one rounds down
  };
  for (const DefenseCase& c : cases) {
    // 10000 health is far more than any shot here, so the loss is never cut short by the ship
    // dying.
    Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 10000, 10, 10, c.defense, c.reductionStart));
    ASSERT_NE(ship, nullptr);
    ship->setReadyForBattle(true);
    // Asking for the damage must not apply it: the health check after the real hit expects the
    // loss exactly once.
    EXPECT_EQ(ship->damageDealtBy(c.shot), c.dealt) << c.defense << "/" << c.reductionStart;
    ship->handleIncomingAttack(c.shot, {}, 0);
    EXPECT_EQ(ship->health, 10000u - c.dealt) << c.defense << "/" << c.reductionStart;
    ship->gameObject().destroy();
    harness.stepFrames(1);
  }
}

TEST_F(SpaceshipTest, AHitToZeroKillsWithoutAFlashAndAnnouncesTheKillTwice) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 100, 10));
  ship->setReadyForBattle(true);
  std::vector<std::string> events;
  // The events belong to the class and not to one ship, so a subscriber hears of any ship. With a
  // single ship in the scene no filter is needed.
  auto before = Spaceship::eventOnBeforeKilled().subscribe([&](Spaceship*) { events.push_back("before"); });
  auto killed = Spaceship::eventOnKilled().subscribe([&](Spaceship*) { events.push_back("killed"); });
  auto* hit = ship->gameObject().getComponent<HitAnimation>();
  ship->handleIncomingAttack(100, {}, 0);
  EXPECT_TRUE(ship->isKilled());
  // No frame has been stepped yet, so the first announcement is raised inside the hit. The second
  // one comes only after the dying phase.
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  EXPECT_FALSE(hit->isFlashing());
  // Hits on a ship at zero health change nothing.
  ship->handleIncomingAttack(50, {}, 0);
  EXPECT_EQ(ship->health, 0u);
  // The bar outlives the ship's last hit for a moment: it is still there after 0.2 s and gone
  // after 0.4 s, while the kill itself has not been announced yet.
  harness.stepSeconds(0.2);
  EXPECT_NE(ship->healthBar(), nullptr);
  harness.stepSeconds(0.2);
  EXPECT_EQ(ship->healthBar(), nullptr);
  EXPECT_EQ(hit->flashCount(), 0);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  // The ship is destroyed during the next step, which leaves the raw pointer dangling. The handle
  // turns false instead, so only the handle may be used from here on.
  const auto handle = ship->handle<Spaceship>();
  harness.stepSeconds(0.4);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "killed"}));
  // The ship has left its dock and the scene.
  EXPECT_FALSE(handle);
}

TEST_F(SpaceshipTest, AShipWithoutHealthLeavesTheFightWhenItStarts) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 0, 10));
  int before = 0;
  auto sub = Spaceship::eventOnBeforeKilled().subscribe([&](Spaceship*) { ++before; });
  // With health 0 the check runs inside this call: the ship is announced as dying once and does
  // not become ready.
  ship->setReadyForBattle(true);
  EXPECT_EQ(before, 1);
  EXPECT_FALSE(ship->isReadyForBattle());
}

TEST_F(SpaceshipTest, PartsSitOnTheirSlotsAndOnesWithoutAMountAreSkipped) {
  PartModel onSlot;
  onSlot.type = 2;
  onSlot.slot = 1;
  PartModel noMount;
  noMount.type = 3;
  noMount.slot = 5;
  // The capture has to exist before the ship is built, or the message about the missing mount
  // would be lost.
  engine::LogCapture log;
  // Goes to the arena directly because parts are passed along, and therefore calls setup itself.
  // No frame is stepped, so the parts must be mounted by the time setup returns.
  Spaceship* ship = harness.arena().createBattleEnemy(0, BattleHarness::enemyModel(3, 100, 10), {onSlot, noMount});
  ship->setup();
  ASSERT_EQ(ship->mountedParts().size(), 1u);
  EXPECT_EQ(ship->mountedParts()[0]->gameObject().transform().localPosition().x, -58.0f);
  EXPECT_TRUE(log.contains("has no mount point on spaceship type 3"));
  // Parts change no battle value.
  EXPECT_EQ(ship->damage, 10u);
}

TEST_F(SpaceshipTest, HealthBarCountsDownToTheNewHealth) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 100, 10));
  ship->setReadyForBattle(true);
  ship->handleIncomingAttack(30, {}, 0);
  HealthBar* bar = ship->healthBar();
  // The bar takes the new health during the hit, while the number and fill it shows move there
  // over time and must have arrived after 0.25 s.
  EXPECT_EQ(bar->currentHealth(), 70u);
  EXPECT_FLOAT_EQ(ship->getCurrentPercentageOfHealth(), 0.7f);
  harness.stepSeconds(0.25);
  EXPECT_EQ(bar->shownHealth(), 70u);
  EXPECT_FLOAT_EQ(bar->healthFillFraction(), 0.7f);
  EXPECT_EQ(bar->healthText->text(), "70");
}

TEST_F(SpaceshipTest, SpeedFillGrowsOverTheReadyInterval) {
  BattleHarness::dockShip(1, 0, 3);
  Spaceship* ship = harness.playerShip(3);
  // With 2 s to get ready, 1 s fills half the bar; the tolerance of 0.02 allows for time passing
  // in whole frames. The second step brings the total to 2.05 s, just past the end.
  ship->setEquipmentReadyDuration(2.0f);
  ship->setReadyForBattle(true);
  harness.stepSeconds(1.0);
  EXPECT_NEAR(ship->healthBar()->speedFillFraction(), 0.5f, 0.02f);
  harness.stepSeconds(1.05);
  // Ready: no target on the other side, so the fill stays full and the ship home.
  EXPECT_FLOAT_EQ(ship->healthBar()->speedFillFraction(), 1.0f);
  EXPECT_FALSE(ship->isAttacking());
}

TEST_F(SpaceshipTest, TwoHitsInOneFlashGiveOneFlashTwoEffectsAndTwoNumbers) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 1000, 10));
  ship->setReadyForBattle(true);
  auto* hit = ship->gameObject().getComponent<HitAnimation>();
  // Both hits land before a frame is stepped, so the second meets a flash already requested.
  // Flashes merge, but each hit still adds its own effect and number.
  ship->handleIncomingAttack(30, {10, 10}, 0);
  ship->handleIncomingAttack(40, {20, 20}, 0);
  harness.stepFrames(1);
  EXPECT_EQ(hit->flashCount(), 1);
  int effects = 0;
  int numbers = 0;
  for (engine::GameObject* o : scene().objects()) {
    // Objects marked for destruction can still be in the scene's list and must not be counted.
    if (o->isDestroying()) continue;
    if (o->name() == "Hit") ++effects;
    if (o->name() == "HitDamageText") ++numbers;
  }
  EXPECT_EQ(effects, 2);
  EXPECT_EQ(numbers, 2);
}

TEST_F(SpaceshipTest, AHitThatDealsNothingFlashesWithoutANumber) {
  // Defense 199 of 200 lets 0.5 % through: 30 * 0.005 = 0.15, rounded down to 0. The hit still
  // counts as one for flash and effect.
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 1000, 10, 10, 199, 200));
  ship->setReadyForBattle(true);
  auto* hit = ship->gameObject().getComponent<HitAnimation>();
  ship->handleIncomingAttack(30, {}, 0);
  harness.stepFrames(1);
  EXPECT_EQ(hit->flashCount(), 1);
  int numbers = 0;
  int effects = 0;
  for (engine::GameObject* o : scene().objects()) {
    if (o->name() == "HitDamageText") ++numbers;
    if (o->name() == "Hit") ++effects;
  }
  EXPECT_EQ(numbers, 0);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(ship->health, 1000u);
}

TEST_F(SpaceshipTest, LaserHitsFlashAgainAndAgainForAWhile) {
  Spaceship* ship = harness.enemyShip(0, BattleHarness::enemyModel(0, 1000, 10));
  ship->setReadyForBattle(true);
  auto* hit = ship->gameObject().getComponent<HitAnimation>();
  // The last argument is 9 where the other tests pass 0, and that turns a single hit into a series
  // of flashes. 0.7 s at 0.1 s each makes about 7, and the bounds leave one either way for frame
  // timing.
  ship->handleIncomingAttack(30, {}, 9);
  harness.stepSeconds(1.0);
  // Every 0.1 s (0.05 flash, 0.05 pause) for 0.7 s.
  EXPECT_GE(hit->flashCount(), 6);
  EXPECT_LE(hit->flashCount(), 8);
}

// Input and result of one interval: a ship's speed, the lowest and highest speed in the battle,
// and the number of ships.
struct IntervalCase {
  std::uint32_t speed, lowest, highest;
  int ships;
  float expected;
};

TEST(ReadyInterval, FollowsTheSpeedWithinItsRange) {
  // With enough ships the interval falls evenly from 2.5 to 1.0: speed 15 in 10..20 is halfway,
  // 2.5 - 0.5 * 1.5 = 1.75. When lowest equals highest there is no range to divide by and the
  // halfway value is used. The cap for few ships comes after that: a lone ship would get 1.75 and
  // ends at 1.5.
  const std::vector<IntervalCase> cases{
      {10, 10, 20, 4, 2.5f},   // slowest
      {20, 10, 20, 4, 1.0f},   // fastest
      {15, 10, 20, 4, 1.75f},  // middle
      {7, 7, 7, 6, 1.75f},     // everyone equally fast: the middle, finite
      {10, 10, 20, 2, 1.5f},   // few ships: at most 1.5
      {20, 10, 20, 2, 1.0f},
      {0, 0, 0, 1, 1.5f},
      {5, 10, 20, 4, 2.5f},    // outside the range: clamped
  };
  for (const IntervalCase& c : cases)
    EXPECT_FLOAT_EQ(BattleController::readyIntervalFor(c.speed, c.lowest, c.highest, c.ships), c.expected)
        << c.speed << " in " << c.lowest << ".." << c.highest << ", " << c.ships << " ships";
}

}  // namespace
}  // namespace game::testing
