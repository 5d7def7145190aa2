/*
 * Works out what one payment in the hangar buys and whether it can be made. calculate() turns a
 * slider setting into a level count, sums the cost of those levels and fixes the highest level
 * allowed; check() then holds that result against the balances. The same model state belongs in
 * both calls, since check() relies on the count and limit stored in the Upgrade. Nothing is kept
 * between calls.
 */
#include "hangar/UpgradeCalculator.h"

#include "data/rules/SpaceshipStore.h"

namespace game {

CurrencyModel UpgradeCalculator::nextLevelCost(const CurrencyModel& cost, float factor) {
  return SpaceshipStore::calculateCostIncreasement(cost, factor, 0, 1);
}

CurrencyModel UpgradeCalculator::summedCost(const CurrencyModel& cost, float factor, int count) {
  CurrencyModel total;
  CurrencyModel step = cost;
  // The step grows from the previous step, not from the total. A count of zero or less adds
  // nothing.
  for (int i = 0; i < count; ++i) {
    total = total.add(step);
    step = nextLevelCost(step, factor);
  }
  return total;
}

int UpgradeCalculator::levelLimit(int level) {
  const int next = SpaceshipStore::getNextMilestone(level);
  // A milestone is its own next milestone, so the query moves one level on: with milestones at 10
  // and 20, level 10 asks for 11 and gets 20.
  if (next == level && level < SpaceshipStore::MAX_LEVEL) return SpaceshipStore::getNextMilestone(level + 1);
  return next;
}

std::uint16_t UpgradeCalculator::affordableCount(const SpaceshipModel& m, const Balances& b) {
  CurrencyModel cashStep = m.getCashCurrencyModel();
  CurrencyModel screwStep = m.getScrewCurrencyModel();
  CurrencyModel cashTotal = cashStep;
  CurrencyModel screwTotal = screwStep;
  const int next = SpaceshipStore::getNextMilestone(m.level);
  // On each pass the totals cover exactly count levels. From level 7 with the milestone at 10 and
  // ample balances, count stops at 3; on a milestone itself it stops at 1.
  int count = 1;
  for (;;) {
    if (cashTotal.isHigherThan(b.money) || screwTotal.isHigherThan(b.screw)) {
      // The last level added was too dear and is taken back. A count of 1 stays even when
      // unaffordable, so that check() can name the shortage.
      if (count >= 2) --count;
      break;
    }
    if (m.level + count >= next) break;
    cashStep = nextLevelCost(cashStep, m.cashIncreaseFactor);
    screwStep = nextLevelCost(screwStep, m.screwIncreaseFactor);
    cashTotal = cashTotal.add(cashStep);
    screwTotal = screwTotal.add(screwStep);
    ++count;
  }
  return static_cast<std::uint16_t>(count);
}

UpgradeCalculator::Upgrade UpgradeCalculator::calculate(const SpaceshipModel& m, int sliderStatus,
                                                        const Balances& b) {
  Upgrade u;
  switch (sliderStatus) {
    case SLIDER_X10: u.count = 10; break;
    case SLIDER_X100: u.count = 100; break;
    case SLIDER_MAX: u.count = affordableCount(m, b); break;
    default: u.count = 1; break;
  }
  u.cash = summedCost(m.getCashCurrencyModel(), m.cashIncreaseFactor, u.count);
  u.screw = summedCost(m.getScrewCurrencyModel(), m.screwIncreaseFactor, u.count);
  u.limit = levelLimit(m.level);
  const int next = SpaceshipStore::getNextMilestone(m.level);
  u.elixirStep = next == m.level && m.level < SpaceshipStore::MAX_LEVEL;
  if (u.elixirStep) u.elixir = SpaceshipStore::getNeededElixirForMilestone(m.level);
  return u;
}

UpgradeCalculator::Refusal UpgradeCalculator::check(const SpaceshipModel& m, const Upgrade& u, const Balances& b) {
  // Tested first, or a ship at the last level could be refused as a milestone overflow instead.
  if (m.level >= SpaceshipStore::MAX_LEVEL) return Refusal::MaxLevel;
  if (m.level + u.count > u.limit) return Refusal::MilestoneOverflow;
  if (u.cash.isHigherThan(b.money)) return Refusal::NotEnoughCash;
  if (u.screw.isHigherThan(b.screw)) return Refusal::NotEnoughScrew;
  if (u.elixirStep && u.elixir.isHigherThan(b.elixir)) return Refusal::NotEnoughElixir;
  return Refusal::None;
}

}  // namespace game
