/*
 * Wraps the chosen type in a request record and posts it unstored, so a purchase made without a
 * client is not repeated later.
 */
#include "server/SpaceshipApiCalls.h"

#include "server/ServerCalls.h"
#include "server/wire/SpaceshipPurchasedRequest.h"

namespace game {

void SpaceshipApiCalls::purchase(std::uint8_t spaceshipType, ApiRequest::OnResponse callback) {
  SpaceshipPurchasedRequest body;
  body.spaceshipType = spaceshipType;
  ServerCalls::post("SpaceshipApiCalls::purchase", "/spaceships/purchased", body, false, std::move(callback));
}

}  // namespace game
