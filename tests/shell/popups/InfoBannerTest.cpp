/*
 * Follows a short message from its creation to its removal: it grows, rises, shrinks and destroys
 * its own object without help from the caller. Banners are made under a full-screen overlay,
 * either directly or through the game state, which lets a new message replace the one before it.
 * Sizes and scales are read after a stepped frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/InfoBanner.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

class InfoBannerTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    overlay = scene().createObject("InfoBannerOverlay", canvasObject);
    auto* rect = overlay->addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
  }
  static engine::RectTransform& rectOf(InfoBanner& banner) {
    return *banner.gameObject().getComponent<engine::RectTransform>();
  }
  engine::GameObject* overlay = nullptr;
};

TEST_F(InfoBannerTest, GrowsRisesShrinksAndRemovesItself) {
  InfoBanner* banner = InfoBanner::create(*overlay, "Not enough cash");
  ASSERT_NE(banner, nullptr);
  // The banner removes its own object, so a plain pointer would dangle at the end of this test.
  // The handle turns false instead.
  const engine::Handle<engine::GameObject> object = banner->gameObject().handle();
  stepFrame();
  EXPECT_EQ(banner->textObject->text(), "Not enough cash");
  const engine::Vec2 start = rectOf(*banner).anchoredPosition();
  EXPECT_LT(rectOf(*banner).localScale().x, 0.2f);

  // About 0.37 s in, the growing is over and the scale must be exactly 1, not just close to where
  // the last step left it.
  stepSeconds(0.35);
  EXPECT_FALSE(banner->zoomingIn());
  EXPECT_FLOAT_EQ(rectOf(*banner).localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(rectOf(*banner).localScale().y, 1.0f);

  stepSeconds(0.7);  // about 1.07 s in: shrinking
  EXPECT_TRUE(banner->zoomingOut());
  EXPECT_LT(rectOf(*banner).localScale().x, 1.0f);
  const float risen = rectOf(*banner).anchoredPosition().y - start.y;
  EXPECT_GT(risen, 60.0f);
  EXPECT_LT(risen, 80.0f);
  EXPECT_FLOAT_EQ(rectOf(*banner).anchoredPosition().x, start.x);

  // About 1.27 s in, the shrinking has ended and the object is gone. `banner` must not be used
  // from here on.
  stepSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(InfoBannerTest, IsWideEnoughForItsText) {
  InfoBanner* shortOne = InfoBanner::create(*overlay, "Hi");
  InfoBanner* longOne = InfoBanner::create(*overlay, std::string(60, 'W'));
  stepFrame();
  // The width follows the text between two limits: two letters fall back to the minimum, while
  // sixty wide ones go past it but no further than the maximum.
  EXPECT_FLOAT_EQ(rectOf(*shortOne).size().x, InfoBanner::MIN_WIDTH);
  EXPECT_GT(rectOf(*longOne).size().x, InfoBanner::MIN_WIDTH);
  EXPECT_LE(rectOf(*longOne).size().x, InfoBanner::MAX_WIDTH);
}

TEST_F(InfoBannerTest, ANewBannerFromTheGameStateReplacesTheOldAtOnce) {
  GameController* game = addGameController();
  game->infoBannerOverlay = overlay->handle();
  game->showInfoBanner("first");
  ASSERT_EQ(overlay->children().size(), 1u);
  const engine::Handle<engine::GameObject> first = overlay->children()[0]->handle();
  stepSeconds(0.5);
  game->showInfoBanner("second");
  // The old banner is given up inside the call, halfway through its life, but it stays in the
  // child list until the next frame. That is why the children are counted after a step.
  EXPECT_TRUE(first.destroyingOrGone());
  stepFrame();
  ASSERT_EQ(overlay->children().size(), 1u);
  EXPECT_EQ(overlay->children()[0]->getComponent<InfoBanner>()->textObject->text(), "second");
}

TEST_F(InfoBannerTest, MissingTemplateShowsNothing) {
  // With no templates left, creation fails with a null result and leaves no half-built object
  // under the overlay.
  engine::Templates::clear();
  EXPECT_EQ(InfoBanner::create(*overlay, "x"), nullptr);
  EXPECT_TRUE(overlay->children().empty());
}

}  // namespace
}  // namespace game::testing
