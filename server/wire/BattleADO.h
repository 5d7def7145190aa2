// One battle made by the server (the contract enemy).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// One battle as a flat record: five numbered ship pairs, a name, three attributes and one reward.
// It has no nested lists, so code that walks the ships must name each pair.
struct BattleADO {
  static constexpr const char* wireName = "BattleADO";

  std::uint8_t battleType = 0;
  std::uint8_t battleNumber = 0;
  // Ship types are signed here, while a purchase sends the type as an unsigned byte; a negative
  // value would change if narrowed to that.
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
  // The one member that can be absent; test it before use. The others start at zero.
  std::optional<std::string> enemyName;
  std::uint32_t attribute1 = 0;
  std::uint32_t attribute2 = 0;
  std::uint32_t attribute3 = 0;
  std::uint8_t reward1Type = 0;
  std::uint16_t reward1Amount = 0;

  static constexpr auto wireFields() {
    using R = BattleADO;
    // Ties each short JSON key to its member. The letters are the contract with the server:
    // spaceship2Level travels as "h", and a member may be renamed freely as long as its letter
    // stays.
    return std::tuple{
        wireField("a", &R::battleType),
        wireField("b", &R::battleNumber),
        wireField("c", &R::spaceship0Type),
        wireField("d", &R::spaceship0Level),
        wireField("e", &R::spaceship1Type),
        wireField("f", &R::spaceship1Level),
        wireField("g", &R::spaceship2Type),
        wireField("h", &R::spaceship2Level),
        wireField("i", &R::spaceship3Type),
        wireField("j", &R::spaceship3Level),
        wireField("k", &R::spaceship4Type),
        wireField("l", &R::spaceship4Level),
        wireField("m", &R::enemyName),
        wireField("n", &R::attribute1),
        wireField("o", &R::attribute2),
        wireField("p", &R::attribute3),
        wireField("q", &R::reward1Type),
        wireField("r", &R::reward1Amount)
    };
  }
};

}  // namespace game
