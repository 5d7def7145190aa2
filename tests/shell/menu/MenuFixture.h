// A headless main-scene slice for the menu tests: the engine with the UI's
// input stage on a 1920 x 1080 screen, a data context with an in-memory
// database and settings store, the fake HTTP client behind the scene's
// server client, the game state set up from a start-up snapshot, the pop-up
// host, and the menu built on a canvas with its full-screen layer. Texts come
// from a small translation file whose texts name their keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/MenuArt.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ApiRequest.h"
#include "server/wire/GetAppStartResponseACO.h"
#include "shell/GameController.h"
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

// Builds and tears down the world that menu tests run in. SetUp clears state shared by the whole
// process, then puts in place the texts, data scope, pictures and HTTP client that the scene will
// use. A test next calls buildScene, which passes a snapshot through SceneParameters, creates the
// tagged objects and steps one frame; after that the member pointers can be used. TearDown drops
// the scene and then undoes the shared settings, so the next test starts from the same point.
inline constexpr const char* kMenuTestBaseUrl = "https://game.test:3000/v1";

inline std::string menuTranslations() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
         "  <string name=\"game_menu_upgrade\">Hangar</string>\n"
         "  <string name=\"game_menu_idlecash_label\">Idle cash</string>\n"
         "  <string name=\"game_menu_idleelixir_label\">Idle elixir</string>\n"
         "  <string name=\"game_menu_campaign\">Campaign</string>\n"
         "  <string name=\"game_menu_campaign_level\">Level {0}</string>\n"
         "  <string name=\"battle_menu_online_button_label_text\">Online</string>\n"
         "  <string name=\"popup_settings_title\">Settings</string>\n"
         "</resources>\n";
}

// A spaceship template with small, valid numbers.
inline SpaceshipTemplateRecord testShipTemplate(std::uint8_t type) {
  // Only the type varies, so two templates differ in nothing else. The increase factors are text,
  // while the base values are plain numbers.
  SpaceshipTemplateRecord r;
  r.type = type;
  r.cash = 100;
  r.cashIncreaseFactor = "1.1";
  r.screw = 5;
  r.screwIncreaseFactor = "1.05";
  r.health = 100;
  r.healthIncreaseFactor = "1.05";
  r.damage = 10;
  r.damageIncreaseFactor = "1.05";
  r.speed = 10;
  r.speedIncreaseFactor = "1.05";
  r.defenseReductionLevelStep = 1;
  return r;
}

class MenuTest : public test::EngineFixture {
 protected:
  // A derived fixture may run TearDown and SetUp several times on one object, as the screenshot
  // test does for each screen size, so everything here must replace what an earlier round left.
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    ShellHooks::reset();
    SceneParameters::reset();
    MenuController::resetHooks();
    MenuController::eventOnCampaignBattleWon().clear();
    engine::Application::reset();
    ApiRequest::setBaseUrl(kMenuTestBaseUrl);
    Translations::setLanguageProvider([] { return std::string("English"); });
    // The name must match the language given above: "English" leads to "Translations/English", and
    // any other name yields no file.
    Translations::setLoader([](const std::string& name) -> std::optional<std::string> {
      if (name == "Translations/English") return menuTranslations();
      return std::nullopt;
    });
    data = std::make_unique<ScopedDataContext>();
    // A fresh client drops the requests recorded in an earlier round on the same fixture object.
    http = engine::FakeHttpClient();
    // Plain pictures under the menu's names, so picture changes can be seen.
    for (const char* name : {menuart::BUTTON, menuart::ICON_CAMPAIGN, menuart::ICON_CAMPAIGN_LEVEL, menuart::ARROW_1,
                             menuart::ARROW_2, menuart::ARROW_3, menuart::SWORDS, menuart::FINGER})
      engine::SpriteRegistry::add(engine::makeSprite(name, std::make_shared<engine::Picture>(64, 48)));
    User::setUser(7);
    User::generateAndStoreLoginName();
    User::generateAndStoreLoginPassword();
    httpScope = std::make_unique<engine::ScopedHttpClient>(http);
    // Every request gets this same successful answer, whatever its path, until a test sets another
    // responder.
    http.setResponder([](const engine::HttpRequest&) {
      return std::optional(engine::FakeHttpClient::ok(R"({"s":true,"e":null})"));
    });
    PopUpTemplates::registerAll();
  }

  void TearDown() override {
    // Goes first, while the HTTP scope and data context still exist for objects that are being
    // shut down.
    shutdown();
    httpScope.reset();
    data.reset();
    engine::SpriteRegistry::clear();
    engine::Application::reset();
    ShellHooks::reset();
    SceneParameters::reset();
    MenuController::resetHooks();
    MenuController::eventOnCampaignBattleWon().clear();
    Translations::resetSources();
    ApiRequest::setBaseUrl(ApiRequest::defaultBaseUrl());
  }

  // The main scene's objects with the game state at `campaignLevel`, the
  // introduction at `introductionState`; the menu has run its first frame.
  void buildScene(std::int32_t introductionState, std::uint16_t campaignLevel = 0) {
    // Stored before the menu is built, so its first frame already sees this state. With 8, for
    // example, the idle cash row shows but the campaign button does not.
    User::setIntroductionState(introductionState);
    GetAppStartResponseACO snapshot;
    snapshot.success = true;
    // This local hides the fixture member of the same name for the rest of the method.
    GetAppStartDataACO data;
    UserADO user;
    // Differs from the 7 stored in SetUp, so the two ids can be told apart.
    user.id = 42;
    user.name = "Pilot";
    user.campaignLevel = campaignLevel;
    user.unlockedDockNumbers = "11000";
    data.user = user;
    snapshot.data = data;
    // Must be in place before game->setup() below.
    SceneParameters::setMainAppStartResponse(snapshot);

    engine::GameObject* api = scene().createObject("ApiRequest");
    api->setTag(GlobalConstants::TAG_APIREQUEST);
    api->addComponent<ApiRequest>();

    canvasObject = scene().createObject("MainCanvas");
    canvasObject->setTag(GlobalConstants::TAG_MAINCANVAS);
    canvas = canvasObject->addComponent<engine::Canvas>();
    menuLayer = layer("MenuLayer");
    fullscreenMenu = layer("FullscreenMenu");
    host = PopUpController::create(*layer("PopUpLayer"));

    engine::GameObject* object = scene().createObject("GameController");
    object->setTag(GlobalConstants::TAG_GAMECONTROLLER);
    game = object->addComponent<GameController>();
    // The game gets its layer, and the menu is built, before setup runs; the frame step comes
    // last.
    game->fullscreenMenu = fullscreenMenu->handle();
    menu = MenuController::build(*menuLayer, fullscreenMenu);
    game->setup();
    stepFrame();
  }

  // Needs canvasObject to be set, since the layer becomes its child. Anchors at opposite corners
  // with no extra size make it fill the canvas at any screen size.
  engine::GameObject* layer(const char* name) {
    engine::GameObject* go = scene().createObject(name, canvasObject);
    auto* rect = go->addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    return go;
  }

  // False for an empty handle as well as for an object hidden by itself or by a parent.
  static bool shown(const engine::Handle<engine::GameObject>& object) {
    return object.get() && object->activeInHierarchy();
  }
  // The marker keeps a missing text apart from an empty one.
  static std::string textOf(const engine::Handle<engine::Text>& text) { return text.get() ? text->text() : "<none>"; }
  // Unlike shown, this needs a live object that has a RectTransform.
  static engine::Vec2 anchored(const engine::Handle<engine::GameObject>& object) {
    return object->getComponent<engine::RectTransform>()->anchoredPosition();
  }

  // Requests sent to a path under the test base address.
  std::vector<engine::HttpRequest> requestsTo(const std::string& path) const {
    // The whole address must match, so "/a" finds neither "/a/" nor "/a?b=1". The result holds
    // copies in the client's order and does not grow with later requests.
    std::vector<engine::HttpRequest> out;
    for (const auto& sent : http.sent())
      if (sent.request.url == std::string(kMenuTestBaseUrl) + path) out.push_back(sent.request);
    return out;
  }

  std::unique_ptr<ScopedDataContext> data;
  engine::FakeHttpClient http;
  // Declared after the client it is made from, so it is destroyed first.
  std::unique_ptr<engine::ScopedHttpClient> httpScope;
  // The scene's objects are not owned here: these pointers are set by buildScene and are valid
  // only until TearDown.
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* menuLayer = nullptr;
  engine::GameObject* fullscreenMenu = nullptr;
  PopUpController* host = nullptr;
  GameController* game = nullptr;
  MenuController* menu = nullptr;
};

}  // namespace game::testing
