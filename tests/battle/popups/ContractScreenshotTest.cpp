// Draws the contract pop-up, its rewards screen and the championship pop-up
// offscreen with the real English texts and the game's art, at 1920x1080 and
// 2340x1080, saves them into the build folder ("screenshots/") and checks
// that every text fits its box, inside the frame and the screen, and that no
// two texts overlap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/BattleMenuArt.h"
#include "art/CounterArt.h"
#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"
#include "battle/contract/BattleContractRewards.h"
#include "battle/contract/BattleMenuPopUps.h"
#include "battle/contract/PopUpBattleMapContract.h"
#include "data/DataContext.h"
#include "data/rules/BattleContractRecord.h"
#include "data/rules/BattleStore.h"
#include "engine/core/Sprite.h"
#include "engine/render/ArtRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backend.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TextLayoutChecks.h"
#include "shell/popups/PopUpFixture.h"

namespace game::testing {
namespace {

using test::expectTextsLaidOut;

struct ScreenSize {
  int width;
  int height;
};

class ContractScreenshotTest : public PopUpTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // Both registries are emptied before anything is registered, so a run at one screen size takes
  // over no sprites or art from the run before it. The art has to be registered before drawAll,
  // which must report more than zero.
  void beforeScene() override {
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    // The duration texts are looked up through the data layer, as in the game.
    DataContext::setTranslator(&Translations::Instance());
    engine::SpriteRegistry::clear();
    engine::ArtRegistry::clear();
    registerPopUpArt();
    registerCounterArt();
    registerWidgetArt();
    registerSpaceshipArt();
    registerBattleMenuArt();
    ASSERT_GT(engine::ArtRegistry::drawAll(), 0);
    registerBattleMenuPopUps();
    // The size comes from the test parameter, so each test body runs once at 1920x1080 and once at
    // 2340x1080.
    engine::Screen::setSize(GetParam().width, GetParam().height);
  }
  void SetUp() override {
    PopUpTest::SetUp();
    // As the first child of the canvas, the plain background lies behind the pop-up layer. Anchors
    // from 0 to 1 with a zero size delta make it fill the canvas at both sizes.
    engine::GameObject* background = scene().createObject("Background", canvasObject);
    background->setSiblingIndex(0);
    auto* image = background->addComponent<engine::Image>();
    image->setColor(engine::Color::rgba8(40, 90, 120));
    image->rectTransform().setAnchors({0, 0}, {1, 1});
    image->rectTransform().setSizeDelta({0, 0});
    std::filesystem::create_directories("screenshots");
  }
  void TearDown() override {
    // The base teardown runs first, while the art and sprites are still registered.
    PopUpTest::TearDown();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
  }
  std::string suffix() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
  // A failed ASSERT_TRUE leaves only this helper, so the calling test still goes on to its layout
  // check. The limit of 1000 bytes catches a picture file that is next to empty.
  void save(const std::string& name) {
    const std::string path = "screenshots/" + name + "_" + suffix() + ".png";
    ASSERT_TRUE(engine::Backend::saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }
  engine::Rect screenRect() const {
    return canvasObject->getComponent<engine::RectTransform>()->worldRect();
  }
  // Reads host->main, so a pop-up has to be shown first.
  engine::Rect frameRect() const { return host->main->getComponent<engine::RectTransform>()->worldRect(); }
};

TEST_P(ContractScreenshotTest, ContractPopUpWithFiveBattles) {
  BattleContractRecord contract;
  contract.totalBattleCount = 30;
  contract.currentBattleCount = 2;
  // 3 * 3600 + 125 is 10925 seconds, or 3 h 2 min 5 s, so hours, minutes and seconds are all above
  // zero.
  contract.endtime = test::EngineHarness::kStartUtc + 3 * 3600 + 125;
  contract.rewards[0] = {2, 5, 10};
  contract.rewards[1] = {1, 120, 250};
  contract.rewards[2] = {3, 15, 30};
  // showPopUp is given only a type, so the contract must already be in the store when the pop-up
  // opens.
  BattleStore::setupBattleContract(contract);
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT), nullptr);
  // The countdown shows from its first one-second tick.
  stepSeconds(1.1);
  save("contract_popup");
  expectTextsLaidOut(*host->main, frameRect(), screenRect());
}

TEST_P(ContractScreenshotTest, ContractPopUpWaitingForItsRewards) {
  BattleContractRecord contract;
  contract.currentBattleCount = 3;
  contract.endtime = test::EngineHarness::kStartUtc + 600;
  contract.rewards[0] = {1, 5, 10};
  contract.rewards[1] = {2, 5, 10};
  contract.rewards[2] = {3, 5, 10};
  BattleStore::setupBattleContract(contract);
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT), nullptr);
  // Three frames are far less than a second, so this picture is taken before the first countdown
  // tick.
  stepFrames(3);
  save("contract_popup_waiting");
  expectTextsLaidOut(*host->main, frameRect(), screenRect());
}

TEST_P(ContractScreenshotTest, ContractRewardsScreen) {
  BattleContractRecord contract;
  contract.endtime = test::EngineHarness::kStartUtc;
  contract.rewards[0] = {1, 5, 10};
  contract.rewards[1] = {2, 5, 10};
  contract.rewards[2] = {3, 5, 10};
  BattleStore::setupBattleContract(contract);
  // The rewards screen is instantiated straight from its template and not through the host, so the
  // check below passes the screen rectangle as its frame too.
  engine::GameObject* root = engine::Templates::instantiate(BattleContractRewards::TEMPLATE, scene(), layer);
  ASSERT_NE(root, nullptr);
  stepFrames(3);
  save("contract_rewards");
  expectTextsLaidOut(*root, screenRect(), screenRect());
  // The row of tiles is centred on the screen.
  const auto& tiles = root->getComponent<BattleContractRewards>()->rewardsParent->children();
  // Three rewards must give three tiles; stopping here also keeps front() and back() off an empty
  // list.
  ASSERT_EQ(tiles.size(), 3u);
  const engine::Rect first = engine::RectTransform::of(*tiles.front()).worldRect();
  const engine::Rect last = engine::RectTransform::of(*tiles.back()).worldRect();
  const engine::Rect screen = screenRect();
  // Compares the gap left of the first tile with the gap right of the last. On a 1920 wide screen
  // starting at 0, a row from 660 to 1260 leaves 660 on both sides.
  EXPECT_NEAR(first.x - screen.x, screen.x + screen.width - (last.x + last.width), 1.0f);
}

TEST_P(ContractScreenshotTest, ChampionshipPopUp) {
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED), nullptr);
  stepFrames(3);
  save("championship_popup");
  expectTextsLaidOut(*host->main, frameRect(), screenRect());
}

// Gtest allows only letters, digits and underscores in these names, hence the plain "x" in
// 1920x1080.
INSTANTIATE_TEST_SUITE_P(Screens, ContractScreenshotTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{2340, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::testing
