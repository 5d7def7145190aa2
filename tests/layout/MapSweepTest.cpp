// The main scene as the game builds it, the planet map under the menu, for a
// new, a mid and a late player, with the battle markers and with each pop-up
// a player opens over the map, at every screen shape, through the layout check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/GameArt.h"
#include "data/GameConstants.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "layout/LayoutSweep.h"
#include "planet/chain/PlanetChainFixture.h"
#include "shell/menu/MenuFixture.h"

namespace game::testing {
namespace {

class MapSweepTest : public PlanetChainTest {
 protected:
  void SetUp() override {
    PlanetChainTest::SetUp();
    layout::putBackGameArt();
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
  }
  void TearDown() override {
    PlanetChainTest::TearDown();
    engine::SpriteRegistry::clear();
    engine::Font::closeAll();
  }

  // A fresh main scene for `start` on `shape`, settled.
  void mapFor(const PlanetStart& start, const layout::ScreenShape& shape, double seconds = 1.0) {
    TearDown();
    SetUp();
    engine::Screen::setSize(shape.width, shape.height);
    buildScene(start);
    stepSeconds(seconds);
  }

  static PlanetStart early() { return {}; }
  static PlanetStart mid() {
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 6;
    start.minesOwned = 4;
    for (std::size_t i = 0; i < 4; ++i) start.mineLevels[i] = static_cast<std::uint16_t>(12 + 9 * i);
    start.collectorLevel = 30;
    start.bossLevel = 25;
    return start;
  }
  static PlanetStart late() {
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 60;
    start.minesOwned = 15;
    for (std::size_t i = 0; i < 15; ++i) start.mineLevels[i] = static_cast<std::uint16_t>(10 + 20 * i);
    start.collectorLevel = 450;
    start.bossLevel = 600;
    return start;
  }

  // Spaceship templates and one ship on the first dock: the fleet has a
  // strength, so the map offers enemy battles.
  static void dockAShip() {
    for (std::uint8_t type = 0; type < 10; ++type) SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(type));
    SpaceshipRecord r;
    r.id = 1;
    r.userid = 42;
    r.type = 0;
    r.dockNumber = 0;
    r.level = 5;
    ASSERT_TRUE(SpaceshipStore::storeSpaceship(r).has_value());
  }

  // Presses a button as the player's tap does (a covered button still
  // takes it here), then lets the pop-up open and settle.
  void press(engine::GameObject* object, double settle = 0.6) {
    ASSERT_NE(object, nullptr);
    auto* button = object->getComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr) << object->name();
    button->press();
    stepSeconds(settle);
  }
  void pressNamed(const char* name) { press(scene().find(name)); }

  // Builds the scene at each screen shape and checks it; then compares the
  // findings with the known ones.
  void sweepScene(const std::string& name, const std::function<void(const layout::ScreenShape&)>& build) {
    for (const layout::ScreenShape& shape : layout::kShapes) {
      SCOPED_TRACE(shape.name);
      build(shape);
      if (HasFatalFailure()) return;
      sweep.check(name, shape);
    }
    sweep.expectOnlyKnownViolations();
  }

  layout::LayoutSweep sweep;
};

TEST_F(MapSweepTest, EarlyMap) {
  sweepScene("map-early", [&](const layout::ScreenShape& shape) { mapFor(early(), shape); });
}

TEST_F(MapSweepTest, MidMap) {
  sweepScene("map-mid", [&](const layout::ScreenShape& shape) { mapFor(mid(), shape, 5.0); });
}

// Every mine bought, every area open, the transporters on the road.
TEST_F(MapSweepTest, LateMap) {
  sweepScene("map-late", [&](const layout::ScreenShape& shape) { mapFor(late(), shape, 20.0); });
}

TEST_F(MapSweepTest, EnemyMarkersOnTheMap) {
  sweepScene("map-markers", [&](const layout::ScreenShape& shape) {
    TearDown();
    SetUp();
    engine::Screen::setSize(shape.width, shape.height);
    dockAShip();
    buildScene(mid());
    stepSeconds(2.0);
  });
}

// The introduction's guides: the mine goal, then the battle goal once the
// first mine reached level 10.
TEST_F(MapSweepTest, IntroductionMineGoal) {
  sweepScene("map-intro-mine-goal", [&](const layout::ScreenShape& shape) {
    PlanetStart start;
    start.introductionState = GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5;
    start.mineLevels[0] = 3;
    mapFor(start, shape, 2.0);
  });
}

TEST_F(MapSweepTest, IntroductionBattleGoal) {
  sweepScene("map-intro-battle-goal", [&](const layout::ScreenShape& shape) {
    PlanetStart start;
    start.introductionState = GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10;
    start.mineLevels[0] = 10;
    start.minesOwned = 2;
    mapFor(start, shape, 2.0);
  });
}

TEST_F(MapSweepTest, MineUnitPopUp) {
  sweepScene("popup-unit-mine", [&](const layout::ScreenShape& shape) {
    mapFor(mid(), shape);
    press(mine(1)->upgradeButton.get());
  });
}

TEST_F(MapSweepTest, TerminalUnitPopUp) {
  sweepScene("popup-unit-terminal", [&](const layout::ScreenShape& shape) {
    mapFor(mid(), shape);
    press(terminal()->upgradeButton.get());
  });
}

TEST_F(MapSweepTest, BossUnitPopUp) {
  sweepScene("popup-unit-boss", [&](const layout::ScreenShape& shape) {
    mapFor(mid(), shape);
    press(boss()->upgradeButton.get());
  });
}

TEST_F(MapSweepTest, IdleCashPopUp) {
  sweepScene("popup-idle-cash", [&](const layout::ScreenShape& shape) {
    mapFor(mid(), shape);
    game->handleIdleCash(3 * 3600 + 25 * 60);
    stepSeconds(0.6);
  });
}

TEST_F(MapSweepTest, SettingsPopUp) {
  sweepScene("popup-settings", [&](const layout::ScreenShape& shape) {
    mapFor(mid(), shape);
    pressNamed("SettingsButton");
  });
}

}  // namespace
}  // namespace game::testing
