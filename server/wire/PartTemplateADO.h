// The template of one part type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Lists the shared values of a part type together with ten card thresholds, one member per level.
// It has no user id, unlike PartADO, and both records carry value and valueIncreaseFactor as
// optional text.
struct PartTemplateADO {
  static constexpr const char* wireName = "PartTemplateADO";

  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0;
  std::uint8_t rarity = 0;
  std::uint8_t level = 0;
  std::uint16_t cards = 0;
  std::uint8_t sortOrder = 0;
  std::optional<std::string> value;
  std::optional<std::string> valueIncreaseFactor;
  // The ten thresholds are separate members, so picking one by a level number needs a switch or a
  // lookup table. Each can be at most 65535.
  std::uint16_t level1CardsNeeded = 0;
  std::uint16_t level2CardsNeeded = 0;
  std::uint16_t level3CardsNeeded = 0;
  std::uint16_t level4CardsNeeded = 0;
  std::uint16_t level5CardsNeeded = 0;
  std::uint16_t level6CardsNeeded = 0;
  std::uint16_t level7CardsNeeded = 0;
  std::uint16_t level8CardsNeeded = 0;
  std::uint16_t level9CardsNeeded = 0;
  std::uint16_t level10CardsNeeded = 0;

  // The keys follow the declaration order. The thresholds start at "i", so level 1 is "i", level 4
  // is "l" and level 10 is "r". PartADO uses different letters for the same names: value is "g" in
  // both, but level is "d" here and "e" there.
  static constexpr auto wireFields() {
    using R = PartTemplateADO;
    return std::tuple{
        wireField("a", &R::type),
        wireField("b", &R::spaceshipType),
        wireField("c", &R::rarity),
        wireField("d", &R::level),
        wireField("e", &R::cards),
        wireField("f", &R::sortOrder),
        wireField("g", &R::value),
        wireField("h", &R::valueIncreaseFactor),
        wireField("i", &R::level1CardsNeeded),
        wireField("j", &R::level2CardsNeeded),
        wireField("k", &R::level3CardsNeeded),
        wireField("l", &R::level4CardsNeeded),
        wireField("m", &R::level5CardsNeeded),
        wireField("n", &R::level6CardsNeeded),
        wireField("o", &R::level7CardsNeeded),
        wireField("p", &R::level8CardsNeeded),
        wireField("q", &R::level9CardsNeeded),
        wireField("r", &R::level10CardsNeeded)
    };
  }
};

}  // namespace game
