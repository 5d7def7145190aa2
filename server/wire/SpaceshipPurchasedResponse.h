// Reply of the spaceship purchase call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/SpaceshipPurchasedData.h"

namespace game {

// Returns the bought spaceship inside two nested optionals, data and then spaceship, beside the
// success flag. Either level can be empty, so the ship is reachable only after testing both.
struct SpaceshipPurchasedResponse {
  static constexpr const char* wireName = "SpaceshipPurchasedResponse";

  bool success = false;
  std::optional<SpaceshipPurchasedData> data;

  static constexpr auto wireFields() {
    using R = SpaceshipPurchasedResponse;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
