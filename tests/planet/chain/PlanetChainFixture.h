// The main scene as the game builds it, with the planet map registered as its
// part: the engine headless at the fixed frame time on a 1920 x 1080 screen,
// a data context with an in-memory database and settings store, the fake HTTP
// client answering every call with success, and the planet units set from a
// start-up snapshot the test describes (levels, bought mines).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "art/CounterArt.h"
#include "art/MenuArt.h"
#include "art/PlanetArt.h"
#include "art/PlanetPopUpArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/UnitLevelRecord.h"
#include "data/rules/UnitPlayedRecord.h"
#include "data/rules/UnitRecord.h"
#include "data/rules/UnitStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Font.h"
#include "engine/scene/Scene.h"
#include "planet/PlanetBoss.h"
#include "planet/PlanetBossMoneyCarrier.h"
#include "planet/PlanetController.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetMaterialTerminal.h"
#include "planet/PlanetMaterialTransporter.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetScreens.h"
#include "planet/PlanetSlot.h"
#include "server/ApiRequest.h"
#include "server/wire/GetAppStartResponseACO.h"
#include "shell/GameController.h"
#include "shell/GameScenes.h"
#include "shell/MenuController.h"
#include "shell/PopUpController.h"
#include "shell/PopUpTemplates.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"
#include "shell/Translations.h"
#include "support/EngineFixture.h"
#include "support/UiTestHelpers.h"
#include "support/data/DataContextFixture.h"

namespace game::testing {

inline constexpr const char* kPlanetTestBaseUrl = "https://game.test:3000/v1";

// What the planet starts from.
struct PlanetStart {
  std::int32_t introductionState = 1;
  std::uint16_t campaignLevel = 0;
  int minesOwned = 1;                       // mines 1..n are bought
  std::array<std::uint16_t, 15> mineLevels{};  // 0: level 1
  std::uint16_t collectorLevel = 1;
  std::uint16_t bossLevel = 1;
  std::uint32_t mineLoad = 10;        // first attribute of every mine
  std::uint32_t collectorLoad = 100;  // first attribute of the collector
  std::uint32_t bossLoad = 1000;      // first attribute of the boss
  std::uint32_t unlockCost = 50;
  bool keepUnits = false;  // the test has set the units itself
  std::string userName = "Pilot";
  std::uint32_t secondsAway = 0;  // the snapshot's time since the player was last active
  bool closeIdleCash = true;      // close the idle-cash pop-up the start offers
};

// The planet units of the start-up snapshot that `start` describes.
inline void setPlanetUnits(const PlanetStart& start) {
  std::vector<UnitRecord> units;
  auto unit = [&](std::uint8_t type, std::uint8_t entry, std::uint32_t first) {
    UnitRecord u;
    u.id = static_cast<std::uint8_t>(units.size() + 1);
    u.unitType = type;
    u.entryID = entry;
    u.upgradeCost = 10;
    u.firstAttribute = first;
    u.secondAttribute = 100;
    u.unlockCost = start.unlockCost;
    units.push_back(u);
  };
  for (std::uint8_t m = 1; m <= 15; ++m) unit(0, m, start.mineLoad);
  for (std::uint8_t e = 1; e <= 8; ++e) unit(2, e, 10);
  unit(1, 1, start.collectorLoad);
  unit(3, 1, start.bossLoad);
  UnitLevelRecord levels;
  levels.boss = start.bossLevel;
  levels.materialCollector = start.collectorLevel;
  for (std::size_t i = 0; i < 15; ++i) levels.m[i] = start.mineLevels[i] ? start.mineLevels[i] : 1;
  for (auto& e : levels.e) e = 1;
  UnitPlayedRecord played;
  for (int i = 0; i < 15; ++i) played.m[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i < start.minesOwned ? 0 : -1);
  for (auto& e : played.e) e = -1;
  UnitStore::setUnits(units, &levels, &played, nullptr);
}


class PlanetChainTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    ShellHooks::reset();
    SceneParameters::reset();
    MenuController::resetHooks();
    MenuController::eventOnCampaignBattleWon().clear();
    engine::Application::reset();
    ApiRequest::setBaseUrl(kPlanetTestBaseUrl);
    Translations::setLanguageProvider([] { return std::string("English"); });
    data = std::make_unique<ScopedDataContext>();
    http = engine::FakeHttpClient();
    User::setUser(7);
    User::generateAndStoreLoginName();
    User::generateAndStoreLoginPassword();
    httpScope = std::make_unique<engine::ScopedHttpClient>(http);
    http.setResponder([](const engine::HttpRequest&) {
      return std::optional(engine::FakeHttpClient::ok(R"({"s":true,"e":null})"));
    });
    PopUpTemplates::registerAll();
    registerPlanetScreens();
  }

  void TearDown() override {
    shutdown();
    httpScope.reset();
    data.reset();
    engine::Application::reset();
    ShellHooks::reset();
    SceneParameters::reset();
    MenuController::resetHooks();
    MenuController::eventOnCampaignBattleWon().clear();
    Translations::resetSources();
    ApiRequest::setBaseUrl(ApiRequest::defaultBaseUrl());
  }

  static void setUnits(const PlanetStart& start) { setPlanetUnits(start); }

  // Builds the scene with mines 1..3 bought and mine 3's construction begun now, lasting `seconds`.
  void buildWithThirdMineUnderConstruction(std::uint32_t seconds) {
    PlanetStart start;
    start.introductionState = 11;
    start.minesOwned = 3;
    setUnits(start);
    UnitModel* third = UnitStore::getMine(3);
    third->UnlockDuration = seconds;
    third->Timer = data->clock.nowSeconds();
    start.keepUnits = true;
    buildScene(start);
  }

  // Builds the main scene from `start` and runs its first frame.
  void buildScene(const PlanetStart& start) {
    User::setIntroductionState(start.introductionState);
    if (!start.keepUnits) setUnits(start);
    GetAppStartResponseACO snapshot;
    snapshot.success = true;
    GetAppStartDataACO content;
    UserADO user;
    user.id = 42;
    user.name = start.userName;
    user.campaignLevel = start.campaignLevel;
    user.unlockedDockNumbers = "11000";
    content.user = user;
    content.secondsSinceLastActive = start.secondsAway;
    snapshot.data = content;
    SceneParameters::setMainAppStartResponse(snapshot);
    GameScenes::buildMainScene(scene());
    game = GameController::find();
    planet = PlanetController::find(scene());
    stepFrame();
    // A pop-up the game state offers at start (idle cash) would sit over the map's buttons.
    if (PopUpController* popUps = PopUpController::find(); popUps && start.closeIdleCash) {
      if (popUps->isPopUpTypeOpen("IdleCash")) popUps->closePopUp();
    }
  }

  PlanetMaterialTerminal* terminal() const { return planet ? planet->terminal() : nullptr; }
  PlanetFactory* factory() const { return planet ? planet->factory() : nullptr; }
  PlanetBoss* boss() const { return planet ? planet->boss() : nullptr; }
  PlanetMine* mine(int id) const {
    for (auto& handle : planet->mines())
      if (auto* m = handle.get(); m && m->unitModel && m->unitModel->ID == id) return m;
    return nullptr;
  }
  PlanetSlot* slot(int id) const { return planet->slots()[static_cast<std::size_t>(id - 1)].get(); }
  PlanetMaterialTransporter* transporter(int number) const {
    for (auto& handle : terminal()->transporters())
      if (auto* t = handle.get(); t && t->transporterNumber == number) return t;
    return nullptr;
  }

  // Requests sent to a path under the test base address.
  int requestsTo(const std::string& path) const {
    int count = 0;
    for (const auto& sent : http.sent())
      if (sent.request.url == std::string(kPlanetTestBaseUrl) + path) ++count;
    return count;
  }

  std::unique_ptr<ScopedDataContext> data;
  engine::FakeHttpClient http;
  std::unique_ptr<engine::ScopedHttpClient> httpScope;
  GameController* game = nullptr;
  PlanetController* planet = nullptr;
};

// The same scene with every picture of the map, the menu and the pop-ups
// drawn, so sizes and crops are those of the real pictures.
class PlanetDrawnChainTest : public PlanetChainTest {
 protected:
  void SetUp() override {
    PlanetChainTest::SetUp();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    registerPlanetArt();
    registerPlanetPopUpArt();
    registerMenuArt();
    registerWidgetArt();
    registerCounterArt();
    registerPopUpArt();
    engine::ArtRegistry::drawAll();
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
  }
  void TearDown() override {
    PlanetChainTest::TearDown();
    engine::ArtRegistry::clear();
    engine::Font::closeAll();
  }
};

}  // namespace game::testing
