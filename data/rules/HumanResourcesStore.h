// The fifteen hiring places with the fixed price of each next hire; the hired
// types live in memory for the run.
#pragma once

#include <array>
#include <cstdint>

#include "data/CurrencyModel.h"
#include "data/rules/HumanResourcesRecord.h"

namespace game {

class HumanResourcesStore {
 public:
  static constexpr int TOTAL_COUNT = 15;

  static void setHumanResources(const HumanResourcesRecord& humanResourcesADO);
  static int getTotalHumanResourcesCount() { return TOTAL_COUNT; }
  static int getHumanResourcesHiredCount();
  // Hires into the first empty place; nothing when every place is taken.
  static void setNextHumanResourceType(std::int32_t resourceType);
  // 0 outside 0..14.
  static std::int32_t getHumanResourceType(int index);
  static const std::array<std::int32_t, TOTAL_COUNT>& getAllHumanResources();
  // The price of the next hire; zero once all places are taken.
  static CurrencyModel getCost();
};

}  // namespace game
