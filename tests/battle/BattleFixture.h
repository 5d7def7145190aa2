// A headless arena for battle tests: a canvas over a screen of the chosen
// size, the battle's pixel layer with its docks and bullet area, the battle
// templates, spaceship templates of every type in an in-memory database,
// and helpers to dock the player's ships and place enemies.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "battle/BattleScreens.h"
#include "battle/arena/DocksController.h"
#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/data/DataContextFixture.h"

namespace game::testing {

// Level-1 values of every spaceship type in the tests' templates.
struct ShipValues {
  std::uint32_t health = 1000;
  std::uint32_t damage = 120;
  std::uint32_t defense = 0;
  std::uint32_t speed = 10;
};

class BattleHarness : public ::test::EngineHarness {
 public:
  explicit BattleHarness(int width = 1920, int height = 1080) { setUp(width, height); }

  void setUp(int width, int height) {
    engine::Screen::setSize(width, height);
    registerBattleTemplates();
    resetTemplates();
    canvas = scene().createObject("MainCanvas");
    canvas->addComponent<engine::Canvas>();
    layer = scene().createObject("FullscreenMenu", canvas);
    layer->setTag("FullscreenMenu");
    engine::RectTransform::of(*layer).stretchToParent();
  }

  // The arena alone, without the battle screen around it.
  DocksController& arena() {
    if (!docks) {
      BattleScreenTemplates::buildArena(scene(), layer, &docks);
      docks->createDocks();
    }
    return *docks;
  }

  // Replaces the template of a type (the store keeps the first of a type).
  void storeTemplate(std::uint8_t type, const ShipValues& v) {
    if (type >= 10) return;
    values[type] = v;
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t t = 0; t < 10; ++t) storeOneTemplate(t, t == type ? v : values[t]);
  }
  static void resetTemplates() {
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t t = 0; t < 10; ++t) storeOneTemplate(t, ShipValues{});
  }
  static void storeOneTemplate(std::uint8_t type, const ShipValues& v) {
    SpaceshipTemplateRecord r;
    r.type = type;
    r.cash = 100;
    r.cashIncreaseFactor = "1.1";
    r.screw = 5;
    r.screwIncreaseFactor = "1.05";
    r.health = v.health;
    r.healthIncreaseFactor = "1.0";
    r.damage = v.damage;
    r.damageIncreaseFactor = "1.0";
    r.defense = v.defense;
    r.defenseIncreasement = 0;
    r.defenseReductionStart = 100;
    r.defenseReductionLevelStep = 0;
    r.speed = v.speed;
    r.speedIncreaseFactor = "1.0";
    SpaceshipStore::storeSpaceshipTemplate(r);
  }

  static void dockShip(std::uint32_t id, std::uint8_t type, std::int8_t dock) {
    SpaceshipRecord r;
    r.id = id;
    r.type = type;
    r.dockNumber = dock;
    r.level = 1;
    ASSERT_TRUE(SpaceshipStore::storeSpaceship(r));
  }

  // An enemy model with chosen values (no template needed).
  static SpaceshipModel enemyModel(int type, std::uint32_t health, std::uint32_t damage, std::uint32_t speed = 10,
                                   std::uint32_t defense = 0, std::uint16_t reductionStart = 100) {
    SpaceshipModel m;
    m.type = type;
    m.level = 1;
    m.health = health;
    m.damage = damage;
    m.speed = speed;
    m.defense = defense;
    m.defenseReductionStart = reductionStart;
    m.defenseReductionLevelStep = 0;
    return m;
  }

  Spaceship* playerShip(int dock) {
    Spaceship* ship = arena().createSpaceship(dock);
    if (ship) ship->setup();
    return ship;
  }
  Spaceship* enemyShip(int slot, const SpaceshipModel& model) {
    Spaceship* ship = arena().createBattleEnemy(slot, model, {});
    if (ship) ship->setup();
    return ship;
  }

  ScopedDataContext context;
  std::array<ShipValues, 10> values{};
  engine::GameObject* canvas = nullptr;
  engine::GameObject* layer = nullptr;
  DocksController* docks = nullptr;
};

// GoogleTest fixture over the harness at 1920 x 1080.
class BattleTest : public ::testing::Test {
 protected:
  void TearDown() override { harness.shutdown(); }
  engine::Scene& scene() { return harness.scene(); }
  void stepSeconds(double seconds) { harness.stepSeconds(seconds); }
  void stepFrames(int frames) { harness.stepFrames(frames); }
  BattleHarness harness;
};

}  // namespace game::testing
