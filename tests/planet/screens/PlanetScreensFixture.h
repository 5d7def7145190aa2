// The pop-up slice of the main scene (host, game state, server client on the
// fake HTTP client) with the planet's templates registered, the real English
// texts, every planet unit loaded at level 1 and a unit view that records the
// unit events it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "data/rules/UnitLevelRecord.h"
#include "data/rules/UnitPlayedRecord.h"
#include "data/rules/UnitRecord.h"
#include "data/rules/UnitStore.h"
#include "planet/PlanetPopUps.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/PopUpPlanetUnit.h"
#include "shell/IUnitEventHandler.h"
#include "engine/ui/Text.h"
#include "shell/InfoBanner.h"
#include "shell/menu/MenuFixture.h"
#include "shell/popups/PopUpFixture.h"

namespace game::testing {

class RecordingUnit : public IUnitEventHandler {
 public:
  void onUpgrade() override { ++upgrades; }
  void onBattleLeave() override { ++battleLeaves; }
  void onBattleWon() override { ++battlesWon; }
  int upgrades = 0;
  int battleLeaves = 0;
  int battlesWon = 0;
};

// Every unit at level 1 from base prices 100 (the boss 50), first
// attribute 10, second attribute 100; mine 1, the collector and the boss
// bought, the other mines not.
inline void loadPlanetUnits(std::uint16_t mineLevel = 1) {
  std::vector<UnitRecord> units;
  auto add = [&units](std::uint8_t type, std::uint8_t entry, std::uint32_t cost) {
    UnitRecord r;
    r.id = static_cast<std::uint8_t>(units.size() + 1);
    r.unitType = type;
    r.entryID = entry;
    r.upgradeCost = cost;
    r.firstAttribute = 10;
    r.secondAttribute = 100;
    r.unlockCost = 1000;
    units.push_back(r);
  };
  for (std::uint8_t m = 1; m <= 15; ++m) add(GameConstants::UNIT_TYPE_MINE, m, 100);
  for (std::uint8_t e = 1; e <= 8; ++e) add(GameConstants::UNIT_TYPE_ELIXIR_GENERATOR, e, 100);
  add(GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR, 1, 100);
  add(GameConstants::UNIT_TYPE_BOSS, 1, 50);
  UnitLevelRecord levels;
  levels.boss = 1;
  levels.materialCollector = 1;
  levels.m.fill(1);
  levels.m[0] = mineLevel;
  levels.e.fill(1);
  UnitPlayedRecord played;
  played.m.fill(-1);
  played.m[0] = 0;
  played.e.fill(-1);
  UnitStore::setUnits(units, &levels, &played, nullptr);
}

class PlanetScreensTest : public PopUpTest {
 protected:
  void beforeScene() override {
    // The game's own English texts.
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    DataContext::setTranslator(&Translations::Instance());
    registerPlanetPopUps();
  }
  void SetUp() override {
    PopUpTest::SetUp();
    loadUnits();
    User::setIntroductionState(GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE);
    banners = scene().createObject("InfoBannerOverlay", canvasObject);
    engine::RectTransform::of(*banners).stretchToParent();
  }

  static void loadUnits(std::uint16_t mineLevel = 1) { loadPlanetUnits(mineLevel); }

  static void dockShip(std::int8_t dock = 0) {
    SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(0));
    SpaceshipRecord r;
    r.id = 1;
    r.type = 0;
    r.dockNumber = dock;
    r.level = 1;
    SpaceshipStore::storeSpaceship(r);
  }

  // The game state with `money` in the wallet.
  GameController* gameWith(const CurrencyModel& money) {
    User::setMoney(money);
    game = addGameController();
    game->infoBannerOverlay = banners->handle();
    return game;
  }

  // Opens the unit pop-up as the upgrade button does and runs its start.
  PopUpPlanetUnit* openPopUp(UnitModel& unit, PlanetUpgradeButton* button = nullptr) {
    auto* popUp = host->showPopUp<PopUpPlanetUnit>(GlobalConstants::POPUP_TYPE_PLANETUNIT);
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->unitModel = &unit;
    popUp->sourceUnitEventHandler = &view;
    if (button) popUp->sourceUpgradeButton = button->handle<PlanetUpgradeButton>();
    stepFrame();
    return popUp;
  }

  // The text of the banner on screen, empty for none.
  std::string bannerText() const {
    for (engine::GameObject* child : banners->children())
      if (!child->isDestroying())
        if (auto* text = child->getComponentInChildren<engine::Text>()) return text->text();
    return {};
  }

  std::vector<std::string> analyticsNames() const {
    std::vector<std::string> names;
    for (const auto& e : data.analytics.events) names.push_back(e.name);
    return names;
  }

  static std::string tr(const std::string& key) { return Translations::Instance().translate(key); }

  RecordingUnit view;
  GameController* game = nullptr;
  engine::GameObject* banners = nullptr;
};

}  // namespace game::testing
