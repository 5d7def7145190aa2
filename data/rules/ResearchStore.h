// The seven research steps of the laboratory with their fixed prices; the
// flags live in memory for the run.
#pragma once

#include <array>

#include "data/CurrencyModel.h"
#include "data/rules/ResearchRecord.h"

namespace game {

class ResearchStore {
 public:
  static constexpr int TOTAL_RESEARCH_COUNT = 7;

  static void setResearches(const ResearchRecord& researchADO);
  static int getTotalResearchCount() { return TOTAL_RESEARCH_COUNT; }
  // The number of leading researched steps.
  static int getResearchedCount();
  // False outside 0..6.
  static bool isResearched(int index);
  // Does nothing outside 0..6.
  static void setResearched(int index);
  // 10 x 10^index; a zero amount outside 0..6.
  static const CurrencyModel& getResearchCost(int index);
};

}  // namespace game
