// One planet unit (mine, material collector, elixir generator or boss) as the
// unit rules keep it in memory: level, battles won, upgrade and unlock costs,
// its two attributes and the unlock timer. Amounts are value-and-zeros pairs.
#pragma once

#include <cstdint>

#include "data/CurrencyModel.h"

namespace game {

struct UnitModel {
  std::uint8_t ID = 0;
  std::uint8_t UnitType = 0;
  std::uint16_t Level = 0;
  // -1 not bought yet; 0 bought; n unit battles won.
  std::int8_t PlayedCount = 0;
  std::uint32_t UpgradeCost = 0;
  std::uint16_t UpgradeCostZeros = 0;
  std::uint32_t FirstAttribute = 0;
  std::uint16_t FirstAttributeZeros = 0;
  std::uint32_t SecondAttribute = 0;
  std::uint16_t SecondAttributeZeros = 0;
  std::uint32_t UnlockCost = 0;
  std::uint16_t UnlockCostZeros = 0;
  std::uint16_t UnlockCostDiamonds = 0;
  std::uint32_t UnlockDuration = 0;
  // UTC second the unlock started; 0 = no unlock running.
  std::uint32_t Timer = 0;

  CurrencyModel getUpgradeCostCurrencyModel() const { return {UpgradeCost, UpgradeCostZeros}; }
  void setUpgradeCostCurrencyModel(const CurrencyModel& m) { m.outValueAndZeros(UpgradeCost, UpgradeCostZeros); }
  CurrencyModel getFirstAttributeCurrencyModel() const { return {FirstAttribute, FirstAttributeZeros}; }
  void setFirstAttributeCurrencyModel(const CurrencyModel& m) { m.outValueAndZeros(FirstAttribute, FirstAttributeZeros); }
  CurrencyModel getSecondAttributeCurrencyModel() const { return {SecondAttribute, SecondAttributeZeros}; }
  void setSecondAttributeCurrencyModel(const CurrencyModel& m) {
    m.outValueAndZeros(SecondAttribute, SecondAttributeZeros);
  }
  CurrencyModel getUnlockCostCurrencyModel() const { return {UnlockCost, UnlockCostZeros}; }

  // Whether the unlock started at Timer is still running after `duration` seconds.
  bool timerIsRunning(std::uint32_t duration) const;
  // Seconds left of the unlock; 0 when none runs or it has ended.
  std::uint32_t timerRemainingDuration(std::uint32_t totalDuration) const;
};

}  // namespace game
