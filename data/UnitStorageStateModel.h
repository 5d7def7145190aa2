// The stored stock of one planet unit (material in a mine, money waiting in
// the factory under the boss) that has not moved on yet; one table row per unit.
#pragma once

#include <cstdint>

#include "data/CurrencyModel.h"
#include "data/SqlTable.h"

namespace game {

struct UnitStorageStateModel {
  std::int32_t ID = 0;
  std::uint8_t UnitType = 0;
  std::uint8_t UnitID = 0;
  std::uint32_t Value = 0;
  std::uint16_t ValueZeros = 0;

  CurrencyModel getCurrencyModel() const { return {Value, ValueZeros}; }
  void setCurrencyModel(const CurrencyModel& m) { m.outValueAndZeros(Value, ValueZeros); }

  static const SqlTable<UnitStorageStateModel>& descriptor();
};

}  // namespace game
