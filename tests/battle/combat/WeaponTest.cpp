/*
 * Checks the shots that weapons fire: whether they reach the target from every mount, how bullets
 * and lasers move, and when they end. An attack runs through the ships' own cycle: both sides get
 * a ready duration, short for the attacker and 100 s for the target, so the target does not fire
 * back. The harness is then stepped until a shot appears or the attack is over. Damage is judged
 * by the health the target has lost, not by what a shot reports. The last test checks the angle
 * calculation alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/arena/Dock.h"
#include "fleet/SpaceshipAssets.h"
#include "battle/combatant/Spaceship.h"
#include "battle/weapons/Bullet.h"
#include "battle/weapons/BulletLaser.h"
#include "battle/weapons/BulletMotion.h"
#include "battle/weapons/Weapon.h"
#include "engine/fx/LineDrawer.h"
#include "engine/scene/Scene.h"

namespace game::testing {
namespace {

// One full attack of `attacker` on the only ship of the other side; the
// target's health lost, with every shot worth `perShot`.
std::uint32_t healthLostInOneAttack(BattleHarness& h, Spaceship& attacker, Spaceship& target) {
  const std::uint32_t before = target.health;
  // The attacker is ready after 1 s, the target only after 100 s. That is well beyond the 20 s
  // limit below, so just one side attacks.
  attacker.setEquipmentReadyDuration(1.0f);
  target.setEquipmentReadyDuration(100.0f);
  target.setReadyForBattle(true);
  attacker.setReadyForBattle(true);
  int finished = 0;
  // The event is raised for any ship, so the attacker is picked out by its address. The
  // subscription is declared after the counter and is therefore destroyed before it.
  auto sub = Spaceship::eventOnAttackFinished().subscribe([&](Spaceship* s) {
    if (s == &attacker) ++finished;
  });
  // EXPECT instead of ASSERT, because ASSERT can't be used in a function that returns a value.
  // After a timeout the failure is recorded and the loss so far is still returned.
  EXPECT_TRUE(h.stepUntil([&] { return finished > 0; }, 20.0));
  return before - target.health;
}

TEST(WeaponReach, EveryMountHitsEveryHullFromBothSides) {
  // Built from empty data, since only the weapon positions of the ten types are needed, to count
  // the mounts.
  const SpaceshipAssets tables({}, {});
  int pair = 0;
  for (int attackerType = 0; attackerType < 10; ++attackerType) {
    const std::uint32_t mounts = static_cast<std::uint32_t>(tables.getWeaponPositions(attackerType).size());
    for (int targetType = 0; targetType < 10; ++targetType, ++pair) {
      for (bool playerAttacks : {true, false}) {
        // A new harness for each battle, so no ship, template or leftover shot carries over. 10 *
        // 10 pairs in both directions make 200 battles.
        BattleHarness h;
        // Each shot is worth 10; the target cannot die.
        h.storeTemplate(static_cast<std::uint8_t>(playerAttacks ? attackerType : targetType),
                                     {1000000, playerAttacks ? 10 * mounts : 10, 0, 10});
        // Dock and slot change with the pair, so the flight paths vary too: pair 7 is dock 2
        // against slot 1. Any 25 pairs in a row cover all 5 * 5 combinations.
        const int playerDock = pair % 5;
        const int enemySlot = (pair / 5) % 5;
        BattleHarness::dockShip(1, static_cast<std::uint8_t>(playerAttacks ? attackerType : targetType),
                                static_cast<std::int8_t>(playerDock));
        Spaceship* player = h.playerShip(playerDock);
        Spaceship* enemy = h.enemyShip(
            enemySlot, BattleHarness::enemyModel(playerAttacks ? targetType : attackerType, 1000000,
                                                 playerAttacks ? 10 : 10 * mounts));
        ASSERT_TRUE(player && enemy);
        Spaceship& attacker = playerAttacks ? *player : *enemy;
        Spaceship& target = playerAttacks ? *enemy : *player;
        // One missed shot leaves the loss 10 short, and one that hits twice makes it 10 too high.
        EXPECT_EQ(healthLostInOneAttack(h, attacker, target), 10u * mounts)
            << "type " << attackerType << (playerAttacks ? " (player)" : " (enemy)") << " on type " << targetType
            << " from dock " << attacker.dock->number << " to dock " << target.dock->number;
        h.shutdown();
      }
    }
  }
}

// Brings an attack to the point where its first shots are in flight. The tests then step on from
// there and look at the shots or the target's health.
class WeaponTest : public BattleTest {
 protected:
  // A player ship of `type` at dock 3 against a sturdy enemy at dock 5;
  // returns the first shot object of the attack once the attacker arrived.
  template <typename Shot>
  std::vector<Shot*> shotsOfOneAttack(int type, bool playerAttacks = true) {
    // Both ships have the same type and a damage of 30, so either can be the attacker and the
    // expected loss is the same.
    harness.storeTemplate(static_cast<std::uint8_t>(type), {100000, 30, 0, 10});
    BattleHarness::dockShip(1, static_cast<std::uint8_t>(type), 3);
    Spaceship* player = harness.playerShip(3);
    Spaceship* enemy = harness.enemyShip(0, BattleHarness::enemyModel(type, 100000, 30));
    attacker = playerAttacks ? player : enemy;
    target = playerAttacks ? enemy : player;
    target->setEquipmentReadyDuration(100.0f);
    target->setReadyForBattle(true);
    attacker->setEquipmentReadyDuration(1.0f);
    attacker->setReadyForBattle(true);
    std::vector<Shot*> shots;
    // The list is rebuilt on every check, so it holds just the live shots of the first frame that
    // has any. After 5 s without one it stays empty, which the callers catch by checking the size.
    // The pointers are good only while the shots exist.
    harness.stepUntil([&] {
      shots.clear();
      for (engine::GameObject* o : scene().objects())
        if (auto* s = o->getComponent<Shot>(); s && !o->isDestroying()) shots.push_back(s);
      return !shots.empty();
    }, 5.0);
    return shots;
  }
  // Both stay null until shotsOfOneAttack has chosen the sides.
  Spaceship* attacker = nullptr;
  Spaceship* target = nullptr;
};

TEST_F(WeaponTest, BulletsStepAFixedNumberOfPixelsPerFrame) {
  // The fixture's own harness is ended first, because this test needs one with a screen of 3840 x
  // 2160.
  harness.shutdown();
  BattleHarness tall(3840, 2160);
  tall.storeTemplate(0, {100000, 30, 0, 10});
  BattleHarness::dockShip(1, 0, 3);
  Spaceship* player = tall.playerShip(3);
  Spaceship* enemy = tall.enemyShip(0, BattleHarness::enemyModel(0, 100000, 30));
  enemy->setEquipmentReadyDuration(100.0f);
  enemy->setReadyForBattle(true);
  player->setReadyForBattle(true);
  Bullet* bullet = nullptr;
  tall.stepUntil([&] {
    for (engine::GameObject* o : tall.scene().objects())
      if (auto* b = o->getComponent<Bullet>(); b && !o->isDestroying()) bullet = b;
    return bullet != nullptr;
  }, 5.0);
  ASSERT_NE(bullet, nullptr);
  // One frame is stepped before measuring, so the distance covers a full frame of flight: 34 units
  // on this large screen.
  tall.stepFrames(1);
  const float x0 = bullet->gameObject().transform().position().x;
  tall.stepFrames(1);
  EXPECT_NEAR(bullet->gameObject().transform().position().x - x0, 34.0f, 0.01f);
  tall.shutdown();
}

TEST_F(WeaponTest, SpinningBulletsFlyingLeftTurnTheOtherWay) {
  const auto bullets = shotsOfOneAttack<Bullet>(7, false);
  ASSERT_EQ(bullets.size(), 2u);
  // Exactly two frames: the expected angles show a single turn of 5, so the picture has not turned
  // yet in the first of them.
  harness.stepFrames(2);
  std::vector<float> angles;
  for (Bullet* b : bullets) {
    ASSERT_NE(b->bulletRotation, nullptr);
    angles.push_back(b->bulletRotation->Angle);
  }
  // Mount 0 spins +5 per frame to the left, mount 1 -5.
  EXPECT_EQ(angles, (std::vector<float>{5.0f, -5.0f}));
  for (Bullet* b : bullets) EXPECT_TRUE(b->isPictureFlipped());
}

TEST_F(WeaponTest, CurvedBulletsLandOnTheTargetWithoutAFlip) {
  const auto bullets = shotsOfOneAttack<Bullet>(6, false);
  ASSERT_EQ(bullets.size(), 3u);
  harness.stepFrames(1);
  // Of the three shots two fly a curve. Counting them makes sure that the checks inside the branch
  // have really run.
  int curved = 0;
  for (Bullet* b : bullets) {
    if (b->bulletCurveAnimation) {
      ++curved;
      EXPECT_FALSE(b->isPictureFlipped());
      EXPECT_FLOAT_EQ(b->aimedY(), b->endPosition.y);
    }
  }
  EXPECT_EQ(curved, 2);
  const std::uint32_t before = target->health;
  harness.stepUntil([&] { return !attacker->isAttacking(); }, 5.0);
  // Three shots worth 10 each, so the curved ones have hit as well as the straight one.
  EXPECT_EQ(before - target->health, 30u);
}

TEST_F(WeaponTest, ALaserHitsExactlyOnceAndEndsAfterASecond) {
  const auto lasers = shotsOfOneAttack<BulletLaser>(9);
  ASSERT_EQ(lasers.size(), 1u);
  BulletLaser* laser = lasers[0];
  EXPECT_FLOAT_EQ(laser->startYOffset(), 8.0f);
  EXPECT_FLOAT_EQ(laser->endYOffset(), -8.0f);
  const std::uint32_t before = target->health;
  // The hit comes within the first half second, and type 9 has a single mount, so one shot carries
  // the whole 30.
  harness.stepSeconds(0.5);
  EXPECT_TRUE(laser->hasHit());
  EXPECT_EQ(before - target->health, 30u);
  ASSERT_EQ(laser->lines().size(), 3u);
  EXPECT_EQ(laser->lines()[0]->positionCount(), 5u);
  // 1.1 s in total, past the laser's life. Only the target is read after this, because the laser
  // object may be gone.
  harness.stepSeconds(0.6);
  EXPECT_EQ(before - target->health, 30u);
}

TEST_F(WeaponTest, AnEnemyLaserStartsBelowTheWeapon) {
  const auto lasers = shotsOfOneAttack<BulletLaser>(4, false);
  ASSERT_EQ(lasers.size(), 2u);
  harness.stepFrames(1);
  for (BulletLaser* laser : lasers) {
    // The signs are the reverse of the player's laser, which goes from 8 to -8.
    EXPECT_FLOAT_EQ(laser->startYOffset(), -8.0f);
    EXPECT_FLOAT_EQ(laser->endYOffset(), 8.0f);
  }
}

TEST_F(WeaponTest, ATargetThatDiesEndsTheBulletsStillInFlight) {
  const auto bullets = shotsOfOneAttack<Bullet>(2);
  ASSERT_EQ(bullets.size(), 3u);
  // A hit worth exactly the remaining health kills the target while the three bullets are still on
  // their way.
  target->handleIncomingAttack(target->health, {}, 0);
  harness.stepFrames(2);
  for (engine::GameObject* o : scene().objects()) EXPECT_EQ(o->getComponent<Bullet>(), nullptr);
  // Every shot ended, so the attacker flies home and releases the queue at once.
  EXPECT_TRUE(harness.stepUntil([&] { return !attacker->isAttacking(); }, 2.0));
}

TEST(BulletAngle, SignFollowsTheVerticalDirection) {
  EXPECT_FLOAT_EQ(Bullet::angleBetweenVectors({0, 0}, {1, 1}, false), 45.0f);
  EXPECT_FLOAT_EQ(Bullet::angleBetweenVectors({0, 0}, {1, -1}, false), -45.0f);
  // With the last argument true the horizontal direction is mirrored: a shot up and to the left
  // gives 45 and not 135. Two equal points give 0 instead of an undefined angle.
  EXPECT_FLOAT_EQ(Bullet::angleBetweenVectors({0, 0}, {-1, 1}, true), 45.0f);
  EXPECT_FLOAT_EQ(Bullet::angleBetweenVectors({0, 0}, {0, 0}, false), 0.0f);
}

}  // namespace
}  // namespace game::testing
