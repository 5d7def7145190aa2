/*
 * Checks the bounce and sine easing curves at points whose values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shell/widgets/AnimationCurves.h"

namespace game {
namespace {

TEST(AnimationCurves, BounceAtItsKeyPoints) {
  struct Row {
    float k;
    float expected;
  };
  // The ends, the touch-downs between the bounces and the top of each bounce.
  const Row rows[] = {
      {0.0f, 0.0f},           {0.5f / 2.75f, 0.25f},     {1.0f / 2.75f, 1.0f},       {1.5f / 2.75f, 0.75f},
      {2.0f / 2.75f, 1.0f},   {2.25f / 2.75f, 0.9375f},  {2.5f / 2.75f, 1.0f},       {2.625f / 2.75f, 0.984375f},
      {1.0f, 1.0f},
  };
  // For example, k = 0.5 / 2.75 gives 7.5625 * k * k = 0.25, on the first arc.
  for (const Row& row : rows) EXPECT_NEAR(AnimationCurves::easeOutBounce(row.k), row.expected, 1e-5f) << row.k;
}

TEST(AnimationCurves, BounceIsNotClampedPastOne) {
  // The last arc simply continues: k = 1.05 gives about 1.053.
  EXPECT_GT(AnimationCurves::easeOutBounce(1.05f), 1.0f);
}

TEST(AnimationCurves, SinusIsAQuarterSine) {
  EXPECT_NEAR(AnimationCurves::sinus(0.0f), 0.0f, 1e-6f);
  // Halfway is sin(45 degrees), the square root of 0.5.
  EXPECT_NEAR(AnimationCurves::sinus(0.5f), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(AnimationCurves::sinus(1.0f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace game
