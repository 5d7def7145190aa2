// What the rule stores need of the central game state, which lives in the
// application shell above this layer. The shell registers its implementation
// in the data context once the main scene's game state exists; until then
// the stores see "no game state" (nullptr) and do nothing that needs it.
#pragma once

#include <cstdint>

namespace game {

class CurrencyModel;

class IGameStateHooks {
 public:
  virtual ~IGameStateHooks() = default;
  virtual int getCampaignLevel() const = 0;
  // Idle cash earned in `seconds` at the current idle-income rate.
  virtual CurrencyModel getIdleCashForSeconds(std::uint32_t seconds) const = 0;
  virtual void increaseMoney(const CurrencyModel& amount) = 0;
  virtual void increaseDiamonds(std::uint32_t diamonds) = 0;
};

}  // namespace game
