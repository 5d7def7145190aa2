/*
 * Hands each contract call to ServerCalls under its own caller label; the two calls with a
 * callback are not stored, while the one without a callback is.
 */
#include "server/BattleApiCalls.h"

#include "server/ServerCalls.h"

namespace game {

void BattleApiCalls::findContractEnemy(ApiRequest::OnResponse callback) {
  ServerCalls::get("BattleApiCalls::findContractEnemy", "/battle/findContractEnemy", std::move(callback));
}

void BattleApiCalls::contractBattleWon(ApiRequest::OnResponse callback) {
  ServerCalls::put("BattleApiCalls::contractBattleWon", "/battle/contractBattleWon", nullptr, false,
                   std::move(callback));
}

// With no client in the scene this call is queued for later, and no caller is told.
void BattleApiCalls::contractRewardsFetched() {
  ServerCalls::put("BattleApiCalls::contractRewardsFetched", "/battle/contractRewardsFetched", nullptr, true);
}

}  // namespace game
