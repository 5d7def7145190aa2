// The lootbox flow against the local server's lootbox endpoints: an install
// signed up by the client, then, in this process, the main scene's game
// state and menu with the lootbox screens on the real HTTP client. The
// starter boxes the server gave the new player are put into the store (play
// never reads them from the snapshot), one is unlocked, skipped with
// diamonds and opened card by card; the server must have accepted every
// call in order and hold the result.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "E2eTest.h"
#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/LootboxStore.h"
#include "data/rules/SpaceshipStore.h"
#include "e2e/client/ClientOptions.h"
#include "e2e/client/RealTimeFrames.h"
#include "e2e/client/ServerConnection.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lootbox/LootboxMenuController.h"
#include "lootbox/LootboxMenuOpening.h"
#include "lootbox/LootboxMenuPanel.h"
#include "lootbox/LootboxScreens.h"
#include "server/ApiRequest.h"
#include "server/RuleRecords.h"
#include "server/wire/GetAppStartResponseACO.h"
#include "server/wire/WireJson.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/PopUpTemplates.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"

namespace game::e2e {
namespace {

class LootboxTest : public E2eTest {
 protected:
  void TearDown() override {
    engine::Engine::instance().reset();
    connection.reset();
    DataContext::reset();
    engine::DataFolder::setOverride({});
    MenuController::resetHooks();
    ShellHooks::reset();
    SceneParameters::reset();
    ApiRequest::setBaseUrl(ApiRequest::defaultBaseUrl());
    E2eTest::TearDown();
  }

  // This process takes over the install the client signed up.
  void takeOver(const std::filesystem::path& install) {
    engine::DataFolder::setOverride(install);
    DataContext::reset();
    ClientOptions options;
    options.serverUrl = server().url();
    options.caFile = server().caFile();
    options.dataDir = install.string();
    connection = std::make_unique<ServerConnection>(options);
    engine::Scene& scene = engine::SceneManager::instance().current();
    engine::GameObject* apiObject = scene.createObject("ApiRequest");
    apiObject->setTag(GlobalConstants::TAG_APIREQUEST);
    api = apiObject->addComponent<ApiRequest>();
  }

  // The start-up snapshot as the server holds it now (logging in on the way).
  std::optional<GetAppStartResponseACO> snapshot() {
    std::optional<GetAppStartResponseACO> reply;
    bool done = false;
    api->doCall("/app/start", [&](bool error, const std::string& response, std::int32_t) {
      if (!error) reply = parseWire<GetAppStartResponseACO>(response);
      done = true;
    });
    EXPECT_TRUE(RealTimeFrames::runUntil([&] { return done; }, 20.0));
    if (reply && !reply->success) reply.reset();
    return reply;
  }

  void buildMainScene(const GetAppStartResponseACO& start) {
    SceneParameters::setMainAppStartResponse(start);
    // The session of the login the snapshot call made, as the loading scene hands it over.
    SceneParameters::setMainSessionID(api->getSessionID());
    PopUpTemplates::registerAll();
    registerLootboxScreens();
    engine::Scene& scene = engine::SceneManager::instance().current();
    engine::GameObject* canvasObject = scene.createObject("MainCanvas");
    canvasObject->setTag(GlobalConstants::TAG_MAINCANVAS);
    canvasObject->addComponent<engine::Canvas>();
    auto layer = [&](const char* name) {
      engine::GameObject* go = scene.createObject(name, canvasObject);
      go->addComponent<engine::RectTransform>()->stretchToParent();
      return go;
    };
    engine::GameObject* menuLayer = layer("MenuLayer");
    fullscreen = layer("FullscreenMenu");
    engine::GameObject* object = scene.createObject("GameController");
    object->setTag(GlobalConstants::TAG_GAMECONTROLLER);
    game = object->addComponent<GameController>();
    game->fullscreenMenu = fullscreen->handle();
    game->infoBannerOverlay = layer("InfoBanner")->handle();
    menu = MenuController::build(*menuLayer, fullscreen);
    game->setup();
    runFor(0.2);
  }

  LootboxMenuController* lootboxMenu() const {
    for (engine::GameObject* child : fullscreen->children())
      if (auto* c = child->getComponent<LootboxMenuController>()) return c;
    return nullptr;
  }

  static void runFor(double seconds) {
    const double until = engine::Time::realtimeSinceStartup() + seconds;
    RealTimeFrames::runUntil([&] { return engine::Time::realtimeSinceStartup() >= until; }, seconds + 5.0);
  }

  std::unique_ptr<ServerConnection> connection;
  ApiRequest* api = nullptr;
  engine::GameObject* fullscreen = nullptr;
  GameController* game = nullptr;
  MenuController* menu = nullptr;
};

TEST_F(LootboxTest, StarterSpaceshipBoxIsUnlockedSkippedWithDiamondsAndOpened) {
  const auto install = newInstall();
  Run signup = runClient(install);
  ASSERT_TRUE(signup.exitedWith(0)) << signup.log.text();
  ASSERT_TRUE(server().resetControl());

  takeOver(install);
  std::optional<GetAppStartResponseACO> start = snapshot();
  ASSERT_TRUE(start && start->data && start->data->lootboxes);
  const std::vector<LootboxADO>& starter = *start->data->lootboxes;
  ASSERT_GE(starter.size(), 1u);
  std::uint32_t spaceshipBox = 0;
  std::uint8_t newType = 0;
  for (const LootboxADO& box : starter) {
    ASSERT_TRUE(LootboxStore::addBox(RuleRecords::from(box)));
    if (box.type == 0 && spaceshipBox == 0) {
      spaceshipBox = box.id;
      newType = box.spaceshipType;
    }
  }
  ASSERT_NE(spaceshipBox, 0u) << "the server gives a new player a spaceship box";
  ASSERT_FALSE(SpaceshipStore::getSpaceshipByType(newType));
  buildMainScene(*start);
  const std::int32_t diamondsBefore = game->getDiamonds();

  menu->onLootboxMenuButtonClicked();
  runFor(0.2);
  LootboxMenuController* lootboxes = lootboxMenu();
  ASSERT_NE(lootboxes, nullptr);
  LootboxMenuPanel* panel = lootboxes->panel(0);
  ASSERT_TRUE(panel->lootbox());
  ASSERT_EQ(panel->lootbox()->id, spaceshipBox);

  panel->startUnlockButton->press();
  runFor(1.2);
  const int price = panel->currentPrice();
  ASSERT_GE(price, 1);
  ASSERT_GE(diamondsBefore, price) << "the new player can afford the skip";
  panel->unlockingBuyButton->press();
  EXPECT_EQ(game->getDiamonds(), diamondsBefore - price);

  // The intro, then the only card; the open call leaves with it once the
  // server has taken the unlock and the purchase.
  ASSERT_TRUE(RealTimeFrames::runUntil([&] { return lootboxes->sequence()->isIntroClickAllowed(); }, 5.0));
  lootboxes->sequence()->onIntroClicked();
  ASSERT_TRUE(RealTimeFrames::runUntil([&] { return !lootboxes->openingLootbox(); }, 20.0));
  ASSERT_TRUE(RealTimeFrames::runUntil([&] { return lootboxes->sequence()->isCardClickAllowed(); }, 5.0));
  lootboxes->sequence()->onCardClicked();
  runFor(0.5);

  EXPECT_FALSE(LootboxStore::getNextLootboxByType(0)) << "opened and gone";
  auto ship = SpaceshipStore::getSpaceshipByType(newType);
  ASSERT_TRUE(ship) << "the reply's spaceship is stored";
  EXPECT_NE(ship->ID, 0u);
  ASSERT_TRUE(RealTimeFrames::runUntil([&] { return !api->isStoredApiCallRunning(); }, 20.0));

  const std::optional<ServerCounters> c = counters();
  ASSERT_TRUE(c);
  for (const char* path : {"/lootbox/startunlock", "/lootbox/buy", "/lootbox/open"}) {
    EXPECT_EQ(c->requestsTo(path), 1u) << path;
    EXPECT_EQ(c->successesOf(path), 1u) << path;
  }

  // The server's side of it: the box is gone, the spaceship is the player's,
  // the wallet matches.
  std::optional<GetAppStartResponseACO> after = snapshot();
  ASSERT_TRUE(after && after->data);
  for (const LootboxADO& box : after->data->lootboxes.value_or(std::vector<LootboxADO>{}))
    EXPECT_NE(box.id, spaceshipBox);
  bool owned = false;
  for (const SpaceshipADO& s : after->data->spaceships.value_or(std::vector<SpaceshipADO>{}))
    owned = owned || (s.type == newType && static_cast<std::int64_t>(s.id) == ship->ID);
  EXPECT_TRUE(owned);
  ASSERT_TRUE(after->data->user);
  EXPECT_EQ(static_cast<std::int64_t>(after->data->user->diamonds), game->getDiamonds());
}

}  // namespace
}  // namespace game::e2e
