// The change, add and buy pop-up: docking a spaceship on an empty dock,
// changing the docked one, browsing, buying a type from the server (paid
// only once the server sold it), and the list's rows and columns.
#include <gtest/gtest.h>

#include <utility>

#include "engine/ui/ScrollView.h"
#include "hangar/HangarUi.h"
#include "hangar/PUCSCard.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

class PopUpUpgradeChangeSpaceshipTest : public HangarTest {
 protected:
  // Looks the pop-up up anew on every call, because it closes or is replaced during the tests. The
  // result is null when nothing is open or when the open pop-up is of another kind.
  PopUpUpgradeChangeSpaceship* popUp() {
    engine::GameObject* open = host->currentPopUp();
    return open ? open->getComponentInChildren<PopUpUpgradeChangeSpaceship>(true) : nullptr;
  }
  // An owned ship's tile carries spaceshipModel, one for sale spaceshipTemplateModel; a type is
  // found either way, and the filled field tells which it is. Needs the pop-up open, and gives
  // null when no tile has the type.
  PUCSSpaceship* tileOfType(int type) {
    for (PUCSSpaceship* tile : popUp()->tiles()) {
      if (tile->spaceshipModel && tile->spaceshipModel->type == type) return tile;
      if (tile->spaceshipTemplateModel && tile->spaceshipTemplateModel->type == type) return tile;
    }
    return nullptr;
  }
  void openFromChooseButton() {
    // The button belongs to a position without a ship, so callers first bring the hangar to one.
    press(details->createModeChooseButton);
    stepFrame();
    ASSERT_NE(popUp(), nullptr);
  }
  // The purchase call answers with a spaceship of the type on `dock`.
  void sellOnPurchase(int type, int dock, bool success = true) {
    // The values are captured by copy, as the responder runs after this helper has returned. In
    // the answer "c" is the type and "d" the dock; other requests get a plain success.
    http.setResponder([type, dock, success](const engine::HttpRequest& request) {
      if (request.url.find("/spaceships/purchased") != std::string::npos) {
        // A refusal is still a delivered answer, with "s" false in its body, not a transport
        // error.
        if (!success) return std::optional(engine::FakeHttpClient::ok(R"({"s":false,"e":null})"));
        return std::optional(engine::FakeHttpClient::ok(
            R"({"s":true,"e":null,"d":{"a":{"a":777,"b":42,"c":)" + std::to_string(type) + R"(,"d":)" +
            std::to_string(dock) + R"(,"e":0,"f":150,"g":1}}})"));
      }
      return std::optional(engine::FakeHttpClient::ok(R"({"s":true,"e":null})"));
    });
  }
};

TEST_F(PopUpUpgradeChangeSpaceshipTest, AddModeDocksThePickedSpaceshipAndAdvancesTheIntroduction) {
  addShip(1, 0);
  addShip(6, -1);
  openHangar("11000", 9);
  hangar->showSpaceship(1, false, false);
  openFromChooseButton();
  EXPECT_TRUE(popUp()->isAddMode());
  EXPECT_FALSE(shown(popUp()->cancelButton));
  EXPECT_TRUE(host->isPopUpTypeOpen("UpgradeChangeSpaceship"));
  // Early in the introduction the list holds still.
  EXPECT_FALSE(popUp()->spaceshipList->enabled());

  tileOfType(6)->onClick();
  press(popUp()->okButton);
  stepFrame();
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradeChangeSpaceship"));
  ASSERT_TRUE(SpaceshipStore::getSpaceshipByDockNumber(1).has_value());
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(1)->type, 6);
  EXPECT_EQ(requestsTo("/spaceships/change").size(), 1u);
  // An empty position holds -1 in dockNumbers(), so 1 here shows that position 1 has taken up its
  // dock.
  EXPECT_EQ(hangar->dockNumbers()[1], 1);
  EXPECT_EQ(details->currentDockNumber(), 1);
  // The hangar was opened at introduction state 9; docking the ship moves it one step on and tells
  // the server once.
  EXPECT_EQ(User::getIntroductionState(), 10);
  EXPECT_EQ(requestsTo("/user/tutorial").size(), 1u);
  EXPECT_TRUE(shown(hangar->closeButtonIntroductionFinger));
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, ChangeModeSwapsTheDockedSpaceshipForThePickedOne) {
  addShip(1, 0);
  addShip(6, -1);
  openHangar();
  press(details->changeButton);
  stepFrame();
  ASSERT_NE(popUp(), nullptr);
  EXPECT_FALSE(popUp()->isAddMode());
  EXPECT_FLOAT_EQ(popUp()->spaceshipListWidth(), 1742.0f - 810.0f - 15.0f);
  tileOfType(6)->onClick();
  EXPECT_EQ(popUp()->leftCard->content->activeSelf(), true);
  press(popUp()->okButton);
  stepFrame();
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(0)->type, 6);
  EXPECT_EQ(SpaceshipStore::getSpaceshipByType(1)->dockNumber, -1);
  // Two ships change, one leaving the dock and one taking it, yet both go out in a single request.
  EXPECT_EQ(requestsTo("/spaceships/change").size(), 1u);
  EXPECT_EQ(details->currentTabSpaceshipModel()->type, 6);
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, PickingTheDockedSpaceshipJustCloses) {
  addShip(1, 0);
  addShip(6, -1);
  openHangar();
  press(details->changeButton);
  stepFrame();
  tileOfType(1)->onClick();
  press(popUp()->okButton);
  stepFrame();
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradeChangeSpaceship"));
  EXPECT_TRUE(requestsTo("/spaceships/change").empty());
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(0)->type, 1);
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, ATypeForSaleCannotBeDockedBeforeItIsBought) {
  addShip(1, 0);
  addShip(6, -1);
  addTemplate(9);
  openHangar("11000");
  hangar->showSpaceship(1, false, false);
  openFromChooseButton();
  // An owned ship is picked first so that the tile for sale has a selection to clear; were it
  // kept, OK would dock type 6 though the player had just tapped type 9.
  tileOfType(6)->onClick();
  tileOfType(9)->onClick();
  EXPECT_FALSE(popUp()->selectedSpaceshipModel().has_value());
  EXPECT_FLOAT_EQ(popUp()->okButton->getComponent<engine::Image>()->alpha(), 0.5f);
  press(popUp()->okButton);
  EXPECT_TRUE(host->isPopUpTypeOpen("UpgradeChangeSpaceship"));
  EXPECT_FALSE(SpaceshipStore::getSpaceshipByDockNumber(1).has_value());
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, BuyingPaysOnlyWhenTheServerSold) {
  fillWallet({3'000'000, 0});
  addShip(1, 0);
  addTemplate(9);  // 2,100,000
  sellOnPurchase(9, -1);
  openHangar();
  press(hangar->overviewButton);
  stepFrame();
  ASSERT_NE(popUp(), nullptr);
  // Opened from the overview, the pop-up has no dock to fill, so there is nothing for OK to
  // confirm.
  EXPECT_FALSE(shown(popUp()->okButton));
  PUCSSpaceship* forSale = tileOfType(9);
  ASSERT_NE(forSale, nullptr);
  EXPECT_EQ(textOf(forSale->buyButtonAmount), CurrencyModel(2'100'000, 0).ToString());
  press(forSale->buyButton);
  stepFrames(3);
  EXPECT_EQ(requestsTo("/spaceships/purchased").size(), 1u);
  ASSERT_TRUE(SpaceshipStore::getSpaceshipByType(9).has_value());
  EXPECT_EQ(game->getMoney(), CurrencyModel(900'000, 0));
  // The list is rebuilt: the new spaceship is owned and chosen on the card.
  PUCSSpaceship* owned = tileOfType(9);
  // forSale pointed into the old list, so the tile is looked up again instead of being reused.
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->spaceshipModel.has_value());
  EXPECT_TRUE(popUp()->rightCard->content->activeSelf());
  EXPECT_EQ(data->analytics.events.back().name, "Spaceships_Purchased_2");
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, AFailedOrRefusedPurchaseTakesNothing) {
  struct Case {
    const char* what;
    CurrencyModel money;
    bool serverSells;
    std::size_t calls;
    std::string banner;
  };
  // The first case has enough money and fails at the server, after one call. The second is one
  // short of 2,100,000 and is stopped before the call, though the server would have sold.
  for (const Case& c : {Case{"server refuses", {3'000'000, 0}, false, 1, ""},
                        Case{"too dear", {2'099'999, 0}, true, 0, "battle_menu_info_banner_not_enough_cash"}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    fillWallet(c.money);
    addShip(1, 0);
    addTemplate(9);
    sellOnPurchase(9, -1, c.serverSells);
    openHangar();
    press(hangar->overviewButton);
    stepFrame();
    press(tileOfType(9)->buyButton);
    stepFrames(3);
    EXPECT_EQ(requestsTo("/spaceships/purchased").size(), c.calls);
    EXPECT_FALSE(SpaceshipStore::getSpaceshipByType(9).has_value());
    EXPECT_EQ(game->getMoney(), c.money);
    if (!c.banner.empty()) {
      EXPECT_EQ(bannerText(), tr(c.banner.c_str()));
    }
    EXPECT_FALSE(game->isStartApiCallLoadingShown());
  }
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, APurchaseAnsweredAfterTheListWasReplacedStillStoresAndPays) {
  fillWallet({3'000'000, 0});
  addShip(1, 0);
  addTemplate(9);  // 2,100,000
  // The server takes its time with the purchase.
  http.setResponder([](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
    // An empty optional leaves the request open until respondOk answers it by its id.
    if (request.url.find("/spaceships/purchased") != std::string::npos) return std::nullopt;
    return engine::FakeHttpClient::ok(R"({"s":true,"e":null})");
  });
  openHangar();
  tapOn(hangar->overviewButton);
  stepFrame();
  ASSERT_NE(tileOfType(9), nullptr);
  tapOn(tileOfType(9)->buyButton);
  ASSERT_EQ(requestsTo("/spaceships/purchased").size(), 1u);
  EXPECT_TRUE(game->isStartApiCallLoadingShown());
  // Another pop-up takes the list's place before the answer comes.
  host->showPopUp(GlobalConstants::POPUP_TYPE_SETTINGS);
  stepFrames(2);
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradeChangeSpaceship"));
  // The responder answers everything else at once, so the purchase is the one still open; the URL
  // is checked before it is answered.
  const engine::FakeHttpClient::Sent* purchase = http.firstOpen();
  ASSERT_NE(purchase, nullptr);
  ASSERT_NE(purchase->request.url.find("/spaceships/purchased"), std::string::npos);
  http.respondOk(purchase->id, R"({"s":true,"e":null,"d":{"a":{"a":777,"b":42,"c":9,"d":-1,"e":0,"f":150,"g":1}}})");
  stepFrames(2);
  // The pop-up that sent the purchase is gone by now, so storing, paying and hiding the loading
  // display must not depend on its tiles.
  ASSERT_TRUE(SpaceshipStore::getSpaceshipByType(9).has_value());
  EXPECT_EQ(SpaceshipStore::getSpaceshipByType(9)->dockNumber, -1);
  EXPECT_EQ(game->getMoney(), CurrencyModel(900'000, 0));
  EXPECT_FALSE(game->isStartApiCallLoadingShown());
  EXPECT_EQ(data->analytics.events.back().name, "Spaceships_Purchased_2");
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, APurchaseOnADockThatDoesNotExistIsStoredInTheHangarAndPaid) {
  // Docks run from 0 to 4, and -1 means none. 5 is the first number past the end, 9 lies further
  // out, and -2 is below the value for none; all three must be stored as -1.
  for (int dock : {9, 5, -2}) {
    SCOPED_TRACE(dock);
    TearDown();
    SetUp();
    fillWallet({3'000'000, 0});
    addShip(1, 0);
    addTemplate(9);
    sellOnPurchase(9, dock);
    openHangar();
    tapOn(hangar->overviewButton);
    stepFrame();
    tapOn(tileOfType(9)->buyButton);
    stepFrames(3);
    ASSERT_TRUE(SpaceshipStore::getSpaceshipByType(9).has_value());
    EXPECT_EQ(SpaceshipStore::getSpaceshipByType(9)->dockNumber, -1);
    EXPECT_EQ(game->getMoney(), CurrencyModel(900'000, 0));
    // Not standing on a dock, it is no hangar position either.
    EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{0, -1, -1, -1, -1}));
  }
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, TheCardPanelIsAsWideAsEachModeAsksAndLeavesTheListTappable) {
  struct Case {
    const char* mode;
    float panelWidth;
    float listWidth;
    std::size_t lastColumn;  // the right-most tile of the first row
  };
  // Panel and list share a fixed width: 892 + 1285 and 1260 + 917 both make 2177. The wider list
  // has four columns, so the last tile of its first row is index 3; the narrower has three, so
  // index 2.
  for (const Case& c : {Case{"overview", 892, 1285, 3}, Case{"add", 892, 1285, 3}, Case{"change", 1260, 917, 2}}) {
    SCOPED_TRACE(c.mode);
    TearDown();
    SetUp();
    // Docks 0 to 3 are filled, which leaves dock 4 empty for the add mode.
    for (std::uint8_t type = 0; type < 4; ++type) addShip(type, type);
    addShip(6, -1);
    openHangar();
    const std::string mode = c.mode;
    if (mode == "overview") {
      tapOn(hangar->overviewButton);
    } else if (mode == "add") {
      // Stepping left from the first position wraps round to the last.
      tapOn(hangar->navigationLeftButton);  // position 4, empty and bought
      stepSeconds(0.3);
      tapOn(details->createModeChooseButton);
    } else {
      tapOn(details->changeButton);
    }
    stepFrame();
    ASSERT_NE(popUp(), nullptr);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*popUp()->cardPanel).size().x, c.panelWidth);
    EXPECT_FLOAT_EQ(popUp()->spaceshipListWidth(), c.listWidth);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(popUp()->spaceshipList->gameObject()).size().x, c.listWidth);
    const auto tiles = popUp()->tiles();
    ASSERT_GT(tiles.size(), c.lastColumn);
    PUCSSpaceship* last = tiles[c.lastColumn];
    // The tile at the end of the row is the one a card panel that is too wide would cover; the
    // selected ID shows that the tap reached it.
    tapOn(last->gameObject().handle());
    ASSERT_TRUE(popUp()->selectedSpaceshipModel().has_value());
    EXPECT_EQ(popUp()->selectedSpaceshipModel()->ID, last->spaceshipModel->ID);
  }
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, TheFirstAddPopUpPointsAtTheBuyButtonOfTheFreeSpaceship) {
  for (const auto& [width, height] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(width);
    TearDown();
    SetUp();
    engine::Screen::setSize(width, height);
    // A new player owns no spaceship; the cheapest type is free.
    addTemplate(4);
    addTemplate(0);
    openHangar("00100", 9);
    tapOn(details->createModeChooseButton);
    stepFrames(3);
    ASSERT_NE(popUp(), nullptr);
    ASSERT_TRUE(shown(popUp()->introductionFinger));
    PUCSSpaceship* free = tileOfType(4);
    ASSERT_NE(free, nullptr);
    const engine::Rect finger = engine::RectTransform::of(*popUp()->introductionFinger).worldRect();
    const engine::Rect buy = engine::RectTransform::of(*free->buyButton).worldRect();
    // The finger points left: its tip is the middle of its left edge.
    const engine::Vec2 tip{finger.x, finger.y + finger.height / 2};
    // The slack is 24 at a width of 1920 and scales with the screen: 18 at 1440, 29.25 at 2340. It
    // is given on the right alone, so the tip may stand just past the button's right edge but not
    // left of the button.
    const float slack = 24.0f * static_cast<float>(width) / 1920.0f;
    EXPECT_GE(tip.x, buy.x);
    EXPECT_LE(tip.x, buy.x + buy.width + slack);
    EXPECT_GE(tip.y, buy.y);
    EXPECT_LE(tip.y, buy.y + buy.height);
  }
}

TEST_F(PopUpUpgradeChangeSpaceshipTest, RowsStartBelowEachOtherInAlternatingShades) {
  // Types 0 to 4 are docked and 5 is not, which makes six owned tiles in two full rows; type 8,
  // for sale, takes the third row alone.
  for (std::uint8_t type = 0; type < 6; ++type) addShip(type, type < 5 ? type : -1);
  addTemplate(8);
  openHangar();
  press(details->changeButton);
  stepFrame();
  // Three tiles a row in change mode: owned 3 + 3, then the label row for sale.
  const auto& rows = popUp()->rows();
  ASSERT_EQ(rows.size(), 3u);
  // The first row begins 10 below the top and the next ones where the row before ends, with no
  // gap: rows 200 high would stand at -10, -210 and -410.
  float expectedTop = -10.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::RectTransform& r = engine::RectTransform::of(*rows[i]);
    EXPECT_FLOAT_EQ(r.anchoredPosition().y, expectedTop) << i;
    expectedTop -= r.size().y;
    EXPECT_EQ(rows[i]->getComponent<engine::Image>()->color(), HangarUi::html(i % 2 == 1 ? "#ecede7" : "#e7e8e0"));
  }
  EXPECT_EQ(popUp()->tiles().size(), 7u);
}

struct ColumnCase {
  float listWidth;
  float outer;
  float minimum;
  float tile;
  int columns;
  float spacing;
};

TEST(PopUpUpgradeChangeSpaceshipLayoutTest, ColumnsNeverDropBelowOneAndOneColumnHasNoSpacing) {
  // Width 1285 less 100 leaves 1185. Four tiles of 220 take 880, and the other 305 makes three
  // gaps of about 101.7; a fifth tile would leave four gaps of 21.25, below the minimum of 30. At
  // 917 a fourth tile would need 880 of the 867 left, so it stays at three.
  const ColumnCase cases[] = {
      {1285, 100, 30, 220, 4, (1285 - 100 - 880) / 3.0f},
      {917, 50, 20, 220, 3, (917 - 50 - 660) / 2.0f},
      {300, 50, 20, 220, 1, 0},
      {100, 50, 20, 220, 1, 0},
      {500, 100, 0, 0, 1, 0},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.listWidth);
    // A list of 100 has less room than one tile, and a tile width of 0 cannot be divided by; both
    // must still give one column. One column has no gap, so its spacing is 0 rather than a
    // division by n - 1.
    const int n = PopUpUpgradeChangeSpaceship::columnsFor(c.listWidth, c.outer, c.minimum, c.tile);
    EXPECT_EQ(n, c.columns);
    EXPECT_FLOAT_EQ(PopUpUpgradeChangeSpaceship::spacingFor(c.listWidth, c.outer, c.tile, n), c.spacing);
  }
}

}  // namespace
}  // namespace game::testing
