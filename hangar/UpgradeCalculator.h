// The upgrade arithmetic of the hangar's panel, apart from any screen: how
// many levels one payment buys, what they cost in cash, screws and elixir,
// and why a payment is refused. The sums follow the spaceship store's own
// step rule level by level, so the amount the panel shows is the amount the
// level-up charges; one payment never passes a milestone without paying for
// it, and never goes past the last level.
#pragma once

#include <cstdint>

#include "data/CurrencyModel.h"
#include "data/SpaceshipModel.h"

namespace game {

class UpgradeCalculator {
 public:
  // The level-count selector: one, ten, a hundred levels, or as many as affordable.
  static constexpr int SLIDER_X1 = 0;
  static constexpr int SLIDER_X10 = 1;
  static constexpr int SLIDER_X100 = 2;
  static constexpr int SLIDER_MAX = 3;

  struct Balances {
    CurrencyModel money;
    CurrencyModel screw;
    CurrencyModel elixir;
  };

  struct Upgrade {
    std::uint16_t count = 1;
    CurrencyModel cash;
    CurrencyModel screw;
    CurrencyModel elixir;  // zero unless elixirStep
    bool elixirStep = false;
    // The highest level this payment may reach.
    int limit = 0;
  };

  enum class Refusal { None, MaxLevel, MilestoneOverflow, NotEnoughCash, NotEnoughScrew, NotEnoughElixir };

  // The cost of the level after one whose cost is `cost`: grown by the
  // factor, at least one more.
  static CurrencyModel nextLevelCost(const CurrencyModel& cost, float factor);
  // The summed cost of `count` levels, the first costing `cost`.
  static CurrencyModel summedCost(const CurrencyModel& cost, float factor, int count);
  // The level an upgrade from `level` may reach: the next milestone, or at a
  // milestone (below the last) the milestone after it.
  static int levelLimit(int level);

  static Upgrade calculate(const SpaceshipModel& model, int sliderStatus, const Balances& balances);
  // Checked in the order a player is told: past the limit, then cash, screws, elixir.
  static Refusal check(const SpaceshipModel& model, const Upgrade& upgrade, const Balances& balances);

 private:
  static std::uint16_t affordableCount(const SpaceshipModel& model, const Balances& balances);
};

}  // namespace game
