// The introduction's guides on the map: the mine goal panel following mine
// 1 through the late introduction, the battle goal following the campaign,
// the speech bubble sizing itself to its text, and the buy-button effect.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "planet/PlanetSpeechBubble.h"
#include "planet/PlanetTutorialBattleGoal.h"
#include "planet/PlanetTutorialBuyButtonAnimation.h"
#include "planet/PlanetTutorialMineGoal.h"
#include "shell/MenuController.h"
#include "shell/widgets/SpritePart.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

class MapGuidesTest : public PlanetScreensTest {
 protected:
  // Instantiates a guide under the canvas and runs one frame so that it has set itself up. A guide
  // that reads the introduction state or the campaign level at its start needs these set before
  // the call.
  template <typename T>
  T* place(const char* path) {
    engine::GameObject* root = engine::Templates::instantiate(path, scene(), canvasObject);
    // An ASSERT cannot be used in a function that returns a value, so a missing template gives a
    // null pointer and the caller decides whether to stop.
    EXPECT_NE(root, nullptr);
    stepFrame();
    return root ? root->getComponent<T>() : nullptr;
  }
  // Measures the laid-out width, which the tests compare with a share of barStatusFullSize.
  static float fillWidth(const engine::Handle<SpritePart>& part) {
    return engine::RectTransform::of(part->gameObject()).size().x;
  }
};

TEST_F(MapGuidesTest, MineGoalFollowsMineOneAfterEveryPopUp) {
  User::setIntroductionState(GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
  gameWith(CurrencyModel(0, 0));
  auto* goal = place<PlanetTutorialMineGoal>(PlanetTutorialMineGoal::TEMPLATE_PATH);
  ASSERT_NE(goal, nullptr);
  EXPECT_TRUE(goal->goal->activeSelf());
  EXPECT_EQ(goal->goalText->text(),
            "Bring <color=#febc2aff>mine 1</color> to <color=#febc2aff>level 10</color>\n"
            "Tap its level button to upgrade it.");
  EXPECT_EQ(goal->barStatusText->text(), "1 / 10");
  // Writing the level straight into the record tells nobody, so the panel still shows the old one
  // until the pop-up closes.
  UnitStore::getMine(1)->Level = 7;
  // Only a closing pop-up updates it.
  EXPECT_EQ(goal->barStatusText->text(), "1 / 10");
  host->closePopUp();
  EXPECT_EQ(goal->barStatusText->text(), "7 / 10");
  // Level 7 of 10 fills 0.7 of the bar.
  EXPECT_NEAR(fillWidth(goal->barStatus), goal->barStatusFullSize().x * 0.7f, 0.01f);
}

TEST_F(MapGuidesTest, MineGoalIsHiddenBeforeStateSeven) {
  User::setIntroductionState(GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY);
  gameWith(CurrencyModel(0, 0));
  auto* goal = place<PlanetTutorialMineGoal>(PlanetTutorialMineGoal::TEMPLATE_PATH);
  EXPECT_FALSE(goal->goal->activeSelf());
  // The panel listens while it is hidden: the change of state shows it with no frame in between.
  User::setIntroductionState(GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
  EXPECT_TRUE(goal->goal->activeSelf());
}

TEST_F(MapGuidesTest, MineGoalMovesOnToTheSpaceshipAndTheCampaignThenLeaves) {
  User::setIntroductionState(GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5);
  gameWith(CurrencyModel(0, 0));
  auto* goal = place<PlanetTutorialMineGoal>(PlanetTutorialMineGoal::TEMPLATE_PATH);
  // From state 9 there is no level to count any more, so the bar and its text go, and the goal
  // text moves down into the free room.
  User::setIntroductionState(GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10);
  EXPECT_EQ(goal->goalText->text(), "Next goal: buy your first <color=#febc2aff>spaceship in the hangar</color>");
  EXPECT_FALSE(goal->bar->activeSelf());
  EXPECT_FALSE(goal->barStatusText->gameObject().activeSelf());
  EXPECT_FALSE(goal->followsPopUps());
  const float y = goal->goalText->rectTransform().anchoredPosition().y;
  EXPECT_FLOAT_EQ(y, -PlanetTutorialMineGoal::TEXT_SHIFT_WITHOUT_BAR);
  // After state 9 the level no longer shows.
  UnitStore::getMine(1)->Level = 12;
  // The closing pop-up no longer reaches the panel, so its hidden text keeps the 1 from the start
  // although the mine is at 12.
  host->closePopUp();
  EXPECT_EQ(goal->barStatusText->text(), "1 / 10");
  User::setIntroductionState(GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST);
  EXPECT_EQ(goal->goalText->text(), "Next goal: win your first <color=#febc2aff>campaign battle</color>");
  // Moved once, not twice.
  EXPECT_FLOAT_EQ(goal->goalText->rectTransform().anchoredPosition().y, y);
  // Taken before the last state, which has the panel destroy itself. No frame runs in between, so
  // the object is only marked and can still be asked.
  engine::GameObject* root = &goal->gameObject();
  User::setIntroductionState(GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE);
  EXPECT_TRUE(root->isDestroying());
}

// One campaign level and what the panel shows for it. Shown and removed are separate, because at
// the last level the panel is still active while it is already being destroyed.
struct BattleGoalCase {
  std::uint16_t level;
  bool shown;
  const char* status;
  bool removed;
};

// Adds the parameter to the map fixture, so the cases share its scene and helpers.
class BattleGoalTest : public MapGuidesTest, public ::testing::WithParamInterface<BattleGoalCase> {};

TEST_P(BattleGoalTest, FollowsTheCampaignLevel) {
  const BattleGoalCase& c = GetParam();
  gameWith(CurrencyModel(0, 0));
  auto* goal = place<PlanetTutorialBattleGoal>(PlanetTutorialBattleGoal::TEMPLATE_PATH);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->goalText->text(), "Next goal: reach <color=#febc2aff>campaign level 4</color>");
  // The level travels with the event. The campaign level in the game stays as it was, so the panel
  // must use the value it is given.
  MenuController::eventOnCampaignBattleWon().raise(c.level);
  EXPECT_EQ(goal->goal->activeSelf(), c.shown);
  EXPECT_EQ(goal->barStatusText->text(), c.status);
  // Each level is a quarter of the way to 4: level 1 fills 0.25, level 2 fills 0.5 and level 4 the
  // whole bar. The minimum keeps the expected width within the full bar.
  EXPECT_NEAR(fillWidth(goal->barStatus), goal->barStatusFullSize().x * std::min(1.0f, c.level * 0.25f), 0.01f);
  EXPECT_EQ(goal->gameObject().isDestroying(), c.removed);
}

// Levels 1 and 2 lie on both sides of the point where the panel appears, and level 4 is the one
// that completes the goal and removes it.
INSTANTIATE_TEST_SUITE_P(Levels, BattleGoalTest,
                         ::testing::Values(BattleGoalCase{0, false, "0 / 4", false},
                                           BattleGoalCase{1, false, "1 / 4", false},
                                           BattleGoalCase{2, true, "2 / 4", false},
                                           BattleGoalCase{4, true, "4 / 4", true}));

TEST_F(MapGuidesTest, BattleGoalStartsFromTheCurrentCampaignLevel) {
  gameWith(CurrencyModel(0, 0));
  // The level is raised before the panel exists, so no event can tell it. It has to read the 3
  // when it starts.
  game->increaseCampaignLevel();
  game->increaseCampaignLevel();
  game->increaseCampaignLevel();
  auto* goal = place<PlanetTutorialBattleGoal>(PlanetTutorialBattleGoal::TEMPLATE_PATH);
  EXPECT_EQ(goal->barStatusText->text(), "3 / 4");
  EXPECT_TRUE(goal->goal->activeSelf());
}

TEST_F(MapGuidesTest, SpeechBubbleSizesItselfToItsText) {
  auto* bubble = place<PlanetSpeechBubble>(PlanetSpeechBubble::TEMPLATE_PATH);
  ASSERT_NE(bubble, nullptr);
  bubble->showText("Tap me!");
  const engine::Vec2 size = engine::RectTransform::of(bubble->gameObject()).sizeDelta();
  // The width follows the text alone, while the height has a lower limit, so a short line does not
  // make the bubble too flat.
  EXPECT_FLOAT_EQ(size.x, bubble->text->preferredWidth() + PlanetSpeechBubble::TEXT_MARGIN.x);
  EXPECT_GE(size.y, PlanetSpeechBubble::MIN_TEXT_HEIGHT + PlanetSpeechBubble::TEXT_MARGIN.y);
  EXPECT_FLOAT_EQ(size.y, std::max(bubble->text->preferredHeight(), PlanetSpeechBubble::MIN_TEXT_HEIGHT) +
                              PlanetSpeechBubble::TEXT_MARGIN.y);
  // The text fits the room the bubble leaves it.
  EXPECT_LE(bubble->text->preferredWidth(), bubble->text->rectTransform().size().x + 0.5f);
}

TEST_F(MapGuidesTest, AnimatedBubblePulsesUntilHidden) {
  auto* bubble = place<PlanetSpeechBubble>(PlanetSpeechBubble::TEMPLATE_PATH);
  bubble->showTextAnimated("Hello");
  stepSeconds(0.35);
  // At 0.35 s the bubble is on its way up, so the scale must have left 1 but not yet reached its
  // peak.
  const float half = engine::RectTransform::of(bubble->gameObject()).localScale().x;
  EXPECT_GT(half, 1.02f);
  EXPECT_LT(half, 1.08f);
  stepSeconds(0.4);
  // Swung back towards its own size.
  EXPECT_LT(engine::RectTransform::of(bubble->gameObject()).localScale().x, 1.1f);
  // Hiding must end the pulse itself, or it would go on when the bubble is shown again.
  bubble->gameObject().setActive(false);
  EXPECT_FALSE(bubble->isAnimating());
  bubble->gameObject().setActive(true);
  // The plain text after an animated one must also reset the scale, as the pulse was cut off at
  // some size in between.
  bubble->showText("Again");
  EXPECT_FLOAT_EQ(engine::RectTransform::of(bubble->gameObject()).localScale().x, 1.0f);
  EXPECT_FALSE(bubble->isAnimating());
}

TEST_F(MapGuidesTest, BuyButtonPopsInOnceThenPulses) {
  engine::GameObject* buttonObject = scene().createObject("BuyButton", canvasObject);
  auto* effect = buttonObject->addComponent<PlanetTutorialBuyButtonAnimation>();
  auto scale = [&] { return engine::RectTransform::of(*buttonObject).localScale().x; };
  effect->startShowAnimation();
  // The pulse is asked for while the pop-in has just begun. The pop-in goes first: at 0.25 s the
  // scale is near 1.2, far above what the pulse reaches.
  effect->startHighlightAnimation();
  stepSeconds(0.25);
  EXPECT_NEAR(scale(), 1.2f, 0.06f);
  stepSeconds(0.2);
  EXPECT_TRUE(effect->alreadyVisible());
  EXPECT_FALSE(effect->isShowing());
  // The pulse takes over and stays between 1 and 1.05.
  for (int i = 0; i < 40; ++i) {
    // 40 steps of 0.05 s watch the pulse for 2 s. The small margins allow for rounding at both
    // ends.
    stepSeconds(0.05);
    EXPECT_GE(scale(), 0.999f);
    EXPECT_LE(scale(), 1.0501f);
  }
  // Stopping puts the scale back to 1 at once, wherever the pulse was.
  effect->stopHighlightAnimation();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  // Never again.
  effect->startShowAnimation();
  // Once the button is visible, a second request for the pop-in is ignored.
  EXPECT_FALSE(effect->isShowing());
}

}  // namespace
}  // namespace game::testing
