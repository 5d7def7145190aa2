// The opening of a box from the panel's button to the panels' return: the
// intro, the cards one by one, the open call with the last card, the reply
// credited once, and what happens when the call fails or waits for the queue.
#include <gtest/gtest.h>

#include <string>

#include "LootboxFixture.h"
#include "data/GameConstants.h"
#include "support/UiTestHelpers.h"

namespace game::testing {
namespace {

// Plays a box opening from the tap on a panel's open button until the panels are back. The
// controller moves the panels away and hands over to the sequence, whose cardState is 0 during the
// intro and then the number of the card on screen. The open call leaves when the last card
// appears, and the fixture holds it until the test answers, fails or has preset a reply. Two
// things must both happen before the panels return: the last card is tapped away and the call has
// ended. Rewards reach the balance and the box leaves the store on a good reply, not when the
// cards are shown.
constexpr const char* kOpenOk = R"({"s":true,"d":{}})";

class LootboxOpeningTest : public LootboxTest {
 protected:
  LootboxMenuOpeningCard* card(LootboxMenuOpening& sequence) { return sequence.card.get(); }
  // Plays the shown card's pop-in and count to where the player may go on.
  void playCard(LootboxMenuOpening& sequence) {
    // Three seconds is ample: the pop-in takes 0.5 s and the longest count 1 s. A failed assertion
    // here leaves this helper but not the calling test.
    ASSERT_TRUE(stepUntil([&] { return sequence.isCardClickAllowed(); }, 3.0));
  }
  bool panelsBack(LootboxMenuController& lootboxes) {
    // Both conditions are needed, as the sequence may be hidden while the panels are still sliding
    // in.
    return !LootboxUi::isShown(lootboxes.opening) && !lootboxes.isAnimating();
  }
};

TEST_F(LootboxOpeningTest, SpaceshipBoxShowsOneCardAndStoresTheNewSpaceship) {
  build();
  // Owns nothing but stores the templates, without which the plan would skip the new spaceship.
  // The fixture sets rarity to type % 4, so type 6 gets 2, which the card names epic.
  ownSpaceships({});
  LootboxRecord r = spaceshipBox(11, 6);
  // A start stamp of 1 marks the box as bought, so the panel offers the open button at once.
  r.startTime = 1;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  click(lootboxes->panel(0)->openButton);
  EXPECT_TRUE(lootboxes->isAnimating());
  EXPECT_FALSE(LootboxUi::isShown(lootboxes->opening));
  stepSeconds(0.35);
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->opening)) << "the sequence takes over once the panels are away";
  EXPECT_FLOAT_EQ(LootboxUi::rect(lootboxes->closeButton)->localScale().x, 0.0f);
  LootboxMenuOpening* sequence = lootboxes->sequence();
  EXPECT_EQ(text(sequence->headerText), "Spaceship box");
  EXPECT_FALSE(sequence->isIntroClickAllowed());
  sequence->onIntroClicked();  // too early: ignored
  EXPECT_EQ(sequence->cardState(), 0u);
  stepSeconds(0.6);
  ASSERT_TRUE(sequence->isIntroClickAllowed());

  sequence->onIntroClicked();
  EXPECT_EQ(openCalls(), 1u) << "the only card is the last one: the open call leaves with it";
  LootboxMenuOpeningCard* shown = card(*sequence);
  EXPECT_TRUE(LootboxUi::isShown(shown->shineImage));
  EXPECT_FALSE(LootboxUi::isShown(shown->bar));
  EXPECT_EQ(text(shown->headerText), GameConstants::getSpaceshipName(6));
  EXPECT_EQ(text(shown->newSpaceshipInfoText), std::string("A new <color=") + GameConstants::RARITY_COLOR_EPIC + ">epic</color> spaceship for your fleet!")
      << "type 6 has the epic template of the fixture";
  // Stops 0.05 s short of the pop-in's end, and the next step goes 0.05 s past it, so the pair
  // pins the 0.5 s from both sides.
  stepSeconds(0.45);
  EXPECT_FALSE(sequence->isCardClickAllowed());
  stepSeconds(0.1);
  EXPECT_TRUE(sequence->isCardClickAllowed()) << "a new spaceship may go on right after its 0.5 s pop-in";

  // In the reply a is the new spaceship's id, 901, and c its type, 6; both are looked up in the
  // store below.
  ASSERT_TRUE(answerOpen(R"({"s":true,"d":{"s":{"a":901,"b":42,"c":6,"d":-1,"e":1,"f":50,"g":1}}})"));
  stepFrame();
  EXPECT_FALSE(LootboxStore::getNextLootboxByType(0)) << "the box is gone";
  ASSERT_TRUE(SpaceshipStore::getSpaceshipByType(6));
  EXPECT_EQ(SpaceshipStore::getSpaceshipByType(6)->ID, 901u);
  EXPECT_TRUE(User::hasDoneSeventhLootboxIntroduction());

  sequence->onCardClicked();
  EXPECT_FALSE(waiting->activeInHierarchy()) << "the reply came first: no waiting overlay";
  stepSeconds(0.35);
  EXPECT_TRUE(panelsBack(*lootboxes));
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->panel(0)->noLootbox));
  EXPECT_EQ(text(lootboxButton()->countText), "-");
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->introductionFinger)) << "first box opened: the finger shows the way out";
  // Counted again at the end, since neither the tap on the card nor the return of the panels may
  // send a second call.
  EXPECT_EQ(openCalls(), 1u);
}

TEST_F(LootboxOpeningTest, CardsBoxShowsEachKindAndSendsTheCallWithTheLast) {
  build();
  ownSpaceships({0, 1, 2});
  // The middle slot is empty, so the sequence has two cards, and the one with 12 is already the
  // last.
  LootboxRecord r = cardsBox(12, 3, 0, 12);
  r.startTime = 1;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuOpening* sequence = startOpening(*lootboxes, 1);
  sequence->onIntroClicked();
  LootboxMenuOpeningCard* shown = card(*sequence);
  EXPECT_EQ(text(shown->headerText), GameConstants::getSpaceshipName(0));
  EXPECT_EQ(text(shown->cardCountText), "x3");
  EXPECT_EQ(text(shown->labelText), "Cards");
  // The count takes 0.1 s per card, so 3 cards take 0.3 s; the 12 further down would take 1.2 s
  // but are held to 1 s.
  EXPECT_FLOAT_EQ(shown->barDuration(), 0.3f);
  // Another card is still to come, so the call must not have left yet.
  EXPECT_EQ(openCalls(), 0u);
  playCard(*sequence);
  EXPECT_EQ(text(shown->barStatusText), "3");

  sequence->onCardClicked();
  EXPECT_EQ(text(shown->headerText), GameConstants::getSpaceshipName(2));
  EXPECT_EQ(text(shown->cardCountText), "x12");
  EXPECT_FLOAT_EQ(shown->barDuration(), 1.0f) << "10 or more cards count for one second";
  EXPECT_EQ(openCalls(), 1u);
  // After the 0.5 s pop-in, half of the 1 s count has run, so about 6 of 12 is expected. The wide
  // bounds allow for frame steps while still ruling out a count that has not begun or has
  // finished.
  stepSeconds(1.0);  // the pop-in and half of the count
  const int halfway = std::stoi(text(shown->barStatusText));
  EXPECT_GT(halfway, 3);
  EXPECT_LT(halfway, 9);
  playCard(*sequence);
  EXPECT_EQ(text(shown->barStatusText), "12");
  ASSERT_TRUE(answerOpen(kOpenOk));
  stepFrame();
  sequence->onCardClicked();
  stepSeconds(0.35);
  EXPECT_TRUE(panelsBack(*lootboxes));
  EXPECT_FALSE(LootboxStore::getNextLootboxByType(1));
}

TEST_F(LootboxOpeningTest, ObjectsBoxCountsToTheBalanceAndCreditsTheReplyOnce) {
  build(7);
  storeBought(objectsBox(13, 40, 25));
  // Both amounts are read before the opening, so they serve as fixed references for the card's
  // text and for the credit later. The 40 in the box stands for seconds of idle income, not for an
  // amount of money.
  const CurrencyModel idleCash = game->getIdleCashForSeconds(40);
  const CurrencyModel moneyBefore = game->getMoney();
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuOpening* sequence = startOpening(*lootboxes, 2);
  sequence->onIntroClicked();
  LootboxMenuOpeningCard* shown = card(*sequence);
  EXPECT_EQ(text(shown->headerText), "Cash");
  EXPECT_EQ(text(shown->cardCountText), "+" + idleCash.ToString());
  EXPECT_TRUE(LootboxUi::isShown(shown->coinIcon));
  playCard(*sequence);
  EXPECT_EQ(text(shown->barStatusText), moneyBefore.add(idleCash).ToString());
  EXPECT_TRUE(game->getMoney() == moneyBefore) << "the card only shows what the reply will bring";

  sequence->onCardClicked();
  EXPECT_EQ(text(shown->headerText), "Diamonds");
  // The count starts from the balance of 7 and ends at 7 + 25 = 32, although the real balance
  // stays at 7 until the reply.
  EXPECT_EQ(text(shown->barStatusText), "7");
  EXPECT_TRUE(LootboxUi::isShown(shown->diamondIcon));
  EXPECT_FALSE(LootboxUi::isShown(shown->coinIcon));
  playCard(*sequence);
  EXPECT_EQ(text(shown->barStatusText), "32");
  EXPECT_EQ(game->getDiamonds(), 7);

  sequence->onCardClicked();  // the last card tapped away before the reply
  EXPECT_TRUE(waiting->activeInHierarchy()) << "the panels wait for the reply";
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->opening));
  // The reply carries no amounts, so what is credited comes from the box itself.
  ASSERT_TRUE(answerOpen(kOpenOk));
  stepFrame();
  EXPECT_FALSE(waiting->activeInHierarchy());
  EXPECT_EQ(game->getDiamonds(), 32);
  EXPECT_TRUE(game->getMoney() == moneyBefore.add(idleCash));
  // Lets the panels return fully, so that a second credit at the end of the sequence would show up
  // in the balance below.
  stepSeconds(0.5);
  EXPECT_TRUE(panelsBack(*lootboxes));
  EXPECT_EQ(game->getDiamonds(), 32) << "credited once";
  EXPECT_FALSE(LootboxStore::getNextLootboxByType(2));
}

TEST_F(LootboxOpeningTest, CardsMoveOnByThemselvesAfterFiveSecondsAndATapSkipsTheWait) {
  build();
  ownSpaceships({0, 1, 2});
  LootboxRecord r = cardsBox(14, 2, 2, 2);
  r.startTime = 1;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuOpening* sequence = startOpening(*lootboxes, 1);
  sequence->onIntroClicked();
  playCard(*sequence);
  EXPECT_EQ(sequence->cardState(), 1u);
  // The wait begins when the card may be tapped, which is where playCard stops. At 4.8 s the card
  // still stands and at 5.1 s it has gone.
  stepSeconds(4.8);
  EXPECT_EQ(sequence->cardState(), 1u);
  stepSeconds(0.3);
  EXPECT_EQ(sequence->cardState(), 2u) << "moved on by itself";
  playCard(*sequence);
  stepSeconds(1.0);
  sequence->onCardClicked();
  EXPECT_EQ(sequence->cardState(), 3u);
  playCard(*sequence);
  // More than 5 s have now passed since the second card could be tapped: 1 s before the tap, the
  // third card's own play and these 4 s. A leftover timer would have fired by now, while the third
  // card's own wait is not over.
  stepSeconds(4.0);  // the earlier auto-advance was cancelled by the tap
  EXPECT_EQ(sequence->cardState(), 3u);
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->opening));
}

TEST_F(LootboxOpeningTest, TapsOnScreenDriveTheSequence) {
  build();
  storeBought(objectsBox(15, 0, 3));
  // Preset, so the call is answered without the test's help and the last tap finds the reply
  // already there.
  openReply = engine::FakeHttpClient::ok(kOpenOk);
  LootboxMenuController* lootboxes = openMenu();
  engine::test::tap(lootboxes->panel(2)->openButton->gameObject());
  // Covers the 0.35 s for the panels and the 0.6 s for the intro that startOpening steps
  // separately.
  stepSeconds(1.0);
  engine::test::tap(*lootboxes->sequence()->intro.get());
  EXPECT_EQ(lootboxes->sequence()->cardState(), 1u);
  playCard(*lootboxes->sequence());
  engine::test::tap(lootboxes->sequence()->card->gameObject());
  stepSeconds(0.4);
  EXPECT_TRUE(panelsBack(*lootboxes));
  EXPECT_EQ(game->getDiamonds(), 3);
}

TEST_F(LootboxOpeningTest, BoxWithNothingToShowEndsWithoutTheOpenCallAndStays) {
  build();
  ownSpaceships({0});
  LootboxRecord r = cardsBox(16, 0, 3, 0);  // kind 1 is not owned
  r.startTime = 1;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuOpening* sequence = startOpening(*lootboxes, 1);
  // The plan is empty, so this tap ends the sequence directly. The open call is tied to showing
  // the last card; with no card it is not sent, and the box stays in the store.
  sequence->onIntroClicked();
  stepSeconds(0.35);
  EXPECT_TRUE(panelsBack(*lootboxes));
  EXPECT_EQ(openCalls(), 0u);
  EXPECT_TRUE(LootboxStore::getNextLootboxByType(1));
  EXPECT_TRUE(LootboxUi::isShown(lootboxes->panel(1)->open)) << "still openable";
  EXPECT_FALSE(lootboxes->openingLootbox());
}

TEST_F(LootboxOpeningTest, FailedOpenCallKeepsTheBoxAndBringsThePanelsBack) {
  enum class Failure { Network, Refused, Garbage };
  // Six runs: three ways to fail, each arriving before and after the last card is tapped away. The
  // outcome has to be the same in all of them.
  for (Failure failure : {Failure::Network, Failure::Refused, Failure::Garbage}) {
    for (bool afterLastTap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(failure) << (afterLastTap ? " after" : " before")
                                        << " the last tap");
      TearDown();
      SetUp();
      build(2);
      storeBought(objectsBox(17, 0, 9));
      LootboxMenuController* lootboxes = openMenu();
      LootboxMenuOpening* sequence = startOpening(*lootboxes, 2);
      sequence->onIntroClicked();
      playCard(*sequence);
      if (afterLastTap) {
        sequence->onCardClicked();
        EXPECT_TRUE(waiting->activeInHierarchy());
      }
      switch (failure) {
        case Failure::Network: ASSERT_TRUE(failOpen()); break;
        case Failure::Refused: ASSERT_TRUE(answerOpen(R"({"s":false,"e":"no"})")); break;
        // The transport succeeds here, but the body is not JSON, so it has to be treated like a
        // refusal.
        case Failure::Garbage: ASSERT_TRUE(answerOpen("<html>")); break;
      }
      stepFrame();
      // When the failure came first, the sequence is still on its last card and this tap brings
      // the panels back. In the other order the failure itself releases them.
      if (!afterLastTap) sequence->onCardClicked();
      stepSeconds(0.4);
      EXPECT_FALSE(waiting->activeInHierarchy());
      EXPECT_TRUE(panelsBack(*lootboxes));
      EXPECT_EQ(bannerText(), "The box could not be opened. Try again later.");
      EXPECT_EQ(game->getDiamonds(), 2) << "nothing credited";
      EXPECT_TRUE(LootboxStore::getNextLootboxByType(2));
      EXPECT_TRUE(LootboxUi::isShown(lootboxes->panel(2)->open));
      EXPECT_FALSE(lootboxes->isOpenLootboxApiCallRunning());
      EXPECT_FALSE(User::hasDoneSeventhLootboxIntroduction());

      // And it can be opened again.
      openReply = engine::FakeHttpClient::ok(kOpenOk);
      // A second try must start from a clean state: a call still marked as running or a box still
      // marked as opening would block it. The balance then goes from 2 to 2 + 9 = 11.
      sequence = startOpening(*lootboxes, 2);
      sequence->onIntroClicked();
      stepFrame();
      EXPECT_EQ(game->getDiamonds(), 11);
    }
  }
}

TEST_F(LootboxOpeningTest, OpenCallWaitsUntilTheStoredCallsAreAccepted) {
  build();
  // Leaves calls other than the open call unanswered, so the buy call stays at the head of the
  // queue.
  holdStoredCalls = true;
  LootboxRecord r = objectsBox(18, 0, 4);
  r.openDiamondsCost = 0;
  // Ten seconds into an hour's wait the box is still unlocking, so the panel shows the buy button;
  // with a cost of 0 it needs no diamonds.
  r.startTime = data->clock.nowSeconds() - 10;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  click(lootboxes->panel(2)->unlockingBuyButton);  // free: the stored buy call waits for the server
  ASSERT_EQ(requestsTo("/lootbox/buy").size(), 1u);
  stepSeconds(1.0);
  lootboxes->sequence()->onIntroClicked();
  stepSeconds(0.5);
  // The last card is on screen, so the open call is due, but it must not overtake the purchase
  // that makes the box openable.
  EXPECT_TRUE(lootboxes->isOpenCallWaitingForQueue());
  EXPECT_EQ(openCalls(), 0u) << "the server has not accepted the purchase yet";

  holdStoredCalls = false;
  // Answers the held calls one after another, with two frames between them for the queue to move
  // on. The loop ends when nothing is left to answer, and the limit of ten keeps a faulty queue
  // from looping forever.
  for (int i = 0; i < 10 && http.respondOkToFirst(R"({"s":true,"e":null})"); ++i) stepFrames(2);
  stepFrames(2);
  EXPECT_EQ(openCalls(), 1u);
  EXPECT_FALSE(lootboxes->isOpenCallWaitingForQueue());
}

TEST_F(LootboxOpeningTest, SecondOpenWhilePanelsMoveIsIgnored) {
  build();
  storeBought(objectsBox(19, 0, 4));
  store([] {
    LootboxRecord r = objectsBox(20, 5, 0);
    r.startTime = 1;
    // Turned into a cards box so that it sits on panel 1, next to the objects box on panel 2. Its
    // contents do not matter, because its opening must not start.
    r.type = 1;
    return r;
  }());
  LootboxMenuController* lootboxes = openMenu();
  click(lootboxes->panel(2)->openButton);
  // No frame passes between the two clicks, so this one arrives while the panels have just begun
  // to move, and box 19 has to remain the one being opened.
  click(lootboxes->panel(1)->openButton);
  ASSERT_TRUE(lootboxes->openingLootbox());
  EXPECT_EQ(lootboxes->openingLootbox()->id, 19u);
}

}  // namespace
}  // namespace game::testing
