// Writes the protocol's data records as JSON objects with their short keys in
// the protocol's order (ordered_json keeps insertion order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/BaseGameData.h"
#include "gameserver/PlayerRecords.h"

namespace gameserver {

// Sent as a type and level pair even when empty, so an unused slot should keep these defaults.
struct EnemySlot {
  std::int8_t type = -1;        // -1: empty slot
  std::uint16_t level = 0;
};

// Filled by the caller and written by WireRecords::battle, which reads exactly five slots;
// changing the array size means changing the letters there too.
struct ContractEnemy {
  std::uint8_t battleType = 0;
  std::uint8_t battleNumber = 0;
  EnemySlot slots[5];
  std::string enemyName;
  std::uint32_t attribute1 = 0, attribute2 = 0, attribute3 = 0;
};

// Stateless: the result depends on the arguments alone and is returned by value.
class WireRecords {
 public:
  using Json = nlohmann::ordered_json;

  static Json user(const UserRow& u);
  // For this and the next two, units may be incomplete or in any order; missing units get a
  // default of -1, 1 or 0 respectively.
  static Json unitPlayed(std::uint32_t userId, const std::vector<UnitRow>& units);
  static Json unitLevel(std::uint32_t userId, const std::vector<UnitRow>& units);
  static Json unitTimer(std::uint32_t userId, const std::vector<UnitRow>& units);
  static Json unit(std::uint8_t id, const UnitBase& u);
  static Json spaceshipTemplate(const SpaceshipTemplate& t);
  static Json spaceship(const SpaceshipRow& s);
  static Json partTemplate(const PartTemplate& p);
  static Json part(std::uint32_t userId, const PartRow& p);
  static Json leaguePoints(const LeagueLimit& l);
  static Json lootbox(const LootboxRow& b);
  static Json humanResources(std::uint32_t userId);
  static Json battleContract(std::uint32_t userId, const ContractRow& c);
  static Json battle(const ContractEnemy& e);
};

}  // namespace gameserver
