// Body of the unit level call: how many levels were added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PutUserUnitUpgradedRequestACO {
  static constexpr const char* wireName = "PutUserUnitUpgradedRequestACO";

  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;
  std::uint16_t count = 0;

  static constexpr auto wireFields() {
    using R = PutUserUnitUpgradedRequestACO;
    return std::tuple{
        wireField("u", &R::unitType),
        wireField("e", &R::entryID),
        wireField("c", &R::count)
    };
  }
};

}  // namespace game
