// The battles the planet offers besides the campaign: the enemy battles on
// the twelve map slots, which expire and are refilled, and the battle each
// planet unit can be fought for; also the battle contract in memory. A static
// facade over the battle table; the fleets come from EnemyCreation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/BattleContractModel.h"
#include "data/BattleModel.h"
#include "data/UnitModel.h"
#include "data/rules/BattleContractRecord.h"

namespace game {

class BattleStore {
 public:
  static constexpr int ENEMY_SLOT_COUNT = 12;
  static constexpr std::array<int, 4> ELIXIR_SLOTS = {2, 6, 8, 11};
  // A battle ending within this many seconds counts as ended.
  static constexpr std::uint32_t EXPIRY_MARGIN_SECONDS = 5;
  static constexpr std::uint32_t ENEMY_BATTLE_DURATION_SECONDS = 180;
  static constexpr std::uint32_t WON_BATTLE_DURATION_SECONDS = 30;

  // The opponent nicknames new enemy battles draw from.
  static const std::array<std::string_view, 47>& getEnemyNames();

  // Deletes ended enemy battles and refills the free slots.
  static void createEnemyBattlesWhenNeeded();
  // Ordered by slot number.
  static std::vector<BattleModel> getEnemyBattles();
  static std::optional<BattleModel> getEnemyBattle(int number);
  static void setEnemyBattleWon(BattleModel& battleModel);
  // The battle for the unit's next fight, made and stored on first request.
  static std::optional<BattleModel> getUnitBattle(const UnitModel& unitModel);
  // The strength the unit's next battle is made for.
  static std::uint32_t getUnitBattleTargetStrength(const UnitModel& unitModel);

  static void setupBattleContract(const BattleContractRecord& battleContractADO);
  // nullptr while no contract is set.
  static const BattleContractModel* getBattleContract();
  // Does nothing without a contract.
  static void setBattleContractRewardsFetched();
  static int getMaxBattleContractCount();
};

}  // namespace game
