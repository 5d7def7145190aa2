// Two introduction moments (the boss worked for the first time, the first
// money arrived) as static events, for introduction screens that want to
// react to them. Nothing raises or hears them yet.
#pragma once

#include "engine/core/Event.h"

namespace game {

class BattleMenuIntroduction {
 public:
  static engine::Event<>& eventOnIntroFirstTimeBossWorked();
  static engine::Event<>& eventOnIntroFirstTimeGotMoney();
  // Raise the event when it has listeners.
  static void sendIntroFirstTimeBossWorked();
  static void sendIntroFirstTimeGotMoney();
};

}  // namespace game
