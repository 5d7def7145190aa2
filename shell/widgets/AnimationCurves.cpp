/*
 * Computes two easing values from plain formulas, without state or clamping.
 */
#include "shell/widgets/AnimationCurves.h"

#include <cmath>
#include <numbers>

namespace game {

float AnimationCurves::easeOutBounce(float k) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (k < 1.0f / d) return n * k * k;
  // For k = 0.5 this gives 7.5625 x 0.04545 squared + 0.75, about 0.766.
  if (k < 2.0f / d) {
    k -= 1.5f / d;
    return n * k * k + 0.75f;
  }
  if (k < 2.5f / d) {
    k -= 2.25f / d;
    return n * k * k + 0.9375f;
  }
  k -= 2.625f / d;
  return n * k * k + 0.984375f;
}

float AnimationCurves::sinus(float k) { return std::sin(k * std::numbers::pi_v<float> / 2.0f); }

}  // namespace game
