// The central game state as the rule stores see it, for tests: a settable
// campaign level and idle cash, and a record of what was credited.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/CurrencyModel.h"
#include "data/GameStateHooks.h"

namespace game::testing {

class FakeGameStateHooks final : public IGameStateHooks {
 public:
  int getCampaignLevel() const override { return campaignLevel; }
  CurrencyModel getIdleCashForSeconds(std::uint32_t seconds) const override {
    idleCashRequests.push_back(seconds);
    return idleCashForSeconds ? idleCashForSeconds(seconds) : CurrencyModel();
  }
  void increaseMoney(const CurrencyModel& amount) override { moneyIncreases.push_back(amount); }
  void increaseDiamonds(std::uint32_t diamonds) override { diamondIncreases.push_back(diamonds); }

  int campaignLevel = 1;
  // Unset: zero idle cash.
  std::function<CurrencyModel(std::uint32_t)> idleCashForSeconds;
  mutable std::vector<std::uint32_t> idleCashRequests;
  std::vector<CurrencyModel> moneyIncreases;
  std::vector<std::uint32_t> diamondIncreases;
};

}  // namespace game::testing
