// The two easing curves the screens share: a bounce that settles at its end
// (clock hands, pop-ins, markers) and a quarter sine that slows towards its
// end (slot and button pulses, the click indicator).
#pragma once

namespace game {

class AnimationCurves {
 public:
  // Bounce-out: 0 at 0, 1 at 1, three shrinking bounces on the way. Not
  // clamped; callers pass 0 to about 1.
  static float easeOutBounce(float k);
  // sin(k x pi / 2): 0 at 0, 1 at 1.
  static float sinus(float k);
};

}  // namespace game
