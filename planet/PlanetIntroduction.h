// One step of the introduction reached on the map: the stored state moves
// on, the analytics event goes out and the server hears of it (not stored
// for retry: the next step or the next start repairs it).
#pragma once

namespace game {

class PlanetIntroduction {
 public:
  static void advanceTo(int state, const char* analyticsEvent);
};

}  // namespace game
