// The battle contract's server calls.
#pragma once

#include "server/ApiRequest.h"

namespace game {

class BattleApiCalls {
 public:
  // GET "/battle/findContractEnemy"; the reply reads as BattleFindContractEnemyResponse.
  static void findContractEnemy(ApiRequest::OnResponse callback);
  // PUT "/battle/contractBattleWon" without a record, not stored.
  static void contractBattleWon(ApiRequest::OnResponse callback);
  // PUT "/battle/contractRewardsFetched" without a record, stored.
  static void contractRewardsFetched();
};

}  // namespace game
