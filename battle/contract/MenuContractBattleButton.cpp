/*
 * Compares the stored contract's end time with UTC time to show or hide the indicator, and
 * schedules its own next check for the end time. A won contract battle is reported to the server,
 * and a failed report is only logged.
 */
#include "battle/contract/MenuContractBattleButton.h"

#include <cstdint>
#include <string>

#include "data/GlobalConstants.h"
#include "data/rules/BattleStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "server/BattleApiCalls.h"

namespace game {

bool MenuContractBattleButton::onBattleWon(BattleOver& /*battleOver*/) {
  BattleApiCalls::contractBattleWon(whileAlive([](bool error, const std::string&, std::int32_t) {
    if (error) engine::Log::warning("contract battle won: the server could not be told");
  }));
  return false;
}

void MenuContractBattleButton::onBattleLeave() {}

void MenuContractBattleButton::awake() { registerMethod(METHOD, [this] { handleFetchableIndicator(); }); }

void MenuContractBattleButton::start() { handleFetchableIndicator(); }

void MenuContractBattleButton::handleFetchableIndicator() {
  // Drops any pending check first, since start(), the timer and the rewards screen all come
  // through here.
  cancelInvoke(METHOD);
  const BattleContractModel* contract = BattleStore::getBattleContract();
  const std::uint32_t endtime = contract ? contract->endtime : 0;
  const std::uint32_t now = GlobalConstants::getUTCTime();
  if (engine::GameObject* indicator = fetchableIndicator.get()) indicator->setActive(endtime != 0 && now >= endtime);
  // With an end time of 1000 and a time of 940, the check runs again after 60. The comparison also
  // keeps the unsigned subtraction from wrapping.
  if (endtime != 0 && now < endtime) invoke(METHOD, static_cast<float>(endtime - now));
}

}  // namespace game
