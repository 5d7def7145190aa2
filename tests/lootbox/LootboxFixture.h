// The main-scene slice of the menu tests with the lootbox screens plugged
// in, the game's own English texts, a banner layer and a waiting overlay,
// and helpers to put boxes into the store, own spaceships, open the menu
// and hold or answer the open call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/LootboxArt.h"
#include "data/DataContext.h"
#include "data/rules/LootboxRecord.h"
#include "data/rules/LootboxStore.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxMenuController.h"
#include "lootbox/LootboxMenuOpening.h"
#include "lootbox/LootboxMenuOpeningCard.h"
#include "lootbox/LootboxMenuPanel.h"
#include "lootbox/LootboxScreens.h"
#include "lootbox/LootboxUi.h"
#include "lootbox/MenuLootboxButton.h"
#include "shell/InfoBanner.h"
#include "shell/menu/MenuFixture.h"

namespace game::testing {

inline constexpr const char* kOpenPath = "/lootbox/open";

class LootboxTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    openReply.reset();
    holdStoredCalls = false;
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    DataContext::setTranslator(&Translations::Instance());
    registerLootboxScreens();
    addLootboxPictures();
    // The open call waits for the test unless it chose an answer.
    http.setResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
      if (request.url == std::string(kMenuTestBaseUrl) + kOpenPath) {
        if (openReply) return openReply;
        return std::nullopt;
      }
      if (holdStoredCalls) return std::nullopt;
      return engine::FakeHttpClient::ok(R"({"s":true,"e":null})");
    });
  }

  void TearDown() override {
    MenuTest::TearDown();
    Translations::resetSources();
  }

  // The scene at the end of the introduction with a banner layer and a waiting overlay.
  void build(std::int32_t diamonds = 0) {
    buildScene(11, 5);
    banner = layer("InfoBanner");
    game->infoBannerOverlay = banner->handle();
    waiting = layer("StartApiCallLoading");
    waiting->setActive(false);
    game->startApiCallLoading = waiting->handle();
    if (diamonds != 0) game->increaseDiamonds(diamonds);
  }

  static LootboxRecord box(std::uint32_t id, std::uint8_t type) {
    LootboxRecord r;
    r.id = id;
    r.userId = 42;
    r.type = type;
    r.duration = 3600;
    return r;
  }
  static LootboxRecord spaceshipBox(std::uint32_t id, std::uint8_t spaceshipType) {
    LootboxRecord r = box(id, 0);
    r.spaceshipType = spaceshipType;
    return r;
  }
  static LootboxRecord cardsBox(std::uint32_t id, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3) {
    LootboxRecord r = box(id, 1);
    r.card1Type = 0;
    r.card1Count = c1;
    r.card2Type = 1;
    r.card2Count = c2;
    r.card3Type = 2;
    r.card3Count = c3;
    return r;
  }
  static LootboxRecord objectsBox(std::uint32_t id, std::uint8_t cashSeconds, std::uint16_t diamonds) {
    LootboxRecord r = box(id, 2);
    r.moneyPercentage = cashSeconds;
    r.diamonds = diamonds;
    return r;
  }
  static LootboxModel store(LootboxRecord r) {
    auto stored = LootboxStore::addBox(r);
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(LootboxModel{});
  }

  // A bought box: openable at once.
  static LootboxModel storeBought(LootboxRecord r) {
    r.startTime = 1;
    return store(r);
  }

  // A template for every spaceship type and owned spaceships of the given types.
  static void ownSpaceships(std::initializer_list<std::uint8_t> types) {
    for (std::uint8_t t = 0; t < 10; ++t) {
      SpaceshipTemplateRecord tpl = testShipTemplate(t);
      tpl.rarity = static_cast<std::uint8_t>(t % 4);
      SpaceshipStore::storeSpaceshipTemplate(tpl);
    }
    std::uint32_t id = 500;
    for (std::uint8_t t : types) {
      SpaceshipRecord s;
      s.id = id++;
      s.userid = 42;
      s.type = t;
      s.level = 3;
      SpaceshipStore::storeSpaceship(s);
    }
  }

  LootboxMenuController* openMenu() {
    menu->onLootboxMenuButtonClicked();
    stepFrame();
    return lootboxMenu();
  }
  LootboxMenuController* lootboxMenu() const {
    for (engine::GameObject* child : fullscreenMenu->children())
      if (auto* c = child->getComponent<LootboxMenuController>(); c && !child->isDestroying()) return c;
    return nullptr;
  }
  MenuLootboxButton* lootboxButton() const {
    return menu->lootboxButton.get() ? menu->lootboxButton->getComponent<MenuLootboxButton>() : nullptr;
  }

  static void click(const engine::Handle<engine::Button>& button) {
    ASSERT_TRUE(button.get());
    button->press();
  }
  static std::string text(const engine::Handle<engine::Text>& t) { return t.get() ? t->text() : "<none>"; }

  // Taps the open button of the panel and plays the panels away and the intro in.
  LootboxMenuOpening* startOpening(LootboxMenuController& lootboxes, int type) {
    click(lootboxes.panel(type)->openButton);
    stepSeconds(0.35);  // panels away
    stepSeconds(0.6);   // delayed start and intro
    LootboxMenuOpening* sequence = lootboxes.sequence();
    EXPECT_TRUE(sequence->isIntroClickAllowed());
    return sequence;
  }

  std::size_t openCalls() const { return requestsTo(kOpenPath).size(); }
  bool answerOpen(const std::string& body) {
    for (const auto& sent : http.sent()) {
      if (sent.request.url == std::string(kMenuTestBaseUrl) + kOpenPath && sent.open && http.respondOk(sent.id, body))
        return true;
    }
    return false;
  }
  bool failOpen() {
    for (const auto& sent : http.sent())
      if (sent.request.url == std::string(kMenuTestBaseUrl) + kOpenPath && sent.open && http.failNetwork(sent.id))
        return true;
    return false;
  }

  // The text of the info banner on screen, empty without one.
  std::string bannerText() const {
    for (engine::GameObject* child : banner->children())
      if (auto* b = child->getComponent<InfoBanner>(); b && !child->isDestroying()) return b->infoText;
    return {};
  }

  // Plain pictures under the lootbox names, so the screens lay out as in play.
  static void addLootboxPictures() {
    for (const char* name :
         {lootboxart::PANEL, lootboxart::PANEL_TOP, lootboxart::PANEL_SHADOW, lootboxart::BOX_SPACESHIP,
          lootboxart::BOX_CARDS, lootboxart::BOX_OBJECTS, lootboxart::CONTENT_SPACESHIP, lootboxart::CONTENT_CARDS,
          lootboxart::CONTENT_OBJECTS, lootboxart::BUTTON_GREEN, lootboxart::BUTTON_BLUE, lootboxart::BUTTON_CLOSE,
          lootboxart::BAR_BACKGROUND, lootboxart::BADGE, lootboxart::SHINE, lootboxart::BACKDROP})
      engine::SpriteRegistry::add(engine::makeSprite(name, std::make_shared<engine::Picture>(64, 64)));
    engine::SpriteRegistry::add(
        engine::makeSprite(lootboxart::BAR_FILL, std::make_shared<engine::Picture>(256, 32)));
  }

  std::optional<engine::HttpResponse> openReply;
  bool holdStoredCalls = false;
  engine::GameObject* banner = nullptr;
  engine::GameObject* waiting = nullptr;
};

}  // namespace game::testing
