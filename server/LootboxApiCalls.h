// The lootbox server calls; each names the box by its server id.
#pragma once

#include "data/LootboxModel.h"
#include "server/ApiRequest.h"

namespace game {

class LootboxApiCalls {
 public:
  // PUT "/lootbox/startunlock", stored.
  static void startUnlock(const LootboxModel& lootbox);
  // PUT "/lootbox/buy", stored.
  static void buy(const LootboxModel& lootbox);
  // PUT "/lootbox/open", not stored; the reply reads as PutLootboxOpenResponseACO.
  static void open(const LootboxModel& lootbox, ApiRequest::OnResponse callback);
};

}  // namespace game
