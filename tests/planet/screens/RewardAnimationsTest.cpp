// The unit pop-up's two small animations: the next battle reward's bobbing
// icon and the screw count that rises from the milestone bar.
#include <gtest/gtest.h>

#include <memory>

#include "data/GameConstants.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PUBattleRewardIcon.h"
#include "planet/PUCardsRewardPreview.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// Builds on the planet screen fixture's scene and canvas. A test calls one action, then advances
// simulated time and compares positions, so each expected number belongs to one moment of an
// animation.
class RewardAnimationsTest : public PlanetScreensTest {
 protected:
  // The Image is added before the icon component, and each sprite gets its own proportions (2:1
  // and 1:1), so a wrong sprite would also show in the computed width.
  PUBattleRewardIcon* makeIcon() {
    engine::GameObject* object = scene().createObject("Icon", canvasObject);
    object->addComponent<engine::Image>();
    engine::RectTransform::of(*object).setAnchoredPosition({100.0f, 50.0f});
    auto* icon = object->addComponent<PUBattleRewardIcon>();
    icon->moneySprite = engine::makeSprite("money", std::make_shared<engine::Picture>(40, 20));
    icon->speedSprite = engine::makeSprite("speed", std::make_shared<engine::Picture>(30, 30));
    return icon;
  }
  static engine::Vec2 position(const engine::Component& c) {
    return engine::RectTransform::of(c.gameObject()).anchoredPosition();
  }
};

TEST_F(RewardAnimationsTest, RewardIconShowsItsPictureAtItsHeightAndBobs) {
  PUBattleRewardIcon* icon = makeIcon();
  icon->showReward(GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE);
  auto* image = icon->gameObject().getComponent<engine::Image>();
  EXPECT_EQ(image->sprite(), icon->moneySprite);
  // Height 100, width kept in proportion.
  EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta().x, 200.0f);
  EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta().y, 100.0f);
  // The bob starts 4 above the anchored 50, and no frame has to pass before that holds.
  EXPECT_FLOAT_EQ(position(*icon).y, 54.0f);
  stepSeconds(0.75);
  // The leg runs from 54 down to 47, and (54 + 47) / 2 = 50.5 is its midpoint. The tolerance
  // absorbs frame rounding.
  EXPECT_NEAR(position(*icon).y, 50.5f, 0.3f);
  stepSeconds(0.8);
  // One leg done: now on its way back up from 47.
  EXPECT_LT(position(*icon).y, 48.0f);
  EXPECT_GE(position(*icon).y, 47.0f - 0.01f);
  icon->showReward(GameConstants::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE);
  EXPECT_EQ(image->sprite(), icon->speedSprite);
}

TEST_F(RewardAnimationsTest, RewardIconOfAnotherTypeRemovesItself) {
  PUBattleRewardIcon* icon = makeIcon();
  // Type 1 is neither of the two attribute rewards. The object is marked for destruction inside
  // the call, so the test steps no frame.
  icon->showReward(1);
  EXPECT_TRUE(icon->gameObject().isDestroying());
}

TEST_F(RewardAnimationsTest, ScrewPreviewRisesShrinksAndLeaves) {
  engine::GameObject* parent = scene().createObject("BarReward", canvasObject);
  PUCardsRewardPreview* preview = PUCardsRewardPreview::create(*parent, 150);
  // One frame passes before the label is read.
  stepFrame();
  EXPECT_EQ(preview->countText->text(), "+ 150");
  stepSeconds(0.3);
  EXPECT_NEAR(engine::RectTransform::of(preview->gameObject()).localScale().x, 1.0f, 0.06f);
  EXPECT_NEAR(position(*preview).y, 20.0f, 1.5f);
  stepSeconds(0.6);
  // About 0.9 s in, the preview has climbed another 20 units, from 20 to 40.
  EXPECT_NEAR(position(*preview).y, 40.0f, 1.5f);
  // The handle is taken while the object still lives. Afterwards the raw preview pointer must not
  // be used, but the handle can still be asked and answers null.
  const auto root = preview->gameObject().handle();
  stepSeconds(0.7);
  EXPECT_EQ(root.get(), nullptr);
  EXPECT_TRUE(parent->children().empty());
}

}  // namespace
}  // namespace game::testing
