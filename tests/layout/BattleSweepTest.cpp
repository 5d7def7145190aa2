// A campaign battle of five ships against five, from the loading overlay
// through the fight to the won and the lost result panels, at every screen
// shape, through the layout check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/GameArt.h"
#include "battle/BattleScreens.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Font.h"
#include "layout/LayoutSweep.h"

namespace game::testing {
namespace {

// Each test hands sweepScene a function that brings the battle to one moment, and the sweep checks
// the layout there on every shape.
class BattleSweepTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // TearDown empties the sprite registry, so the art has to be put back for each shape.
    layout::putBackGameArt();
    registerBattleScreens();
    Translations::resetSources();
    // The language is fixed because the length of the texts decides how much room they take.
    Translations::setLanguageProvider([] { return std::string("English"); });
    DataContext::setTranslator(&Translations::Instance());
  }
  // Runs between shapes as well as at the end, so whatever it clears here SetUp must provide
  // again.
  void TearDown() override {
    BattleScreenTest::TearDown();
    engine::SpriteRegistry::clear();
    engine::Font::closeAll();
  }

  // Five docked ships against five enemies; the player's are strong or weak.
  void fiveAgainstFive(bool playerStrong) {
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      // Health runs from 900 for type 0 to 1350 for type 9, and speed from 10 to 19.
      r.health = 900 + 50u * type;
      r.damage = 150;
      r.speed = 10 + type;
      r.healthIncreaseFactor = "1.1";
      r.damageIncreaseFactor = "1.1";
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    const std::uint8_t types[] = {0, 4, 2, 6, 9};
    for (std::uint8_t dock = 0; dock < 5; ++dock)
      dockShip(dock + 1u, types[dock], static_cast<std::int8_t>(dock), playerStrong ? 30 : 1);
    buildScene(100, 7);
    game->setUserName("Nova");
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(8, 10, 24));
    model = battleOf(GameConstants::BATTLE_TYPE_CAMPAIGN, {1, 3, 5, 7, 8});
    // The enemies get the opposite level, 1 against 30 or 30 against 1, so the winner is settled
    // by the setup.
    for (std::uint16_t* level : {&model.spaceship0Level, &model.spaceship1Level, &model.spaceship2Level,
                                 &model.spaceship3Level, &model.spaceship4Level})
      *level = playerStrong ? 1 : 30;
    model.reward1Type = GameConstants::BATTLE_REWARD_TYPE_CASH;
    model.reward1Amount = 600;
    model.reward2Type = GameConstants::BATTLE_REWARD_TYPE_SCREW;
    model.reward2Amount = 40;
    model.reward3Type = GameConstants::BATTLE_REWARD_TYPE_ELIXIR;
    model.reward3Amount = 10;
  }

  // The framework has already called SetUp once, so each round first tears that down, and the last
  // round is torn down by the framework. The sweep is a member and keeps its findings across the
  // rounds.
  void sweepScene(const std::string& name, const std::function<void()>& build,
                  const test::LayoutCheckOptions& options = {}) {
    for (const layout::ScreenShape& shape : layout::kShapes) {
      SCOPED_TRACE(shape.name);
      TearDown();
      SetUp();
      engine::Screen::setSize(shape.width, shape.height);
      build();
      // A failed ASSERT leaves only the build function, so without this the check would run on a
      // half-built scene.
      if (HasFatalFailure()) return;
      sweep.check(name, shape, options);
    }
    sweep.expectOnlyKnownViolations();
  }

  // A member, because the battle gets a pointer to it and is still running after the build
  // function returns.
  BattleModel model;
  layout::LayoutSweep sweep;
};

// One second in, the overlay must still be up, or the check would look at another screen.
TEST_F(BattleSweepTest, LoadingOverlay) {
  sweepScene("battle-loading", [&] {
    fiveAgainstFive(true);
    game->startBattle(nullptr, menu, &model);
    stepSeconds(1.0);
    ASSERT_NE(loading(), nullptr);
  });
}

TEST_F(BattleSweepTest, FiveShipsInTheFight) {
  sweepScene("battle-fight", [&] {
    fiveAgainstFive(true);
    game->startBattle(nullptr, menu, &model);
    // Waits for the battle to exist and the overlay to be gone, for at most 30 seconds, before
    // letting the fight run on.
    ASSERT_TRUE(stepUntil([&] { return battle() && !loading(); }, 30.0));
    stepSeconds(4.0);
  });
}

TEST_F(BattleSweepTest, WonPanel) {
  sweepScene("battle-won", [&] {
    fiveAgainstFive(true);
    game->startBattle(nullptr, menu, &model);
    ASSERT_TRUE(runToResult());
    // Makes sure the panel about to be checked is the winning one.
    ASSERT_TRUE(battle()->isWon());
    stepSeconds(1.5);
  });
}

TEST_F(BattleSweepTest, LostPanel) {
  sweepScene("battle-lost", [&] {
    fiveAgainstFive(false);
    game->startBattle(nullptr, menu, &model);
    ASSERT_TRUE(runToResult());
    ASSERT_FALSE(battle()->isWon());
    stepSeconds(1.0);
  });
}

}  // namespace
}  // namespace game::testing
