// Body of the unit played-count call (the new count).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Names a unit by its type and entry, and sends its played count along.
struct PutUserUnitPlayedRequestACO {
  static constexpr const char* wireName = "PutUserUnitPlayedRequestACO";

  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;
  // Signed like the counts in UnitPlayedADO, so it can carry -1 but nothing above 127. Callers
  // with a wider counter must stay within that range.
  std::int8_t played = 0;

  static constexpr auto wireFields() {
    using R = PutUserUnitPlayedRequestACO;
    return std::tuple{
        wireField("u", &R::unitType),
        wireField("e", &R::entryID),
        wireField("p", &R::played)
    };
  }
};

}  // namespace game
