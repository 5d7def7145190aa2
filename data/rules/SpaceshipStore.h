// The player's spaceships and the templates of every spaceship type (two
// database tables), and the spaceship formulas: levelling of the statistics,
// growth of the upgrade costs, strength, level milestones with the elixir
// they need, purchase prices, display order, dock changes, and the enemy
// spaceships of a battle. A static facade over the database.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipTemplateRecord.h"

namespace game {

class SpaceshipStore {
 public:
  static constexpr std::array<int, 7> milestones = {0, 10, 25, 50, 100, 150, 200};
  static constexpr int MAX_LEVEL = 200;
  static constexpr int MAX_DOCK = 4;

  // --- Rules ---
  // The largest milestone below `level`; 0 when there is none.
  static int getPreviousMilestone(int level);
  // The smallest milestone at least `level`; 200 above the last.
  static int getNextMilestone(int level);
  // 10, 40, 160, ... elixir at the milestones 10 .. 200; zero elsewhere.
  static CurrencyModel getNeededElixirForMilestone(int level);
  // The purchase price of a type; zero for a type outside 0..9.
  static const CurrencyModel& getSpaceshipBuyCost(int type);
  // The display order of a type; 0 outside 0..9.
  static std::uint8_t getDisplaySortOrder(int type);

  // A cost grown from startLevel to endLevel, at least 1 per level.
  static CurrencyModel calculateCostIncreasement(const CurrencyModel& currencyModel, float increaseFactor,
                                                 int startLevel, int endLevel);
  // Grows the four statistics by `count` levels (at least 1 per level each).
  static void calculateStatIncreasement(float healthIncreaseFactor, float damageIncreaseFactor,
                                        float speedIncreaseFactor, std::uint16_t defenseIncreasement, int count,
                                        std::uint32_t& health, std::uint32_t& damage, std::uint32_t& defense,
                                        std::uint32_t& speed);
  static void calculateStatIncreasement(const SpaceshipModel& model, int count, std::uint32_t& health,
                                        std::uint32_t& damage, std::uint32_t& defense, std::uint32_t& speed);
  static void calculateStatIncreasement(const SpaceshipTemplateModel& model, int count, std::uint32_t& health,
                                        std::uint32_t& damage, std::uint32_t& defense, std::uint32_t& speed);
  // The strength formula; *reductionFactor receives the defense reduction
  // factor (0 when its denominator is 0).
  static std::uint32_t strengthOf(std::uint32_t health, std::uint32_t damage, std::uint32_t defense,
                                  std::uint16_t defenseReductionStart, std::uint8_t defenseReductionLevelStep,
                                  int level, float* reductionFactor = nullptr);
  // Sets defenseReductionFactor and strength.
  static void calculateStrength(SpaceshipModel& model);
  // Level-1 statistics to those of the model's level, then its strength.
  static void initializeModelStats(SpaceshipModel& model);

  // --- Templates and spaceships ---
  static void removeAllSpaceshipTemplates();
  static void removeAllSpaceships();
  // Stores the template of a type; the result is the stored row.
  static std::optional<SpaceshipTemplateModel> storeSpaceshipTemplate(const SpaceshipTemplateRecord& record);
  // Stores a player spaceship from its record, completed from the template
  // of its type; nothing (with a log line) when that template is missing.
  // A spaceship id that exists already is replaced.
  static std::optional<SpaceshipModel> storeSpaceship(const SpaceshipRecord& record);

  static std::vector<SpaceshipTemplateModel> getAllTemplates();
  static std::optional<SpaceshipTemplateModel> getSpaceshipTemplateByType(int spaceshipType);
  static std::vector<SpaceshipTemplateModel> getAllNotUsedSpaceshipTemplates();

  // Ordered by rarity, then strength.
  static std::vector<SpaceshipModel> getAllSpacships();
  static int getSpaceshipCount();
  static std::optional<SpaceshipModel> getSpaceshipByDockNumber(int dockNumber);
  static std::optional<SpaceshipModel> getSpaceshipByType(int type);
  static std::vector<SpaceshipModel> getAllUsedSpaceships();
  static std::vector<int> getAllUsedDockNumbers();

  static std::vector<SpaceshipModel> addSpaceship(SpaceshipModel& model, int dockNumber);
  // The new spaceship takes the current one's dock; the result is [new, current].
  static std::vector<SpaceshipModel> changeSpaceship(SpaceshipModel& currentSpaceship, SpaceshipModel& newSpaceship);
  // dockNumbers[i] names the old dock of the spaceship that is to stand in
  // dock i; the result holds the spaceships whose dock changed.
  static std::vector<SpaceshipModel> updateDockNumbers(std::span<const int> dockNumbers);
  static bool levelSpaceshipUp(SpaceshipModel& model, std::uint16_t count);
  // Sum over the docked spaceships, saturating.
  static std::uint32_t getTotalStrengthFromPlayer();

  // An enemy spaceship of a type at a level; nothing when the type has no template.
  static std::optional<SpaceshipModel> createBattleSpaceship(int dockNumber, int type, int level);
  static std::optional<SpaceshipModel> createBattleSpaceship(int dockNumber, const SpaceshipTemplateModel& tmpl,
                                                             int level);
  // The enemies of the filled slots; a slot whose type has no template is skipped.
  static std::vector<SpaceshipModel> createBattleSpaceships(const BattleModel& battleModel);
  static std::uint32_t getTotalStrengthFromBattle(const BattleModel* battleModel);
};

}  // namespace game
