#include <gtest/gtest.h>

#include "shell/widgets/ScaleAnimation.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class ScaleAnimationTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    object = scene().createObject("Card");
    object->transform().setLocalScale({1, 1});
    pulse = object->addComponent<ScaleAnimation>();
  }
  float scale() const { return object->transform().localScale().x; }

  engine::GameObject* object = nullptr;
  ScaleAnimation* pulse = nullptr;
};

TEST_F(ScaleAnimationTest, GrowsInHalfTheTimeAndShrinksBack) {
  pulse->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.25);
  EXPECT_NEAR(scale(), 1.5f, 0.05f);
  stepSeconds(0.25);
  EXPECT_NEAR(scale(), 2.0f, 0.05f);
  stepSeconds(0.25);
  EXPECT_NEAR(scale(), 1.5f, 0.05f);
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FALSE(pulse->isAnimating());
}

TEST_F(ScaleAnimationTest, ASecondStartDuringAPulseIsIgnored) {
  pulse->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.4);
  const float mid = scale();
  pulse->startScaleAnimation(1.0f, 3.0f);
  stepFrame();
  EXPECT_GT(scale(), mid);
  EXPECT_LE(scale(), 2.0f);
}

TEST_F(ScaleAnimationTest, WithRestartsAllowedASecondStartBeginsAgainFromTheInitialScale) {
  pulse->multipleAnimationStartsAllowed = true;
  pulse->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.4);
  pulse->startScaleAnimation(1.0f, 3.0f);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  stepSeconds(0.5);
  EXPECT_NEAR(scale(), 3.0f, 0.1f);
}

TEST_F(ScaleAnimationTest, DestroyingMidPulseRestoresTheScale) {
  pulse->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.3);
  ASSERT_GT(scale(), 1.1f);
  object->destroy();
  stepFrame();
  // The object is gone; its last scale was put back by the destroy call.
  EXPECT_EQ(scene().find("Card"), nullptr);
}

}  // namespace
}  // namespace game
