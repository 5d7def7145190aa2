// Body of the unit unlock call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Names the unit to unlock by the pair of type and entry. The played and upgraded bodies use the
// same "u" and "e" keys, so the three should stay in step.
struct PutUserUnitUnlockedRequestACO {
  static constexpr const char* wireName = "PutUserUnitUnlockedRequestACO";

  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;

  static constexpr auto wireFields() {
    using R = PutUserUnitUnlockedRequestACO;
    return std::tuple{
        wireField("u", &R::unitType),
        wireField("e", &R::entryID)
    };
  }
};

}  // namespace game
