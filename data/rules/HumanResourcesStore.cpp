/*
 * Keeps the hired types and a cached count of them in the current RulesContext. Both writers, the
 * server's full list and a single hire, finish with recount, and getCost turns that count into the
 * price of the next hire.
 */
#include "data/rules/HumanResourcesStore.h"

#include <algorithm>

#include "data/rules/RulesContext.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Indexed by the number already hired, so the first hire uses entry 0, which is CurrencyModel(0,
// 0).
const std::array<CurrencyModel, HumanResourcesStore::TOTAL_COUNT>& costs() {
  static const std::array<CurrencyModel, HumanResourcesStore::TOTAL_COUNT> table = {
      CurrencyModel(0, 0),         CurrencyModel(1000, 0),      CurrencyModel(10000, 0),
      CurrencyModel(50000, 0),     CurrencyModel(1050000, 0),   CurrencyModel(42000000, 0),
      CurrencyModel(2520, 6),      CurrencyModel(1512, 8),      CurrencyModel(9072, 9),
      CurrencyModel(54432, 10),    CurrencyModel(326592, 11),   CurrencyModel(1959552, 12),
      CurrencyModel(11757312, 13), CurrencyModel(7054, 18),     CurrencyModel(423263, 18)};
  return table;
}

// Must follow each change to the places: getCost and getHumanResourcesHiredCount read the cached
// count and do not look at the places themselves.
void recount() {
  auto& ctx = RulesContext::current();
  ctx.hiredCount = static_cast<std::int32_t>(
      std::count_if(ctx.humanResources.begin(), ctx.humanResources.end(), [](std::int32_t t) { return t > 0; }));
}

}  // namespace

void HumanResourcesStore::setHumanResources(const HumanResourcesRecord& record) {
  auto& places = RulesContext::current().humanResources;
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = record.b[i];
  recount();
}

int HumanResourcesStore::getHumanResourcesHiredCount() { return RulesContext::current().hiredCount; }

void HumanResourcesStore::setNextHumanResourceType(std::int32_t resourceType) {
  auto& places = RulesContext::current().humanResources;
  // The places need not fill in order (the server sends all fifteen), so the
  // next hire goes into the first empty one rather than at the hired count.
  auto it = std::find_if(places.begin(), places.end(), [](std::int32_t t) { return t <= 0; });
  if (it == places.end()) {
    engine::Log::warning("Every hiring place is taken; nothing hired");
    return;
  }
  *it = resourceType;
  // From here on getCost gives the price of the following hire, so a caller has to read the price
  // of this one beforehand.
  recount();
}

std::int32_t HumanResourcesStore::getHumanResourceType(int index) {
  if (index < 0 || index >= TOTAL_COUNT) return 0;
  return RulesContext::current().humanResources[static_cast<std::size_t>(index)];
}

const std::array<std::int32_t, HumanResourcesStore::TOTAL_COUNT>& HumanResourcesStore::getAllHumanResources() {
  return RulesContext::current().humanResources;
}

CurrencyModel HumanResourcesStore::getCost() {
  // The count decides, not the position of the free place: with places 1 and 3 taken, the price is
  // entry 2, CurrencyModel(10000, 0).
  const int hired = RulesContext::current().hiredCount;
  if (hired < 0 || hired >= TOTAL_COUNT) return CurrencyModel();
  return costs()[static_cast<std::size_t>(hired)];
}

}  // namespace game
