// Body of the spaceship purchase call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Asks for a purchase by spaceship type alone, one byte under the key "a". The body carries no
// price and no user id.
struct SpaceshipPurchasedRequest {
  static constexpr const char* wireName = "SpaceshipPurchasedRequest";

  std::uint8_t spaceshipType = 0;

  static constexpr auto wireFields() {
    using R = SpaceshipPurchasedRequest;
    return std::tuple{
        wireField("a", &R::spaceshipType)
    };
  }
};

}  // namespace game
