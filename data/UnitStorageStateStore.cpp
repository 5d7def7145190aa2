/*
 * Keeps one stock row per unit, found by unit type and unit ID together. Without an open
 * connection, reads give nothing and writes are dropped silently.
 */
#include "data/UnitStorageStateStore.h"

#include "data/Database.h"

namespace game {

std::optional<UnitStorageStateModel> UnitStorageStateStore::getState(const UnitModel& unitModel) {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return std::nullopt;
  return c->query<UnitStorageStateModel>()
      .where("UnitType", std::int64_t{unitModel.UnitType})
      .where("UnitID", std::int64_t{unitModel.ID})
      .first();
}

void UnitStorageStateStore::storeState(const UnitModel& unitModel, const CurrencyModel& value) {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return;
  // The row read back carries its own ID, which update() needs to address it; a fresh model would
  // have ID 0.
  if (auto row = getState(unitModel)) {
    row->setCurrencyModel(value);
    c->update(*row);
    return;
  }
  UnitStorageStateModel row;
  row.UnitType = unitModel.UnitType;
  row.UnitID = unitModel.ID;
  row.setCurrencyModel(value);
  c->insert(row);
}

void UnitStorageStateStore::removeAllStates() {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return;
  // Dropping instead of emptying also rebuilds the table with the descriptor's current columns.
  c->dropTable<UnitStorageStateModel>();
  c->createTable<UnitStorageStateModel>();
}

}  // namespace game
