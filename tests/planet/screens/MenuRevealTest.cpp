// The main menu's planet parts appear as the unit pop-up moves the
// introduction on: the idle-cash row after mine 1's first upgrades, the
// hangar button once mine 1 reaches level 10.
#include <gtest/gtest.h>

#include "shell/MenuController.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

class MenuRevealTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    registerPlanetPopUps();
  }
};

TEST_F(MenuRevealTest, MineOneUpgradesRevealTheIdleCashRowThenTheHangarButton) {
  buildScene(GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY);
  loadPlanetUnits();
  EXPECT_FALSE(shown(menu->idleCashRow));
  EXPECT_FALSE(shown(menu->upgradeButton));
  while (User::getSliderStatus() != 0) User::incrementSliderStatus();
  game->increaseMoney(CurrencyModel(10'000, 0));

  UnitModel& mine = *UnitStore::getMine(1);
  RecordingUnit view;
  auto open = [&] {
    auto* popUp = host->showPopUp<PopUpPlanetUnit>(GlobalConstants::POPUP_TYPE_PLANETUNIT);
    popUp->unitModel = &mine;
    popUp->sourceUnitEventHandler = &view;
    stepFrame();
    return popUp;
  };
  // The pointer's first upgrade (state 7), then level by level to 5 (state 8).
  PopUpPlanetUnit* popUp = open();
  popUp->onUpgradeButtonClicked();
  EXPECT_EQ(User::getIntroductionState(), GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
  EXPECT_FALSE(shown(menu->idleCashRow));
  popUp = open();
  for (int i = 0; i < 3; ++i) popUp->onUpgradeButtonClicked();
  EXPECT_EQ(mine.Level, 5);
  EXPECT_TRUE(shown(menu->idleCashRow));
  EXPECT_FALSE(shown(menu->upgradeButton));
  for (int i = 0; i < 5; ++i) popUp->onUpgradeButtonClicked();
  EXPECT_EQ(mine.Level, 10);
  EXPECT_EQ(User::getIntroductionState(), GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10);
  EXPECT_TRUE(shown(menu->upgradeButton));
}

}  // namespace
}  // namespace game::testing
