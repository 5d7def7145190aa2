// The rows of the server's database: what the server keeps of each player.
// Plain data; PlayerDatabase reads and writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gameserver/BaseGameData.h"

namespace gameserver {

struct UserRow {
  std::uint32_t id = 0;
  std::string loginName;
  std::string passwordHash;
  std::string name;
  std::uint8_t league = 1;
  std::uint16_t leaguePoints = 0;
  std::uint32_t diamonds = 0;
  std::uint32_t money = 0;
  std::uint16_t moneyZeros = 0;
  std::uint32_t elixir = 0;
  std::uint16_t elixirZeros = 0;
  std::uint16_t campaignLevel = 0;
  std::string unlockedDockNumbers;
  std::uint8_t tutorial = 1;
  std::uint64_t playDuration = 0;
  std::uint32_t campaignStarts = 0;
  std::uint32_t campaignLosses = 0;
  std::uint8_t researched = 0;      // bit k: research step k + 1 done
  std::uint32_t lastActive = 0;     // UTC second of the last activity
};

struct UnitRow {
  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;
  std::uint16_t level = 1;
  std::int8_t played = -1;          // -1 not bought, else unit battles won
  std::uint32_t timer = 0;
};

struct SpaceshipRow {
  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  std::uint8_t type = 0;
  std::int8_t dockNumber = -1;
  std::uint8_t stars = 0;
  std::uint32_t strength = 0;
  std::uint16_t level = 1;
};

struct PartRow {
  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0;
  std::int8_t slot = -1;
  std::uint8_t level = 0;
  std::uint16_t cards = 0;
  std::string value;
  std::string valueIncreaseFactor;
};

struct LootboxRow {
  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  LootboxContent content;
  std::uint32_t startTime = 0;      // 0 locked, 1 bought, else unlock start
};

struct ContractRow {
  std::uint16_t totalBattleCount = 0;
  std::uint8_t currentBattleCount = 0;
  std::uint32_t endtime = 0;
  std::array<ContractReward, 5> rewards{};
};

}  // namespace gameserver
