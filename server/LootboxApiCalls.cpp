/*
 * Puts each lootbox request together from the box's id alone and passes it to ServerCalls, so
 * price, contents and state are never sent from here.
 */
#include "server/LootboxApiCalls.h"

#include "server/ServerCalls.h"
#include "server/wire/PutLootboxIdRequestACO.h"

namespace game {

namespace {
PutLootboxIdRequestACO idOf(const LootboxModel& lootbox) {
  PutLootboxIdRequestACO body;
  body.lootboxId = lootbox.id;
  return body;
}
}  // namespace

void LootboxApiCalls::startUnlock(const LootboxModel& lootbox) {
  ServerCalls::put("LootboxApiCalls::startUnlock", "/lootbox/startunlock", idOf(lootbox), true);
}

void LootboxApiCalls::buy(const LootboxModel& lootbox) {
  ServerCalls::put("LootboxApiCalls::buy", "/lootbox/buy", idOf(lootbox), true);
}

// Not stored: without a client the request is dropped and the callback gets the network error at
// once.
void LootboxApiCalls::open(const LootboxModel& lootbox, ApiRequest::OnResponse callback) {
  ServerCalls::put("LootboxApiCalls::open", "/lootbox/open", idOf(lootbox), false, std::move(callback));
}

}  // namespace game
