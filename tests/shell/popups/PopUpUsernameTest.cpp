/*
 * Checks how the user-name pop-up stands between a player without a name and an enemy battle.
 * Starting such a battle opens the pop-up instead; entering a name stores it, sends it to the
 * server, closes the pop-up and starts the battle that was held back. Closing it in another way
 * drops the battle. The tests drive this through GameController and the input stage, and read the
 * results from the recorded battle starts, the fake HTTP client and the stored call queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "server/ApiCallQueueStore.h"
#include "shell/IBattleFinishHandler.h"
#include "shell/PopUpUsername.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

struct TrimCase {
  const char* typed;
  const char* name;
};

class TrimNameTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimNameTest, RemovesOnlyLeadingAndTrailingWhiteSpace) {
  EXPECT_EQ(PopUpUsername::trimName(GetParam().typed), GetParam().name);
}

// The cases mix ASCII blanks with Unicode spaces of two and three bytes, so trimming has to work
// on whole characters. The literal around "Cy" is split because C is a hex digit and would
// otherwise be read as part of the \xA0 escape.
INSTANTIATE_TEST_SUITE_P(
    Names, TrimNameTest,
    ::testing::Values(TrimCase{"Ann", "Ann"}, TrimCase{"  Ann  ", "Ann"}, TrimCase{"\t\r\nBob\n", "Bob"},
                      TrimCase{"Ann Lee", "Ann Lee"}, TrimCase{"   ", ""}, TrimCase{"", ""},
                      TrimCase{"\xC2\xA0" "Cy" "\xE3\x80\x80", "Cy"},          // no-break and ideographic spaces
                      TrimCase{"Zo\xC3\xAB ", "Zo\xC3\xAB"},                   // a letter of two bytes stays whole
                      TrimCase{" \xE5\x90\x8D\xE5\x89\x8D", "\xE5\x90\x8D\xE5\x89\x8D"},
                      TrimCase{"\xE2\x80\x83", ""},                            // an em space alone
                      TrimCase{"<b>x</b> ", "<b>x</b>"}));

// Serves as an address to compare with the one in BattleStart; its callbacks do nothing.
class RecordingFinishHandler : public IBattleFinishHandler {
 public:
  bool onBattleWon(BattleOver&) override { return false; }
  void onBattleLeave() override {}
};

class UsernamePopUpTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    // Takes the place of the battle screen, so a started battle is just added to the list. It must
    // come after the base SetUp, which resets the hooks.
    ShellHooks::setBattleScreen([this](const BattleStart& start) { starts.push_back(start); });
    game = addGameController();
    enemyBattle.battleType = GameConstants::BATTLE_TYPE_ENEMY;
    // An arbitrary mark that lets a test see that this battle model, and not a default one,
    // reaches the start.
    enemyBattle.attribute1 = 3;
    stepFrame();
  }

  // Returns null when no user-name pop-up is open after the start, for instance because the player
  // already has a name, so callers check the result before using it.
  PopUpUsername* openByEnemyBattle() {
    game->startBattle(nullptr, &handler, &enemyBattle);
    stepFrame();
    return host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME)
               ? host->currentPopUp()->getComponent<PopUpUsername>()
               : nullptr;
  }

  // The tap gives the field the focus that the typed text needs, and Return submits it. A name
  // that is not blank closes the pop-up, so popUp should not be used after this call.
  void typeName(PopUpUsername& popUp, const std::string& text) {
    engine::GameObject& field = popUp.nameInputField->gameObject();
    engine::test::tap(field);
    engine::test::typeText(text);
    engine::test::pressReturn();
  }

  GameController* game = nullptr;
  BattleModel enemyBattle;
  RecordingFinishHandler handler;
  std::vector<BattleStart> starts;
};

// The battle waits while the pop-up is open, then starts with the same model and handlers that
// were given to startBattle. The trimmed "Ann" must appear both in the game state and in the
// request body.
TEST_F(UsernamePopUpTest, EnteredNameIsTrimmedStoredSentAndStartsTheBattle) {
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(starts.empty());

  typeName(*popUp, "  Ann  ");

  EXPECT_EQ(game->getUserName(), "Ann");
  const auto sent = requestsTo("/user/name");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, engine::HttpMethod::Put);
  EXPECT_EQ(sent[0].body, R"({"a":"Ann"})");
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].battleModel.battleType, GameConstants::BATTLE_TYPE_ENEMY);
  EXPECT_EQ(starts[0].battleModel.attribute1, 3u);
  EXPECT_EQ(starts[0].battleFinishHandler, &handler);
  EXPECT_EQ(starts[0].unitEventHandler, nullptr);
}

TEST_F(UsernamePopUpTest, NameCallIsStoredUntilTheServerAcceptsIt) {
  // An empty optional leaves the request unanswered, so the call stays in the store until
  // respondOkToFirst() accepts it. The two frames give the queue time to handle the answer and
  // remove the entry.
  http.setResponder([](const engine::HttpRequest&) { return std::optional<engine::HttpResponse>(); });
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  typeName(*popUp, "Ann");
  EXPECT_EQ(ApiCallQueueStore::count(), 1);
  ASSERT_TRUE(http.respondOkToFirst(R"({"s":true,"e":null})"));
  stepFrames(2);
  EXPECT_EQ(ApiCallQueueStore::count(), 0);
}

TEST_F(UsernamePopUpTest, BlankNameKeepsThePopUpOpenAndSendsNothing) {
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  // Four spaces trim to an empty name, which is refused: the pop-up stays open and the battle
  // keeps waiting.
  typeName(*popUp, "    ");
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME));
  EXPECT_TRUE(requestsTo("/user/name").empty());
  EXPECT_EQ(game->getUserName(), "");
  EXPECT_TRUE(starts.empty());
}

TEST_F(UsernamePopUpTest, OverlayClosesWithoutBattleAndTheNextEnemyBattleAsksAgain) {
  ASSERT_NE(openByEnemyBattle(), nullptr);
  engine::test::tapAt({20, 20});
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME));
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(requestsTo("/user/name").empty());

  // Closing stored no name, so the same battle must ask again and still not start.
  EXPECT_NE(openByEnemyBattle(), nullptr);
  EXPECT_TRUE(starts.empty());
}

TEST_F(UsernamePopUpTest, CloseButtonClosesWithoutBattle) {
  ASSERT_NE(openByEnemyBattle(), nullptr);
  engine::test::tap(*host->close.get());
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME));
  EXPECT_TRUE(starts.empty());
}

TEST_F(UsernamePopUpTest, AfterANameEnemyBattlesStartWithoutThePopUp) {
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  typeName(*popUp, "Ann");
  ASSERT_EQ(starts.size(), 1u);

  // No frame is stepped here: with a name stored, the battle starts within the call itself.
  game->startBattle(nullptr, &handler, &enemyBattle);
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME));
}

TEST_F(UsernamePopUpTest, ShowsItsTextsAndGivesTheFrameBackgroundBackWhenClosed) {
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->descriptionText->text(), t("popup_username_description"));
  EXPECT_EQ(popUp->placeholderText->text(), t("popup_username_placeholder"));
  // The pop-up shrinks the background that belongs to the shared host. It has to restore the size
  // on closing, or the next pop-up would inherit the -4 offsets.
  EXPECT_EQ(host->background->rectTransform().sizeDelta(), (engine::Vec2{-4, -4}));
  host->closePopUp();
  stepFrame();
  EXPECT_EQ(host->background->rectTransform().sizeDelta(), (engine::Vec2{0, 0}));
}

TEST_F(UsernamePopUpTest, TypedMarkupStaysPlainTextInTheField) {
  PopUpUsername* popUp = openByEnemyBattle();
  ASSERT_NE(popUp, nullptr);
  engine::test::tap(popUp->nameInputField->gameObject());
  engine::test::typeText("<color=red>x");
  // With rich text on, the tag would be taken as formatting and vanish from the field. The name is
  // stored as typed, since trimming touches nothing but outer white space.
  EXPECT_FALSE(popUp->nameInputField->textComponent()->richText());
  engine::test::pressReturn();
  EXPECT_EQ(game->getUserName(), "<color=red>x");
}

}  // namespace
}  // namespace game::testing
