// Keeps across restarts the stock a planet unit holds that has not moved on
// yet (material in a mine, the factory's money under the boss): one row per
// unit type and entry id.
#pragma once

#include <optional>

#include "data/CurrencyModel.h"
#include "data/UnitModel.h"
#include "data/UnitStorageStateModel.h"

namespace game {

class UnitStorageStateStore {
 public:
  // The row of the unit; nothing when none exists or there is no database.
  static std::optional<UnitStorageStateModel> getState(const UnitModel& unitModel);
  // Updates the unit's row, or inserts one.
  static void storeState(const UnitModel& unitModel, const CurrencyModel& value);
  // Empties the table (the auto-increment restarts).
  static void removeAllStates();
};

}  // namespace game
