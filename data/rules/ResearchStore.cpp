/*
 * Keeps the done flags of the research steps in the current RulesContext and gives each step's
 * price. setResearches overwrites all flags from the server's record, while setResearched marks a
 * single step and does not ask whether earlier ones are done.
 */
#include "data/rules/ResearchStore.h"

#include <string>

#include "data/rules/RulesContext.h"
#include "engine/core/Log.h"

namespace game {
namespace {

bool validIndex(int index) { return index >= 0 && index < ResearchStore::TOTAL_RESEARCH_COUNT; }

const std::array<CurrencyModel, ResearchStore::TOTAL_RESEARCH_COUNT>& costs() {
  static const auto table = [] {
    std::array<CurrencyModel, ResearchStore::TOTAL_RESEARCH_COUNT> t;
    // Step i costs CurrencyModel(10, i), so index 3 gives CurrencyModel(10, 3).
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = CurrencyModel(10, static_cast<std::uint16_t>(i));
    return t;
  }();
  return table;
}

}  // namespace

void ResearchStore::setResearches(const ResearchRecord& record) {
  auto& flags = RulesContext::current().researches;
  // Only exactly 1 counts as done; any other value clears the flag.
  for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = record.r[k] == 1;
}

int ResearchStore::getResearchedCount() {
  int count = 0;
  for (bool done : RulesContext::current().researches) {
    // Counts the unbroken run from the first step: done, done, open, done gives 2.
    if (!done) break;
    ++count;
  }
  return count;
}

bool ResearchStore::isResearched(int index) {
  return validIndex(index) && RulesContext::current().researches[static_cast<std::size_t>(index)];
}

void ResearchStore::setResearched(int index) {
  if (!validIndex(index)) {
    engine::Log::warning("Research step " + std::to_string(index) + " does not exist");
    return;
  }
  RulesContext::current().researches[static_cast<std::size_t>(index)] = true;
}

const CurrencyModel& ResearchStore::getResearchCost(int index) {
  // Static, so the returned reference stays valid after the call.
  static const CurrencyModel zero;
  if (!validIndex(index)) return zero;
  return costs()[static_cast<std::size_t>(index)];
}

}  // namespace game
