// The research laboratory pop-up: which rows it lists and which can be
// bought, the dimmed price, the purchase with its stored call, a refused
// purchase, and the completion text.
#include <gtest/gtest.h>

#include <string>

#include "art/ArtPalette.h"
#include "server/ApiCallQueueStore.h"
#include "data/rules/ResearchRecord.h"
#include "data/rules/ResearchStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PRLRow.h"
#include "planet/PopUpPlanetResearchLaboratory.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// Opens the laboratory pop-up with a chosen number of workbenches and checks its list of open
// researches. What is done lives in the static ResearchStore, counted from 0, while rows are
// numbered from 1, so row n stands for research n - 1. A row can be bought when the research
// before it is done and its first workbench is owned; the money decides only its look and whether
// a purchase goes through. A purchase pays, marks the store, queues a server call and rebuilds the
// list, so rows have to be fetched again by position afterwards.
class ResearchLaboratoryTest : public PlanetScreensTest {
 protected:
  // Begins with a blank record, because the store is static and researches marked by one test
  // would otherwise count in the next.
  void SetUp() override {
    PlanetScreensTest::SetUp();
    ResearchStore::setResearches(ResearchRecord{});
  }
  // The number of workbenches is written after the pop-up is shown but before the frame is
  // stepped, and the rows are read only after that frame. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value.
  PopUpPlanetResearchLaboratory* open(int workstations) {
    auto* popUp = host->showPopUp<PopUpPlanetResearchLaboratory>(GlobalConstants::POPUP_TYPE_PLANETRESEARCHLABORATORY);
    EXPECT_NE(popUp, nullptr);
    popUp->workstationCount = workstations;
    stepFrame();
    return popUp;
  }
  // The index is the position in the current list, not the row number: after one purchase,
  // position 0 holds row 2. There is no range check, so the tests look at the size first where it
  // can vary.
  static PRLRow& row(PopUpPlanetResearchLaboratory& popUp, std::size_t i) { return *popUp.rows()[i].get(); }
  static bool hasButton(PRLRow& r) { return r.button->gameObject().activeSelf(); }
};

TEST_F(ResearchLaboratoryTest, ListsEveryOpenResearchTopToBottom) {
  gameWith(CurrencyModel(0, 0));
  PopUpPlanetResearchLaboratory* popUp = open(0);
  ASSERT_EQ(popUp->rows().size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(row(*popUp, i).rowNumber, static_cast<int>(i) + 1);
    // Rows hang downwards from the top: position 0 is at 0 and position 3 at minus three row
    // heights.
    EXPECT_FLOAT_EQ(engine::RectTransform::of(row(*popUp, i).gameObject()).anchoredPosition().y,
                    -PRLRow::HEIGHT * static_cast<float>(i));
  }
  EXPECT_EQ(popUp->barInfoText->text(), "Researches done: 0 / 7");
  EXPECT_EQ(row(*popUp, 3).titleText->text(), "Manager for workbench 4, 5");
  EXPECT_EQ(row(*popUp, 6).titleText->text(), "Manager for workbench 12, 13, 14, 15");
  EXPECT_EQ(host->headText->text(), "Research laboratory");
}

TEST_F(ResearchLaboratoryTest, WithoutWorkbenchesOnlyTheFirstHasAButton) {
  gameWith(CurrencyModel(0, 0));
  PopUpPlanetResearchLaboratory* popUp = open(0);
  EXPECT_TRUE(hasButton(row(*popUp, 0)));
  EXPECT_EQ(row(*popUp, 0).descriptionText->text(), "");
  for (std::size_t i = 1; i < 7; ++i) EXPECT_FALSE(hasButton(row(*popUp, i))) << i;
  // The hint names the first workbench the research covers. Row 4 is for workbenches 4 and 5, so
  // row 5, at position 4, asks for 6.
  EXPECT_EQ(row(*popUp, 1).descriptionText->text(), "You must buy workbench 2 first.");
  EXPECT_EQ(row(*popUp, 4).descriptionText->text(), "You must buy workbench 6 first.");
}

struct BuyableCase {
  int row;
  int workstations;
  bool previousDone;
  bool buyable;
};

class RowBuyableTest : public ResearchLaboratoryTest, public ::testing::WithParamInterface<BuyableCase> {};

// Tests the rule on a bare row outside any pop-up; its two numbers and the store are enough. The
// loop marks everything before the previous research, and the next line marks the previous one
// only if the case says so. For row 5 the loop sets 0, 1 and 2, and the flag decides about 3.
TEST_P(RowBuyableTest, NeedsThePreviousResearchAndItsWorkbenches) {
  const BuyableCase& c = GetParam();
  for (int i = 0; i < c.row - 2; ++i) ResearchStore::setResearched(i);
  if (c.previousDone && c.row > 1) ResearchStore::setResearched(c.row - 2);
  PRLRow probe;
  probe.rowNumber = c.row;
  probe.workstationCount = c.workstations;
  EXPECT_EQ(probe.isBuyable(), c.buyable);
}

// Row 7 covers workbenches 12 to 15, and owning 12 is enough. Row 5 needs 6, so 5 is one too few.
// Rows 0 and 8 lie outside the seven researches and are refused however many workbenches there
// are; for row 8 all seven are already marked done.
INSTANTIATE_TEST_SUITE_P(Rows, RowBuyableTest,
                         ::testing::Values(BuyableCase{1, 0, false, true}, BuyableCase{2, 2, true, true},
                                           BuyableCase{2, 1, true, false}, BuyableCase{2, 2, false, false},
                                           BuyableCase{5, 6, true, true}, BuyableCase{5, 5, true, false},
                                           BuyableCase{7, 12, true, true}, BuyableCase{8, 99, true, false},
                                           BuyableCase{0, 99, true, false}));

TEST_F(ResearchLaboratoryTest, PriceIsDimmedUntilTheMoneyReachesIt) {
  // One short of the price of 10. Adding 1 while the pop-up is open makes the money equal to the
  // price, which is enough, and the open row has to follow without being rebuilt.
  GameController* g = gameWith(CurrencyModel(9, 0));
  PopUpPlanetResearchLaboratory* popUp = open(1);
  PRLRow& first = row(*popUp, 0);
  EXPECT_EQ(first.researchCost(), CurrencyModel(10, 0));
  EXPECT_FALSE(first.buttonLooksAffordable());
  EXPECT_EQ(first.buttonImage->color(), game::palette::DISABLED_BUTTON);
  EXPECT_EQ(first.amountText->color(), game::palette::DISABLED_BUTTON_TEXT);
  EXPECT_EQ(first.button->transition(), engine::Button::Transition::None);
  g->increaseMoney(CurrencyModel(1, 0));
  EXPECT_TRUE(first.buttonLooksAffordable());
  EXPECT_NE(first.buttonImage->color(), game::palette::DISABLED_BUTTON);
  EXPECT_FLOAT_EQ(first.buttonImage->alpha(), 1.0f);
}

TEST_F(ResearchLaboratoryTest, BuyingPaysStoresReportsAndMovesTheRowsUp) {
  // No answer is given, so the purchase call stays in the store until the test answers it by hand.
  http.setResponder([](const engine::HttpRequest&) { return std::optional<engine::HttpResponse>(); });
  GameController* g = gameWith(CurrencyModel(1000, 0));
  PopUpPlanetResearchLaboratory* popUp = open(2);
  PRLRow& first = row(*popUp, 0);
  // A real tap on the button, which also covers the link from the button to the pop-up's handler.
  engine::test::tap(first.button->gameObject());
  EXPECT_EQ(g->getMoney(), CurrencyModel(990, 0));
  EXPECT_TRUE(ResearchStore::isResearched(0));
  ASSERT_EQ(popUp->rows().size(), 6u);
  // Row 1 has left the list, so the reference taken before the tap is not used any more. Row 2
  // moves to the top but keeps its number.
  EXPECT_EQ(row(*popUp, 0).rowNumber, 2);
  EXPECT_FLOAT_EQ(engine::RectTransform::of(row(*popUp, 0).gameObject()).anchoredPosition().y, 0.0f);
  // Two workbenches: the second research is now for sale.
  EXPECT_TRUE(hasButton(row(*popUp, 0)));
  EXPECT_EQ(popUp->barInfoText->text(), "Researches done: 1 / 7");
  // The scroll area shrinks with the list; at seven rows' height it would end in an empty strip.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*popUp->content).sizeDelta().y, PRLRow::HEIGHT * 6);
  stepFrames(2);
  const auto sent = requestsTo("/researched");
  ASSERT_EQ(sent.size(), 1u);
  // The server is sent the row number 1, while the store marks the same research under index 0.
  EXPECT_EQ(sent[0].body, R"({"n":1})");
  EXPECT_EQ(ApiCallQueueStore::count(), 1) << "stored until the server answers";
  ASSERT_TRUE(http.respondOkToFirst(R"({"s":true,"e":null})"));
  stepFrames(2);
  EXPECT_EQ(ApiCallQueueStore::count(), 0);
}

TEST_F(ResearchLaboratoryTest, UnaffordableRowShowsTheBannerAndChangesNothing) {
  GameController* g = gameWith(CurrencyModel(5, 0));
  PopUpPlanetResearchLaboratory* popUp = open(1);
  // Calls the handler directly with 5 against a price of 10, so the refusal does not rest on the
  // dimmed button.
  popUp->onRowButtonClicked(row(*popUp, 0));
  stepFrame();
  EXPECT_EQ(bannerText(), "Not enough cash");
  EXPECT_EQ(g->getMoney(), CurrencyModel(5, 0));
  EXPECT_FALSE(ResearchStore::isResearched(0));
  EXPECT_EQ(popUp->rows().size(), 7u);
  EXPECT_TRUE(requestsTo("/researched").empty());
}

TEST_F(ResearchLaboratoryTest, EverythingDoneShowsOnlyTheCompletionText) {
  for (int i = 0; i < 7; ++i) ResearchStore::setResearched(i);
  gameWith(CurrencyModel(0, 0));
  PopUpPlanetResearchLaboratory* popUp = open(15);
  EXPECT_TRUE(popUp->rows().empty());
  EXPECT_FALSE(popUp->content->activeSelf());
  EXPECT_TRUE(popUp->completeText->gameObject().activeSelf());
  EXPECT_EQ(popUp->completeText->text(), "Every research is done.");
}

TEST_F(ResearchLaboratoryTest, BuyingTheLastShowsTheCompletionText) {
  // Marks the first six and leaves only the seventh, which the 15 workbenches allow. Its row must
  // be the only one, as the next call takes it from position 0.
  for (int i = 0; i < 6; ++i) ResearchStore::setResearched(i);
  gameWith(CurrencyModel(1, 9));
  PopUpPlanetResearchLaboratory* popUp = open(15);
  ASSERT_EQ(popUp->rows().size(), 1u);
  popUp->onRowButtonClicked(row(*popUp, 0));
  // Read with no frame in between: the empty list and the completion text have to be in place when
  // the handler returns.
  EXPECT_TRUE(popUp->rows().empty());
  EXPECT_TRUE(popUp->completeText->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
