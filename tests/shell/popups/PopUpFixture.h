// A headless main-scene slice for the pop-up, counter and banner tests: the
// engine with the UI's input stage, a 1920x1080 screen, a data context with
// an in-memory database and settings store, the fake HTTP client behind the
// scene's server client, a canvas with the pop-up host, the game state, and
// a small translation file whose texts name their keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "server/ApiRequest.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/PopUpTemplates.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"
#include "shell/Translations.h"
#include "support/EngineFixture.h"
#include "support/UiTestHelpers.h"
#include "support/data/DataContextFixture.h"

namespace game::testing {

inline constexpr const char* kTestBaseUrl = "https://game.test:3000/v1";

// Every key the tests read, with a text that is easy to recognise.
inline std::string testTranslations() {
  const char* keys[] = {"popup_settings_title",
                        "popup_settings_email_label",
                        "popup_settings_email_button",
                        "popup_settings_rate_label",
                        "popup_settings_rate_button",
                        "popup_settings_privacy_policy_label",
                        "popup_settings_privacy_policy_button",
                        "popup_settings_terms_label",
                        "popup_settings_terms_button",
                        "popup_username_title",
                        "popup_username_description",
                        "popup_username_placeholder",
                        "popup_loadingnetworkerror_title",
                        "game_menu_cash_label",
                        "game_menu_screw_label",
                        "game_menu_diamonds_label",
                        "game_menu_elixir_label",
                        "game_menu_league_label",
                        "game_menu_league_points_label",
                        "game_menu_league_max",
                        "game_menu_strength_label"};
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
  for (const char* key : keys) xml += std::string("  <string name=\"") + key + "\">T:" + key + "</string>\n";
  return xml + "</resources>\n";
}

inline std::string t(const std::string& key) { return "T:" + key; }

class PopUpTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    ShellHooks::reset();
    SceneParameters::reset();
    engine::Application::reset();
    PopUpController::eventOnPopUpClosed().clear();
    ApiRequest::setBaseUrl(kTestBaseUrl);
    useTranslations(testTranslations());
    User::setUser(7);
    User::generateAndStoreLoginName();
    User::generateAndStoreLoginPassword();
    httpScope = std::make_unique<engine::ScopedHttpClient>(http);
    http.setResponder([](const engine::HttpRequest&) {
      return std::optional(engine::FakeHttpClient::ok(R"({"s":true,"e":null})"));
    });
    PopUpTemplates::registerAll();
    beforeScene();

    engine::GameObject* api = scene().createObject("ApiRequest");
    api->setTag(GlobalConstants::TAG_APIREQUEST);
    api->addComponent<ApiRequest>();

    canvasObject = scene().createObject("MainCanvas");
    canvasObject->setTag(GlobalConstants::TAG_MAINCANVAS);
    canvas = canvasObject->addComponent<engine::Canvas>();
    layer = scene().createObject("PopUpLayer", canvasObject);
    auto* rect = layer->addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    host = PopUpController::create(*layer);
  }

  void TearDown() override {
    shutdown();
    httpScope.reset();
    engine::Application::reset();
    ShellHooks::reset();
    SceneParameters::reset();
    PopUpController::eventOnPopUpClosed().clear();
    Translations::resetSources();
    ApiRequest::setBaseUrl(ApiRequest::defaultBaseUrl());
  }

  // Runs before the scene's objects are built (art must exist by then).
  virtual void beforeScene() {}

  static void useTranslations(std::string xml) {
    Translations::setLanguageProvider([] { return std::string("English"); });
    Translations::setLoader([xml](const std::string& name) -> std::optional<std::string> {
      if (name == "Translations/English") return xml;
      return std::nullopt;
    });
  }

  // The game state of the scene, set up from the settings store (no snapshot).
  GameController* addGameController() {
    engine::GameObject* object = scene().createObject("GameController");
    object->setTag(GlobalConstants::TAG_GAMECONTROLLER);
    auto* game = object->addComponent<GameController>();
    game->setup();
    return game;
  }

  // Requests sent to a path under the test base address.
  std::vector<engine::HttpRequest> requestsTo(const std::string& path) const {
    std::vector<engine::HttpRequest> out;
    for (const auto& sent : http.sent())
      if (sent.request.url == std::string(kTestBaseUrl) + path) out.push_back(sent.request);
    return out;
  }

  ScopedDataContext data;
  engine::FakeHttpClient http;
  std::unique_ptr<engine::ScopedHttpClient> httpScope;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* layer = nullptr;
  PopUpController* host = nullptr;
};

}  // namespace game::testing
