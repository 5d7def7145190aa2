// Body of the research call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Sends a single research number, 0 to 255, under the key "n", the same letter
// PostResearchSetBossRequestACO uses for its own number.
struct PostResearchSetResearchRequestACO {
  static constexpr const char* wireName = "PostResearchSetResearchRequestACO";

  std::uint8_t number = 0;

  static constexpr auto wireFields() {
    using R = PostResearchSetResearchRequestACO;
    return std::tuple{
        wireField("n", &R::number)
    };
  }
};

}  // namespace game
