/*
 * Keeps lootboxes in a database table and moves them through their life by startTime: 0 is
 * waiting, 1 is bought out, and a larger value is the second the unlock began. startUnlock and buy
 * change both the caller's box and its row, while openLootbox pays out and deletes the row. Each
 * method fetches the connection itself and gives an empty result or does nothing without one.
 */
#include "data/rules/LootboxStore.h"

#include <algorithm>
#include <string>

#include "data/CurrencyModel.h"
#include "data/DataContext.h"
#include "data/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

SqlConnection* connection() { return Database::Instance().getSqLiteConnection(); }

// Widened before adding, so a late start plus the duration cannot wrap around in 32 bits.
std::uint64_t unlockEnd(const LootboxModel& box) { return std::uint64_t{box.startTime} + box.duration; }

}  // namespace

std::optional<LootboxModel> LootboxStore::getNextLootboxByType(int lootboxType) {
  auto* c = connection();
  if (!c) return std::nullopt;
  return c->query<LootboxModel>().where("type", SqlValue(std::int64_t{lootboxType})).orderBy("id").first();
}

int LootboxStore::getLootboxTypeCount(int lootboxType) {
  auto* c = connection();
  if (!c) return 0;
  return engine::saturatingCast<int>(c->query<LootboxModel>().where("type", SqlValue(std::int64_t{lootboxType})).count());
}

int LootboxStore::getLootboxCount() {
  auto* c = connection();
  if (!c) return 0;
  return engine::saturatingCast<int>(c->query<LootboxModel>().count());
}

std::optional<LootboxModel> LootboxStore::getEarliestUnlockingLootbox() {
  auto* c = connection();
  if (!c) return std::nullopt;
  std::optional<LootboxModel> earliest;
  // Greater than 1 leaves out both waiting boxes (0) and bought ones (1).
  for (auto& box : c->query<LootboxModel>().where("startTime", SqlOp::Greater, SqlValue(std::int64_t{1})).toList()) {
    if (!earliest || unlockEnd(box) < unlockEnd(*earliest)) earliest = std::move(box);
  }
  return earliest;
}

void LootboxStore::startUnlock(LootboxModel& box) {
  auto* c = connection();
  if (!c) return;
  box.startTime = DataContext::clock().nowSeconds();
  c->update(box);
}

void LootboxStore::buy(LootboxModel& box) {
  auto* c = connection();
  if (!c) return;
  // A start at second 1 puts the end of the unlock far in the past, so getRemainingDuration gives
  // 0.
  box.startTime = 1;
  c->update(box);
}

void LootboxStore::openLootbox(const LootboxModel& box) {
  auto* c = connection();
  if (!c) return;
  IGameStateHooks* hooks = DataContext::gameStateHooks();
  // Checked before anything is paid or removed, so a box is never deleted without its payout.
  if (!hooks) {
    engine::Log::warning("Lootbox " + std::to_string(box.id) + " opened without a game state; kept");
    return;
  }
  if (box.moneyPercentage != 0) hooks->increaseMoney(hooks->getIdleCashForSeconds(box.moneyPercentage));
  if (box.diamonds != 0) hooks->increaseDiamonds(box.diamonds);
  c->remove(box);
}

// A null list still empties the table; it just adds nothing afterwards.
void LootboxStore::setupBoxes(const std::vector<LootboxRecord>* list) {
  if (auto* c = connection()) {
    c->dropTable<LootboxModel>();
    c->createTable<LootboxModel>();
  }
  if (!list) return;
  for (const auto& record : *list) addBox(record);
}

std::optional<LootboxModel> LootboxStore::addBox(const LootboxRecord& r) {
  auto* c = connection();
  if (!c) return std::nullopt;
  LootboxModel m;
  m.id = r.id;
  m.userId = r.userId;
  m.type = r.type;
  m.duration = r.duration;
  m.startTime = r.startTime;
  m.openDiamondsCost = r.openDiamondsCost;
  m.spaceshipType = r.spaceshipType;
  m.card1Type = r.card1Type;
  m.card1Count = r.card1Count;
  m.card2Type = r.card2Type;
  m.card2Count = r.card2Count;
  m.card3Type = r.card3Type;
  m.card3Count = r.card3Count;
  m.diamonds = r.diamonds;
  m.moneyPercentage = r.moneyPercentage;
  // The lookup serves only the log line; insertOrReplace below does the replacing.
  if (c->find<LootboxModel>(SqlValue(std::int64_t{m.id}))) {
    engine::Log::warning("Lootbox " + std::to_string(m.id) + " arrived twice; the later one replaces the earlier");
  }
  if (!c->insertOrReplace(m)) return std::nullopt;
  return m;
}

std::uint16_t LootboxStore::getRemainingDuration(const LootboxModel& box) {
  if (box.startTime == 0) return box.duration;
  const std::uint64_t now = DataContext::clock().nowSeconds();
  const std::uint64_t end = unlockEnd(box);
  if (now >= end) return 0;
  // With start 1000 and duration 600, 400 seconds remain at 1200. A clock set back to 900 would
  // give 700, so the result is capped at 600.
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(end - now, box.duration));
}

}  // namespace game
