/*
 * Derives enemy strength and rewards from the campaign level and keeps the campaign battle as a
 * row of the battle table. createBattle gets a fleet for the level's strength from EnemyCreation,
 * adds the rewards and inserts the row; createNextBattle first removes the old one. The level is
 * read from the hooks at the moment of each call, so it must already be raised when
 * createNextBattle runs, or the new battle is made for the old level.
 */
#include "data/rules/CampaignStore.h"

#include <algorithm>

#include "data/DataContext.h"
#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/EnemyCreation.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

// Grows in jumps, not with each level: levels 0 to 4 give the base, and level 12 has two steps, so
// 400 becomes about 676.
CurrencyModel grownByLevel(std::uint32_t base, int campaignLevel) {
  const int steps = engine::floorToInt<int>(static_cast<float>(campaignLevel) / 5.0f);
  CurrencyModel amount(base, 0);
  for (int i = 0; i < steps; ++i) amount = amount.multiply(1.3f);
  return amount;
}

void setReward(std::uint8_t& type, std::uint32_t& amount, std::uint16_t& zeros, std::uint8_t rewardType,
               const CurrencyModel& value) {
  type = rewardType;
  value.outValueAndZeros(amount, zeros);
}

}  // namespace

// Levels 0 and 1 give 75. Each further level multiplies and rounds down before the next, so a
// closed power formula would give other numbers: level 2 is 83 (from 83.25) and level 3 is 92
// (from 92.13).
std::uint32_t CampaignStore::getCampaignLevelStrength(std::uint16_t campaignLevel) {
  std::uint32_t strength = 75;
  for (int i = 0; i + 2 <= campaignLevel; ++i) {
    // As i is the level minus 2, the factors change after levels 15, 20 and 80.
    const float factor = i <= 13 ? 1.11f : i <= 18 ? 1.05f : i <= 78 ? 1.06f : 1.04f;
    strength = engine::floorToInt<std::uint32_t>(static_cast<float>(strength) * factor);
  }
  return strength;
}

std::uint8_t CampaignStore::getRequiredCampaignLevelForMine(int mineID) {
  static constexpr std::uint8_t kLevels[] = {1, 4, 10, 18, 23, 33, 40, 47, 58, 67, 76, 89, 99, 110};
  if (mineID < 2 || mineID > 15) return 0;
  // The table starts at mine 2, which needs level 1, and ends at mine 15 with level 110; other ids
  // have returned 0 above.
  return kLevels[mineID - 2];
}

CurrencyModel CampaignStore::getLevelScrews(int campaignLevel) { return grownByLevel(400, campaignLevel); }

CurrencyModel CampaignStore::getLevelElixir(int campaignLevel) { return grownByLevel(19, campaignLevel); }

int CampaignStore::currentCampaignLevel() {
  const IGameStateHooks* hooks = DataContext::gameStateHooks();
  // The clamp keeps the level within 16 bits for the cast in createBattle, and leaves -1 free to
  // mean that there is no game state.
  return hooks ? std::clamp(hooks->getCampaignLevel(), 0, 65535) : -1;
}

std::optional<BattleModel> CampaignStore::getBattle(bool forceCreateNewWhenNotExist) {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return std::nullopt;
  auto battle = c->query<BattleModel>()
                    .where("battleType", SqlValue(std::int64_t{GameConstants::BATTLE_TYPE_CAMPAIGN}))
                    .orderBy("id")
                    .first();
  if (!battle && forceCreateNewWhenNotExist) return createBattle(c);
  return battle;
}

std::optional<BattleModel> CampaignStore::createBattle(SqlConnection* c) {
  if (!c) return std::nullopt;
  if (SpaceshipStore::getAllUsedSpaceships().empty()) return std::nullopt;
  const int level = currentCampaignLevel();
  if (level < 0) {
    engine::Log::warning("No game state; no campaign battle made");
    return std::nullopt;
  }
  auto battle = EnemyCreation::createBattle(getCampaignLevelStrength(static_cast<std::uint16_t>(level)));
  if (!battle) return std::nullopt;
  battle->battleType = GameConstants::BATTLE_TYPE_CAMPAIGN;
  setReward(battle->reward1Type, battle->reward1Amount, battle->reward1AmountZeros,
            GameConstants::BATTLE_REWARD_TYPE_CASH, CurrencyModel(600, 0));
  setReward(battle->reward2Type, battle->reward2Amount, battle->reward2AmountZeros,
            GameConstants::BATTLE_REWARD_TYPE_SCREW, getLevelScrews(level));
  // Level 1 gives a fixed 10 elixir, and multiples of five give the grown amount, about 32 at
  // level 10. Other levels leave the third reward as EnemyCreation made it.
  if (level == 1) {
    setReward(battle->reward3Type, battle->reward3Amount, battle->reward3AmountZeros,
              GameConstants::BATTLE_REWARD_TYPE_ELIXIR, CurrencyModel(10, 0));
  } else if (level % 5 == 0) {
    setReward(battle->reward3Type, battle->reward3Amount, battle->reward3AmountZeros,
              GameConstants::BATTLE_REWARD_TYPE_ELIXIR, getLevelElixir(level));
  }
  if (!c->insert(*battle)) return std::nullopt;
  return battle;
}

void CampaignStore::createNextBattle() {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return;
  // The old row has to go first: getBattle takes the lowest id and would otherwise keep returning
  // it.
  if (auto old = getBattle(true)) c->remove(*old);
  createBattle(c);
}

// Doubles the level's amount for the kind already set in the first reward. Other kinds, or a
// missing game state, leave the model unchanged.
void CampaignStore::setupRewardForEnemyBattle(BattleModel& model) {
  const int level = currentCampaignLevel();
  if (level < 0) return;
  if (model.reward1Type == GameConstants::BATTLE_REWARD_TYPE_ELIXIR) {
    getLevelElixir(level).multiply(2.0f).outValueAndZeros(model.reward1Amount, model.reward1AmountZeros);
  } else if (model.reward1Type == GameConstants::BATTLE_REWARD_TYPE_SCREW) {
    getLevelScrews(level).multiply(2.0f).outValueAndZeros(model.reward1Amount, model.reward1AmountZeros);
  }
}

}  // namespace game
