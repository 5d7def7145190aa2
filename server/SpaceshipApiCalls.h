// The spaceship purchase call.
#pragma once

#include <cstdint>

#include "server/ApiRequest.h"

namespace game {

class SpaceshipApiCalls {
 public:
  // POST "/spaceships/purchased", not stored; the reply reads as SpaceshipPurchasedResponse.
  static void purchase(std::uint8_t spaceshipType, ApiRequest::OnResponse callback);
};

}  // namespace game
