// One generated battle: its type, the five enemy slots, the enemy name, three
// attributes whose meaning depends on the type, and three rewards.
#pragma once

#include <cstdint>
#include <string>

#include "data/SqlTable.h"

namespace game {

struct BattleModel {
  // Incremented by the database; held wider than the 16 bits of its column
  // description so the key can never wrap in memory.
  std::int64_t id = 0;
  std::uint8_t battleType = 0;
  // Unit battles: the unit's ID; contract battles: from the server; else 0.
  std::uint8_t battleNumber = 0;
  std::uint32_t totalStrength = 0;
  // Enemy slots: type 0..9, -1 empty (an empty record holds 0: builders set -1).
  std::int8_t spaceship0Type = 0;
  std::uint16_t spaceship0Level = 0;
  std::int8_t spaceship1Type = 0;
  std::uint16_t spaceship1Level = 0;
  std::int8_t spaceship2Type = 0;
  std::uint16_t spaceship2Level = 0;
  std::int8_t spaceship3Type = 0;
  std::uint16_t spaceship3Level = 0;
  std::int8_t spaceship4Type = 0;
  std::uint16_t spaceship4Level = 0;
  std::string enemyName;
  // Unit battle: the unit's PlayedCount when made; enemy marker: map slot 1..12.
  std::uint32_t attribute1 = 0;
  // Enemy marker: 1 once won.
  std::uint32_t attribute2 = 0;
  // Enemy marker: UTC second at which it expires.
  std::uint32_t attribute3 = 0;
  std::uint8_t reward1Type = 0;
  std::uint32_t reward1Amount = 0;
  std::uint16_t reward1AmountZeros = 0;
  std::uint8_t reward2Type = 0;
  std::uint32_t reward2Amount = 0;
  std::uint16_t reward2AmountZeros = 0;
  std::uint8_t reward3Type = 0;
  std::uint32_t reward3Amount = 0;
  std::uint16_t reward3AmountZeros = 0;
  // Unit battles: PlayedCount of the unit fought for, set before the battle.
  std::int8_t unitPlayedCount = 0;

  static const SqlTable<BattleModel>& descriptor();
};

}  // namespace game
