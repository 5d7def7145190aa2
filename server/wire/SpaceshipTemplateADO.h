// The template of one spaceship type; the growth factors travel as decimal texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Describes a spaceship type by base values and by how each one grows. Cash, screw, health, damage
// and speed pair a whole number with a factor text, while defense uses whole-number fields
// instead. The record has no user id, and its type is a byte, as in SpaceshipADO.
struct SpaceshipTemplateADO {
  static constexpr const char* wireName = "SpaceshipTemplateADO";

  std::uint8_t type = 0;
  std::uint8_t rarity = 0;
  // The cash amount is spread over this number and cashZeros, so the two must be copied and
  // changed together.
  std::uint32_t cash = 0;
  std::uint16_t cashZeros = 0;
  // Like the other factors this is unset by default, which is not the same as a factor of zero or
  // one.
  std::optional<std::string> cashIncreaseFactor;
  std::uint32_t screw = 0;
  std::optional<std::string> screwIncreaseFactor;
  std::uint32_t health = 0;
  std::optional<std::string> healthIncreaseFactor;
  std::uint32_t damage = 0;
  std::optional<std::string> damageIncreaseFactor;
  std::uint32_t defense = 0;
  // Defense has no factor text. Its growth is described by this whole number together with a
  // reduction start and a level step, so code that treats the stats alike needs a separate case
  // for it.
  std::uint16_t defenseIncreasement = 0;
  std::uint16_t defenseReductionStart = 0;
  std::uint8_t defenseReductionLevelStep = 0;
  std::uint32_t speed = 0;
  std::optional<std::string> speedIncreaseFactor;

  static constexpr auto wireFields() {
    using R = SpaceshipTemplateADO;
    return std::tuple{
        wireField("a", &R::type),
        wireField("b", &R::rarity),
        wireField("c", &R::cash),
        wireField("d", &R::cashZeros),
        wireField("e", &R::cashIncreaseFactor),
        wireField("f", &R::screw),
        wireField("g", &R::screwIncreaseFactor),
        wireField("h", &R::health),
        wireField("i", &R::healthIncreaseFactor),
        wireField("j", &R::damage),
        wireField("k", &R::damageIncreaseFactor),
        wireField("l", &R::defense),
        wireField("m", &R::defenseIncreasement),
        wireField("n", &R::defenseReductionStart),
        wireField("o", &R::defenseReductionLevelStep),
        wireField("p", &R::speed),
        wireField("q", &R::speedIncreaseFactor)
    };
  }
};

}  // namespace game
