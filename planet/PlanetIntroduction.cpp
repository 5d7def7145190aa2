/*
 * Records an introduction step locally first, then reports it to analytics and the server.
 */
#include "planet/PlanetIntroduction.h"

#include <cstdint>

#include "data/Analytics.h"
#include "data/User.h"
#include "server/ServerCalls.h"
#include "server/wire/PutUserSetTutorialRequestACO.h"

namespace game {

void PlanetIntroduction::advanceTo(int state, const char* analyticsEvent) {
  User::setIntroductionState(state);
  Analytics::track(analyticsEvent);
  PutUserSetTutorialRequestACO body;
  // The request carries a single byte, so states must stay within 0 to 255.
  body.tutorial = static_cast<std::uint8_t>(state);
  ServerCalls::put("PlanetIntroduction", "/user/tutorial", body, false);
}

}  // namespace game
