// The rules of the campaign: the enemy strength of each campaign level, the
// one stored campaign battle with its rewards and its replacement after a
// win, the doubled reward of a won map enemy battle, and the campaign level
// each mine needs. The campaign level comes from the game-state hooks of the
// data context; without them no campaign battle is made.
#pragma once

#include <cstdint>
#include <optional>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"

namespace game {

class SqlConnection;

class CampaignStore {
 public:
  static std::uint32_t getCampaignLevelStrength(std::uint16_t campaignLevel);
  static std::uint8_t getRequiredCampaignLevelForMine(int mineID);
  // 400 screws and 19 elixir, each grown by 1.3 every five levels.
  static CurrencyModel getLevelScrews(int campaignLevel);
  static CurrencyModel getLevelElixir(int campaignLevel);

  // The stored campaign battle; when there is none and the flag is set, a
  // new one (which may still be nothing: no docked spaceship, no game state).
  static std::optional<BattleModel> getBattle(bool forceCreateNewWhenNotExist);
  static std::optional<BattleModel> createBattle(SqlConnection* sqLiteConnection);
  // Replaces the stored campaign battle by one at the current level.
  static void createNextBattle();
  // Rewrites the first reward of a won map enemy battle (memory only).
  static void setupRewardForEnemyBattle(BattleModel& model);

 private:
  static int currentCampaignLevel();
};

}  // namespace game
