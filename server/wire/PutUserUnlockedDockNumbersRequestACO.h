// Body of the dock unlock update: one digit per dock, 1 = unlocked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PutUserUnlockedDockNumbersRequestACO {
  static constexpr const char* wireName = "PutUserUnlockedDockNumbersRequestACO";

  std::optional<std::string> unlockedDockNumbers;

  static constexpr auto wireFields() {
    using R = PutUserUnlockedDockNumbersRequestACO;
    return std::tuple{
        wireField("a", &R::unlockedDockNumbers)
    };
  }
};

}  // namespace game
