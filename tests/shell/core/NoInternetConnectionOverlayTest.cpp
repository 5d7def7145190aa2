/*
 * Drives the overlay through runs of failing and good reachability checks and watches its counter,
 * its indicator and the alpha of the indicator's image. The fixture builds the overlay by hand
 * under a forced network state, and the tests then move game time on one check after another,
 * switching the state in between. That forced state is static, so it has to be reset after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "shell/NoInternetConnectionOverlay.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class NoInternetConnectionOverlayTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::Application::setReachabilityOverride(engine::NetworkReachability::NotReachable);
    auto* root = scene().createObject("NoInternetConnectionOverlay");
    auto* indicator = scene().createObject("Indicator", root);
    image = indicator->addComponent<engine::Image>();
    indicator->setActive(false);
    overlay = root->addComponent<NoInternetConnectionOverlay>();
    // The indicator is handed over before the first frame is stepped, since the component does not
    // get it when it is added.
    overlay->indicator = indicator->handle();
    stepFrame();
  }
  void TearDown() override {
    engine::Application::reset();
    EngineFixture::TearDown();
  }
  // One look at the reachability every 0.2 s.
  void stepChecks(int checks) { stepSeconds(0.2 * checks); }

  NoInternetConnectionOverlay* overlay = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(NoInternetConnectionOverlayTest, ShowsOnlyAfterSixFailingChecksInARow) {
  stepChecks(5);
  EXPECT_EQ(overlay->notReachableCount(), 5);
  EXPECT_FALSE(overlay->isIndicatorShown());
  stepChecks(1);
  EXPECT_TRUE(overlay->isIndicatorShown());
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
}

// Four bad checks, a good one and five bad ones make nine bad checks in all, yet nothing shows;
// the sixth after the good one brings the indicator up.
TEST_F(NoInternetConnectionOverlayTest, AShortDropOutStartsTheCountAgain) {
  stepChecks(4);
  engine::Application::setReachabilityOverride(engine::NetworkReachability::ViaCarrierDataNetwork);
  stepChecks(1);
  EXPECT_EQ(overlay->notReachableCount(), 0);
  engine::Application::setReachabilityOverride(engine::NetworkReachability::NotReachable);
  stepChecks(5);
  EXPECT_FALSE(overlay->isIndicatorShown());
  stepChecks(1);
  EXPECT_TRUE(overlay->isIndicatorShown());
}

TEST_F(NoInternetConnectionOverlayTest, PulsesWhileShownAndHidesOnTheFirstGoodCheck) {
  stepChecks(6);
  ASSERT_TRUE(overlay->isIndicatorShown());
  // The samples fit a swing between 1.0 and 0.2 with a period of 2 s: 0.6 after 0.5 s, 0.2 after 1
  // s, 0.6 again after 1.5 s.
  stepSeconds(0.5);
  EXPECT_NEAR(image->alpha(), 0.6f, 0.05f);
  stepSeconds(0.5);
  EXPECT_NEAR(image->alpha(), 0.2f, 0.05f);
  stepSeconds(0.5);
  EXPECT_NEAR(image->alpha(), 0.6f, 0.05f);
  stepSeconds(0.5);
  EXPECT_NEAR(image->alpha(), 1.0f, 0.05f);

  engine::Application::setReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
  stepChecks(1);
  EXPECT_FALSE(overlay->isIndicatorShown());
  EXPECT_EQ(overlay->notReachableCount(), 0);
}

}  // namespace
}  // namespace game
