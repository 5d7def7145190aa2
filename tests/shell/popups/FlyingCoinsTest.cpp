/*
 * Sends money as flying coins from a screen point to the icon of the cash counter, and checks how
 * the amount is split, when it is paid and what happens when a piece is missing.
 * CurrencyAnimationController makes the coins, each with a part of the amount and a delay, and
 * each coin pays its part into GameController when it arrives. The fixture listens to the money
 * event and notes the new total, the time and how far the arrived coin is from the icon. Tests
 * start an animation, step the clock and compare those notes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/CashController.h"
#include "shell/CurrencyAnimationController.h"
#include "shell/FlyingCurrency.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

constexpr engine::Vec2 kStart{300.0f, 300.0f};  // screen pixels

class FlyingCoinsTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    engine::GameObject* menu = scene().createObject("Menu", canvasObject);
    auto* menuRect = menu->addComponent<engine::RectTransform>();
    menuRect->setAnchors({0, 0}, {1, 1});
    menuRect->setSizeDelta({0, 0});
    cash = CashController::create(*menu);
    auto* cashRect = cash->gameObject().getComponent<engine::RectTransform>();
    // The counter is pinned to the middle of the top edge, 80 units below it, so the coins have a
    // real distance to cover from kStart.
    cashRect->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    cashRect->setAnchoredPosition({0.0f, -80.0f});

    engine::GameObject* layer = scene().createObject("CurrencyAnimationLayer", canvasObject);
    auto* layerRect = layer->addComponent<engine::RectTransform>();
    layerRect->setAnchors({0, 0}, {1, 1});
    layerRect->setSizeDelta({0, 0});
    coins = layer->addComponent<CurrencyAnimationController>();
    // A handle rather than a pointer, as some tests reset it or destroy the counter behind it.
    coins->cashMenu = cash->handle<CashController>();

    engine::GameObject* gameObject = scene().createObject("GameController");
    gameObject->setTag(GlobalConstants::TAG_GAMECONTROLLER);
    game = gameObject->addComponent<GameController>();
    // The game state is built by hand here so that it has the coin layer before setup() runs.
    game->currencyAnimationLayer = layer->handle();
    game->setup();
    // Subscribing after setup() keeps the money event of the set-up out of the notes. The listener
    // runs while a coin is paying, so that coin is still in the layer and its position can be
    // measured.
    subscription = GameController::eventOnMoneyChanged().subscribe([this](const CurrencyModel& money) {
      credits.push_back(money.getValue());
      creditTimes.push_back(engine::Time::time());
      // The coin that pays has reached the icon.
      for (FlyingCurrency* coin : flyingCoins())
        if (coin->arrived()) arrivalErrors.push_back(engine::Vec2::distance(position(*coin), iconPosition()));
    });
  }

  // A destroyed coin stays in the child list until the next frame, so those are skipped. The coins
  // come back in the order of launch, which lets tests compare them by index.
  std::vector<FlyingCurrency*> flyingCoins() const {
    std::vector<FlyingCurrency*> out;
    for (engine::GameObject* child : coins->gameObject().children())
      if (auto* coin = child->getComponent<FlyingCurrency>(); coin && !child->isDestroying()) out.push_back(coin);
    return out;
  }
  // World positions can be compared between the coin and the icon although the two have different
  // parents.
  static engine::Vec2 position(FlyingCurrency& coin) {
    return coin.gameObject().getComponent<engine::RectTransform>()->worldPosition();
  }
  engine::Vec2 iconPosition() const { return cash->icon->rectTransform().worldPosition(); }

  CashController* cash = nullptr;
  CurrencyAnimationController* coins = nullptr;
  GameController* game = nullptr;
  engine::Subscription subscription;
  // The money total after each event, not the part that was paid: coins of 2 and 2 are noted as 2
  // and 4.
  std::vector<std::int64_t> credits;
  std::vector<double> creditTimes;
  std::vector<float> arrivalErrors;
};

struct SplitCase {
  std::uint32_t amount;
  std::vector<std::int64_t> parts;
  float seconds;
};

class CoinSplitTest : public FlyingCoinsTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(CoinSplitTest, AmountIsSplitOverAtMostTenCoins) {
  const SplitCase c = GetParam();
  // The returned time covers the whole animation, so a caller can wait for it. No frame is stepped
  // afterwards, so the coins are examined as they were made.
  const float seconds = coins->startAnimation(CurrencyModel(c.amount, 0), cash->icon.get(), kStart, 40.0f);
  EXPECT_NEAR(seconds, c.seconds, 1e-5f);
  const std::vector<FlyingCurrency*> made = flyingCoins();
  ASSERT_EQ(made.size(), c.parts.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->amount.getValue(), c.parts[i]) << "coin " << i;
    EXPECT_NEAR(made[i]->delay, 0.03f * static_cast<float>(i), 1e-6f);
    EXPECT_EQ(made[i]->targetPosition, iconPosition());
  }
  EXPECT_TRUE(credits.empty()) << "nothing is paid before a coin arrives";
}

// Up to ten, each unit gets its own coin. Above that there are ten coins of amount / 10, and the
// last one also takes the remainder: 25 gives nine coins of 2 and one of 2 + 5 = 7. The time is 1
// s plus 0.03 s per coin, so 5 coins give 1.15 and 10 give 1.3.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CoinSplitTest,
    ::testing::Values(SplitCase{5, {1, 1, 1, 1, 1}, 1.15f}, SplitCase{25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, 1.3f},
                      SplitCase{10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1.3f},
                      SplitCase{9, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1.27f}, SplitCase{0, {}, 1.0f},
                      SplitCase{1000, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 1.3f}));

TEST_F(FlyingCoinsTest, EachCoinPaysItsPartWhenItArrives) {
  const double started = engine::Time::time();
  coins->startAnimation(CurrencyModel(25, 0), cash->icon.get(), kStart, 40.0f);
  // A flight lasts one second, so even the first coin, which has no delay, is still on its way at
  // 0.9 s.
  stepSeconds(0.9);
  EXPECT_TRUE(credits.empty());
  EXPECT_EQ(cash->shownValue(), "0");
  stepSeconds(0.6);

  // Running totals: nine steps of 2 reach 18 and the last coin adds 7.
  EXPECT_EQ(credits, (std::vector<std::int64_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 25}));
  EXPECT_EQ(game->getMoney().getValue(), 25);
  EXPECT_EQ(cash->shownValue(), "25");
  ASSERT_EQ(creditTimes.size(), 10u);
  EXPECT_GE(creditTimes.front() - started, 1.0);
  EXPECT_LT(creditTimes.front() - started, 1.1);
  // The tenth coin waits 9 * 0.03 = 0.27 s and then flies for one second. The upper limits leave
  // room for arrivals being noticed only on a frame.
  EXPECT_GE(creditTimes.back() - started, 1.27);
  EXPECT_LT(creditTimes.back() - started, 1.4);
  // Ten entries for ten credits mean that just one arrived coin was present at each payment; the
  // earlier ones had already been taken away.
  ASSERT_EQ(arrivalErrors.size(), 10u);
  for (float error : arrivalErrors) EXPECT_LT(error, 0.5f);
  stepFrame();
  EXPECT_TRUE(flyingCoins().empty());
  EXPECT_TRUE(coins->gameObject().children().empty());
}

TEST_F(FlyingCoinsTest, ZeroAmountFliesNothingAndPaysNothing) {
  // The basic second is returned even though no coin is made.
  EXPECT_FLOAT_EQ(coins->startAnimation(CurrencyModel(), cash->icon.get(), kStart, 40.0f), 1.0f);
  EXPECT_TRUE(flyingCoins().empty());
  stepSeconds(1.5);
  EXPECT_TRUE(credits.empty());
}

TEST_F(FlyingCoinsTest, CoinsWaitHiddenAndStartAtTheirSizeOnABentPath) {
  coins->startAnimation(CurrencyModel(3, 0), cash->icon.get(), kStart, 40.0f);
  stepFrame();
  const engine::Vec2 icon = cash->icon->rectTransform().size();
  const float scale = canvas->scaleFactor();
  for (FlyingCurrency* coin : flyingCoins()) {
    EXPECT_NEAR(engine::Vec2::distance(coin->startPosition(), kStart), 0.0f, 0.01f);
    EXPECT_EQ(coin->endSize(), icon);
    // The given 40 is the longer side of the starting size, so the coin need not be square.
    EXPECT_NEAR(std::max(coin->startSize().x, coin->startSize().y), 40.0f, 1e-4f);
    // The bend is sideways from the straight line and at most 80 units.
    const engine::Vec2 d = coin->targetPosition - kStart;
    // The control point of the curve belongs 40 % of the way along the straight line; what remains
    // is the sideways bend.
    const engine::Vec2 off = coin->centerPosition() - (kStart + d * 0.4f);
    EXPECT_LE(off.length(), 80.0f * scale + 1e-3f);
    // The dot product divided by the length is the part of the bend that points along the line. It
    // must be zero, which means the bend is at right angles to the flight.
    EXPECT_NEAR(off.dot(d) / d.length(), 0.0f, 1e-2f);
  }
  // The last coin waits its 0.06 s, hidden.
  FlyingCurrency* last = flyingCoins().back();
  EXPECT_FALSE(last->animating());
  EXPECT_FALSE(last->gameObject().getComponent<engine::Image>()->enabled());
  // Together with the first frame this is past the 0.06 s delay, so the coin has to be visible and
  // moving by now.
  stepSeconds(0.1);
  EXPECT_TRUE(last->animating());
  EXPECT_TRUE(last->gameObject().getComponent<engine::Image>()->enabled());
}

TEST_F(FlyingCoinsTest, GameStateSendsItsMoneyAsCoinsToTheCashCounter) {
  // The amount passes from the game state to the coin layer and on to the cash counter, with the
  // same split as above: five coins of 1.
  const float seconds = game->increaseMoneyAnimated(CurrencyModel(5, 0), {0.0f, 0.0f}, 30.0f);
  EXPECT_NEAR(seconds, 1.15f, 1e-5f);
  EXPECT_EQ(flyingCoins().size(), 5u);
  stepSeconds(1.5);
  EXPECT_EQ(game->getMoney().getValue(), 5);
  EXPECT_EQ(credits.size(), 5u);
}

TEST_F(FlyingCoinsTest, FindsTheScenesCashCounterWhenNoneWasSet) {
  coins->cashMenu.reset();
  // With the handle empty the controller looks for a counter in the scene. The target checked
  // below shows that it found the right icon.
  EXPECT_NEAR(coins->startCashAnimation(CurrencyModel(5, 0), kStart, 40.0f), 1.15f, 1e-5f);
  ASSERT_EQ(flyingCoins().size(), 5u);
  EXPECT_EQ(flyingCoins()[0]->targetPosition, iconPosition());
}

TEST_F(FlyingCoinsTest, WithoutACashCounterTheMoneyArrivesAtOnce) {
  coins->cashMenu.reset();
  cash->gameObject().destroy();
  // The counter has to be really gone, or the search through the scene could still find it.
  stepFrame();
  // 0 tells the caller that there is nothing to wait for; the whole amount is paid inside the
  // call.
  EXPECT_FLOAT_EQ(coins->startCashAnimation(CurrencyModel(25, 0), kStart, 40.0f), 0.0f);
  EXPECT_EQ(game->getMoney().getValue(), 25);
  EXPECT_TRUE(flyingCoins().empty());
}

TEST_F(FlyingCoinsTest, WithoutACoinTemplateTheMoneyArrivesAtOnce) {
  // A name that no template has, so no coin can be built. The money must not be lost with it and
  // is in the wallet when the call returns.
  coins->coinTemplate = "Prefabs/NoSuchCoin";
  coins->startAnimation(CurrencyModel(25, 0), cash->icon.get(), kStart, 40.0f);
  EXPECT_EQ(game->getMoney().getValue(), 25);
}

}  // namespace
}  // namespace game::testing
