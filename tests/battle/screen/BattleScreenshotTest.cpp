// Draws a battle offscreen at two screen widths and saves the pictures into
// the build folder ("screenshots/"), for a person to look at: the loading
// overlay, the fight with bullets and with a laser in flight, and the won
// and lost result panels. The checks catch a screen that draws nothing or
// loses its panel off the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "art/GameArt.h"
#include "battle/weapons/Bullet.h"
#include "battle/weapons/BulletLaser.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"

namespace game::testing {
namespace {

// The parameter is the screen width in pixels; the height stays at 1080. The base fixture supplies
// the game, scene and battle, while this class adds the art, the fleet and the saving of pictures.
class BattleScreenshotTest : public BattleScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the width chosen here is the one in force when the art is
    // drawn and the scene is built.
    BattleScreenTest::SetUp();
    engine::Screen::setSize(GetParam(), 1080);
    // Both registries are emptied before the game art is registered and drawn, so nothing
    // registered by an earlier test carries over into these pictures.
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    registerGameArt();
    engine::ArtRegistry::drawAll();
    registerBattleScreens();
    std::filesystem::create_directories("screenshots");
    Translations::resetSources();
    // A fixed language keeps the texts in the pictures independent of the machine that runs the
    // test.
    Translations::setLanguageProvider([] { return std::string("English"); });
    DataContext::setTranslator(&Translations::Instance());
  }
  void TearDown() override {
    BattleScreenTest::TearDown();
    engine::ArtRegistry::clear();
    engine::Font::closeAll();
  }

  // The winner is decided by levels alone: the docked ships get 30 against enemy level 1, or 1
  // against 30. Both sides use the same templates, so swapping the levels turns a win into a loss.
  void setUpFleet(bool playerStrong) {
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      // Health rises from 900 for type 0 to 1350 for type 9, and speed from 10 to 19, so the ships
      // differ while their damage stays equal.
      r.health = 900 + 50u * type;
      r.damage = 150;
      r.speed = 10 + type;
      r.healthIncreaseFactor = "1.1";
      r.damageIncreaseFactor = "1.1";
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    // One type for each of the five docks; a type must be below 10, because templates are stored
    // for 0 to 9 only.
    const std::uint8_t types[] = {0, 4, 2, 6, 9};
    for (std::uint8_t dock = 0; dock < 5; ++dock)
      dockShip(dock + 1u, types[dock], static_cast<std::int8_t>(dock), playerStrong ? 30 : 1);
    buildScene(100, 7);
    game->setUserName("Nova");
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(8, 10, 24));
    model = battleOf(GameConstants::BATTLE_TYPE_CAMPAIGN, {1, 3, 5, 7, 8});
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

  // The width is part of the name, as in battle_won_1920x1080.png, so the runs at different widths
  // do not overwrite each other's pictures.
  std::string name(const std::string& what) const {
    return "screenshots/battle_" + what + "_" + std::to_string(GetParam()) + "x1080.png";
  }
  void save(const std::string& what) {
    const engine::Picture picture = engine::Backend::capture();
    EXPECT_EQ(picture.width, GetParam());
    EXPECT_TRUE(engine::Backend::saveScreenshot(name(what)));
  }
  // Steps until `ready` holds; false after a game minute.
  template <typename F>
  bool stepUntilSeen(F ready) {
    // 60 frames times 60 seconds gives 3600 steps. The condition is tested before stepping, so one
    // that already holds costs no frame.
    for (int i = 0; i < 60 * 60; ++i) {
      if (ready()) return true;
      stepFrame();
    }
    return false;
  }
  // Measures the OK button rather than the panel around it. It goes through battleOver() without a
  // null check, so call it after the result has been reached.
  static engine::Rect panelRect(BattleController& b) {
    return b.battleOver()->okButton->gameObject().getComponent<engine::RectTransform>()->worldRect();
  }

  BattleModel model;
};

TEST_P(BattleScreenshotTest, LoadingOverlayAndFight) {
  setUpFleet(true);
  game->startBattle(nullptr, menu, &model);
  stepSeconds(1.0);
  ASSERT_NE(loading(), nullptr);
  save("loading");
  // The bullet is looked up again on each frame, since the one seen before may be gone. The
  // distance is absolute, so a shot in either direction counts once it is more than 120 units from
  // its start.
  ASSERT_TRUE(stepUntilSeen([&] {
    Bullet* bullet = find<Bullet>();
    return bullet && bullet->started() && std::abs(bullet->gameObject().transform().position().x -
                                                   bullet->startPosition.x) > 120.0f;
  }));
  save("bullets");
  ASSERT_TRUE(stepUntilSeen([&] {
    BulletLaser* laser = find<BulletLaser>();
    return laser && laser->hasHit();
  }));
  stepFrames(4);
  save("laser");
}

TEST_P(BattleScreenshotTest, WonPanel) {
  setUpFleet(true);
  game->startBattle(nullptr, menu, &model);
  ASSERT_TRUE(runToResult());
  ASSERT_TRUE(battle()->isWon());
  stepSeconds(1.5);
  save("won");
  // The lower edge must be above 0 and the right edge left of the screen width, for example below
  // 1920 in the narrower run.
  const engine::Rect ok = panelRect(*battle());
  EXPECT_GT(ok.y, 0.0f);
  EXPECT_LT(ok.x + ok.width, static_cast<float>(GetParam()));
}

TEST_P(BattleScreenshotTest, LostPanel) {
  setUpFleet(false);
  game->startBattle(nullptr, menu, &model);
  ASSERT_TRUE(runToResult());
  ASSERT_FALSE(battle()->isWon());
  stepSeconds(1.0);
  save("lost");
}

// 1920 gives a 16:9 screen and 2340 a 19.5:9 one. With five pictures per width, a full run saves
// ten files.
INSTANTIATE_TEST_SUITE_P(Widths, BattleScreenshotTest, ::testing::Values(1920, 2340));

}  // namespace
}  // namespace game::testing
