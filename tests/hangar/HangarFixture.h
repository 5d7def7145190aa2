// The main-scene slice of the menu tests with the hangar registered: the
// game's English texts and pictures, spaceship templates and spaceships put
// into the stores, the wallet filled, and the hangar opened through the
// main menu's button, as a player would open it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "fleet/SpaceshipAssets.h"
#include "data/DataContext.h"
#include "data/User.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Font.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarScreens.h"
#include "hangar/UpgradeController.h"
#include "shell/menu/MenuFixture.h"

namespace game::testing {

class HangarTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The game's pictures are drawn once per run and put back for every test.
    static std::vector<engine::SpritePtr> pictures;
    if (pictures.empty()) {
      engine::ArtRegistry::clear();
      registerGameArt();
      engine::ArtRegistry::drawAll();
      for (const std::string& name : engine::SpriteRegistry::names()) pictures.push_back(engine::SpriteRegistry::get(name));
      engine::ArtRegistry::clear();
    }
    for (const engine::SpritePtr& picture : pictures) engine::SpriteRegistry::add(picture);
    // Built once per run from the pictures drawn above; later tests reuse it.
    SpaceshipAssets::Instance();
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    DataContext::setTranslator(&Translations::Instance());
    registerHangarScreens();
  }

  void TearDown() override { MenuTest::TearDown(); }

  static void fillWallet(CurrencyModel money = {999'000'000, 6}, CurrencyModel screw = {999'000'000, 3},
                         CurrencyModel elixir = {999'000'000, 0}) {
    User::setMoney(money);
    User::setScrew(screw);
    User::setElixir(elixir);
  }

  // A template of the type with rarity `type % 4` and the test numbers.
  static void addTemplate(std::uint8_t type) {
    SpaceshipTemplateRecord r = testShipTemplate(type);
    r.rarity = static_cast<std::uint8_t>(type % 4);
    r.defense = 10;
    r.defenseIncreasement = 2;
    SpaceshipStore::storeSpaceshipTemplate(r);
  }

  // An owned spaceship of the type (its template is added) on `dock` (-1 in the hangar).
  static SpaceshipModel addShip(std::uint8_t type, int dock, std::uint16_t level = 1, std::uint8_t stars = 0) {
    addTemplate(type);
    SpaceshipRecord r;
    r.id = 100u + type;
    r.userid = 42;
    r.type = type;
    r.dockNumber = static_cast<std::int8_t>(dock);
    r.level = level;
    r.stars = stars;
    const auto stored = SpaceshipStore::storeSpaceship(r);
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(SpaceshipModel{});
  }

  // The main scene with docks unlocked as in `unlockedDocks` ("11000"), the
  // introduction at `introductionState`, and the hangar opened from the menu.
  void openHangar(const std::string& unlockedDocks = "11111", std::int32_t introductionState = 11) {
    User::setIntroductionState(introductionState);
    GetAppStartResponseACO snapshot;
    snapshot.success = true;
    GetAppStartDataACO start;
    UserADO user;
    user.id = 42;
    user.name = "Pilot";
    user.campaignLevel = 3;
    user.unlockedDockNumbers = unlockedDocks;
    start.user = user;
    snapshot.data = start;
    SceneParameters::setMainAppStartResponse(snapshot);

    engine::GameObject* api = scene().createObject("ApiRequest");
    api->setTag(GlobalConstants::TAG_APIREQUEST);
    api->addComponent<ApiRequest>();
    canvasObject = scene().createObject("MainCanvas");
    canvasObject->setTag(GlobalConstants::TAG_MAINCANVAS);
    canvas = canvasObject->addComponent<engine::Canvas>();
    menuLayer = layer("MenuLayer");
    fullscreenMenu = layer("FullscreenMenu");
    layer("CurrencyAnimationLayer");
    host = PopUpController::create(*layer("PopUpLayer"));
    engine::GameObject* bannerLayer = layer("InfoBannerOverlay");
    engine::GameObject* object = scene().createObject("GameController");
    object->setTag(GlobalConstants::TAG_GAMECONTROLLER);
    game = object->addComponent<GameController>();
    game->fullscreenMenu = fullscreenMenu->handle();
    game->infoBannerOverlay = bannerLayer->handle();
    engine::GameObject* waiting = layer("StartApiCallLoading");
    waiting->setActive(false);
    game->startApiCallLoading = waiting->handle();
    menu = MenuController::build(*menuLayer, fullscreenMenu);
    game->setup();
    stepFrame();
    menu->onUpgradeMenuButtonClicked();
    stepFrames(2);
    hangar = fullscreenMenu->getComponentInChildren<UpgradeController>(true);
    ASSERT_NE(hangar, nullptr);
    details = hangar->detailsController();
    ASSERT_NE(details, nullptr);
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) stepFrame();
  }

  // Presses a button the way a tap does, then lets the frame run.
  void press(const engine::Handle<engine::GameObject>& object) {
    ASSERT_TRUE(object.get());
    auto* button = object->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << object->name();
    button->press();
    stepFrame();
  }

  // A finger's tap on the middle of an element, then the frame that handles it.
  void tapOn(const engine::Handle<engine::GameObject>& object) {
    ASSERT_TRUE(object.get());
    ASSERT_TRUE(object->activeInHierarchy()) << object->name();
    engine::test::tap(*object);
    stepFrame();
  }
  void tapAtPoint(engine::Vec2 point) {
    engine::test::tapAt(point);
    stepFrame();
  }

  std::string bannerText() {
    for (engine::GameObject* o : scene().objects())
      if (o->name() == "InfoBanner" && !o->isDestroying())
        if (auto* t = o->getComponentInChildren<engine::Text>(true)) return t->text();
    return "";
  }

  static std::string tr(const char* key) { return Translations::Instance().translate(key); }

  UpgradeController* hangar = nullptr;
  DetailsController* details = nullptr;
};

}  // namespace game::testing
