// Body of the play-duration report, in seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Reports a stretch of play time as one unsigned number under the key "a". A value of 90 stands
// for a minute and a half, and fractions of a second cannot be expressed.
struct PutUserIncreasePlayDurationRequestACO {
  static constexpr const char* wireName = "PutUserIncreasePlayDurationRequestACO";

  std::uint32_t playDuration = 0;

  static constexpr auto wireFields() {
    using R = PutUserIncreasePlayDurationRequestACO;
    return std::tuple{
        wireField("a", &R::playDuration)
    };
  }
};

}  // namespace game
