/*
 * Checks a pulse that scales an object up to a peak and back to the scale it had when the
 * component was added. startScaleAnimation() takes the whole duration and the peak; half the time
 * goes to each direction. The tests step through a pulse, start a second one during it, or destroy
 * the object midway, and compare the transform's scale each time.
 */
#include <gtest/gtest.h>

#include "shell/widgets/ScaleAnimation.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class ScaleAnimationTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    object = scene().createObject("Card");
    // Set before the component is added, because the component takes its initial scale from the
    // transform.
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
  // Runs to 1.05 s, just past the end, where the scale must be exactly 1 and not merely close to
  // it.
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
  // At 0.4 s the scale is about 1.8. Still growing, yet not beyond 2, means the first pulse goes
  // on: a restart would have dropped to 1, and a new peak could pass 2.
  EXPECT_GT(scale(), mid);
  EXPECT_LE(scale(), 2.0f);
}

TEST_F(ScaleAnimationTest, WithRestartsAllowedASecondStartBeginsAgainFromTheInitialScale) {
  pulse->multipleAnimationStartsAllowed = true;
  pulse->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.4);
  pulse->startScaleAnimation(1.0f, 3.0f);
  // No frame has been stepped since the second start, so the call itself must put the scale back.
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  stepSeconds(0.5);
  EXPECT_NEAR(scale(), 3.0f, 0.1f);
}

// Notes the object's scale when the object goes; its destroy call runs
// after the pulse's, which sits before it on the object.
class ScaleAtDestroy : public engine::Behaviour {
 public:
  void onDestroy() override { *seen = gameObject().transform().localScale(); }
  // Must be set before the object is destroyed, as onDestroy() writes through it unchecked. The
  // target has to outlive the object.
  engine::Vec2* seen = nullptr;
};

TEST_F(ScaleAnimationTest, DestroyingMidPulseRestoresTheScale) {
  auto* card = scene().createObject("Pulsing");
  card->transform().setLocalScale({0.8f, 0.8f});
  auto* pulsing = card->addComponent<ScaleAnimation>();
  engine::Vec2 seen{};
  card->addComponent<ScaleAtDestroy>()->seen = &seen;
  pulsing->startScaleAnimation(1.0f, 2.0f);
  stepSeconds(0.3);
  // Growing from 0.8 towards 2, the scale is about 1.5 here. The assertion stops the test
  // otherwise, since a restored scale proves nothing if the pulse had not moved it.
  ASSERT_GT(card->transform().localScale().x, 1.1f);
  // Destroyed inside the body because the noting behaviour writes to the local `seen`.
  card->destroy();
  stepFrame();
  EXPECT_EQ(seen, (engine::Vec2{0.8f, 0.8f}));
  EXPECT_EQ(scene().find("Pulsing"), nullptr);
}

TEST_F(ScaleAnimationTest, APulseReturnsToAnInitialScaleOtherThanOne) {
  auto* card = scene().createObject("Small");
  card->transform().setLocalScale({0.5f, 0.5f});
  auto* pulsing = card->addComponent<ScaleAnimation>();
  EXPECT_EQ(pulsing->initScale(), (engine::Vec2{0.5f, 0.5f}));
  pulsing->startScaleAnimation(0.4f, 0.75f);
  // Half of 0.4 s, so this is the peak; the further 0.25 s passes the end.
  stepSeconds(0.2);
  EXPECT_NEAR(card->transform().localScale().x, 0.75f, 0.02f);
  stepSeconds(0.25);
  EXPECT_FALSE(pulsing->isAnimating());
  EXPECT_EQ(card->transform().localScale(), (engine::Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace game
