// The game's base data that the server hands out in every start-up snapshot:
// the 25 planet units at level 1, the 10 spaceship templates, part templates,
// league table, starter lootboxes, the battle contract's settings and what a
// new player starts with. Loaded once from resources/gameserver/ and checked
// whole, so a broken data file stops the server at start instead of sending a
// snapshot the game cannot use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/WireAmount.h"

namespace gameserver {

struct UnitBase {
  std::uint8_t unitType = 0;    // 0 mine, 1 material collector, 2 elixir generator, 3 boss
  std::uint8_t entryID = 0;
  WireAmount upgradeCost, firstAttribute, secondAttribute, unlockCost;
  std::uint16_t unlockCostDiamonds = 0;
  std::uint32_t unlockDuration = 0;
};

struct SpaceshipTemplate {
  std::uint8_t type = 0, rarity = 0;
  WireAmount cash;
  std::string cashIncreaseFactor;
  std::uint32_t screw = 0;
  std::string screwIncreaseFactor;
  std::uint32_t health = 0;
  std::string healthIncreaseFactor;
  std::uint32_t damage = 0;
  std::string damageIncreaseFactor;
  std::uint32_t defense = 0;
  std::uint16_t defenseIncreasement = 0, defenseReductionStart = 0;
  std::uint8_t defenseReductionLevelStep = 0;
  std::uint32_t speed = 0;
  std::string speedIncreaseFactor;
};

struct PartTemplate {
  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0, rarity = 0, level = 0;
  std::uint16_t cards = 0;
  std::uint8_t sortOrder = 0;
  std::string value, valueIncreaseFactor;
  std::array<std::uint16_t, 10> cardsNeeded{};
};

struct LeagueLimit {
  std::uint8_t league = 0;
  std::uint16_t points = 0;
};

struct LootboxContent {
  std::uint8_t type = 0;
  std::uint16_t duration = 0, openDiamondsCost = 0;
  std::uint8_t spaceshipType = 0;
  std::uint8_t card1Type = 0, card2Type = 0, card3Type = 0;
  std::uint16_t card1Count = 0, card2Count = 0, card3Count = 0;
  std::uint16_t diamonds = 0;
  std::uint8_t moneyPercentage = 0;
};

struct ContractReward {
  std::uint8_t type = 0;        // 0 empty, 1 screws, 2 idle cash, 3 idle elixir
  std::uint16_t min = 0, max = 0;
};

struct BaseGameData {
  std::vector<UnitBase> units;                  // file order
  std::vector<SpaceshipTemplate> spaceshipTemplates;
  std::vector<PartTemplate> partTemplates;
  std::vector<LeagueLimit> leaguePoints;
  std::vector<LootboxContent> starterLootboxes;
  std::uint32_t contractDurationSeconds = 0;
  std::array<ContractReward, 5> contractRewards{};
  std::vector<std::string> enemyNames;
  std::uint32_t newUserDiamonds = 0;
  std::uint8_t newUserLeague = 1;
  std::string newUserUnlockedDockNumbers;

  // The unit of that type and entry id, or null.
  const UnitBase* unit(std::uint8_t unitType, std::uint8_t entryID) const;
  const SpaceshipTemplate* spaceshipTemplate(std::uint8_t type) const;
  // The unit's last level: 700 for mines and generators, 1050 for the
  // collector and the boss.
  static std::uint16_t maxLevel(std::uint8_t unitType);

  // Parses and checks the whole data text; on failure error says what is wrong.
  static std::optional<BaseGameData> fromText(const std::string& text, std::string& error);
  static std::optional<BaseGameData> fromFile(const std::string& path, std::string& error);
};

}  // namespace gameserver
