/*
 * Keeps both events as function-local statics, built on first use and shared by all callers from
 * then on.
 */
#include "shell/BattleMenuIntroduction.h"

namespace game {

engine::Event<>& BattleMenuIntroduction::eventOnIntroFirstTimeBossWorked() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& BattleMenuIntroduction::eventOnIntroFirstTimeGotMoney() {
  static engine::Event<> event;
  return event;
}

// The accessor creates the event if needed, so sending before anyone has subscribed just finds it
// empty.
void BattleMenuIntroduction::sendIntroFirstTimeBossWorked() {
  if (!eventOnIntroFirstTimeBossWorked().empty()) eventOnIntroFirstTimeBossWorked().raise();
}

void BattleMenuIntroduction::sendIntroFirstTimeGotMoney() {
  if (!eventOnIntroFirstTimeGotMoney().empty()) eventOnIntroFirstTimeGotMoney().raise();
}

}  // namespace game
