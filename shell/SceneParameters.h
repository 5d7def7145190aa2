// Carries what the loading scene learned across the change to the main
// scene, whose objects are all new: the start-up snapshot and the session id.
#pragma once

#include <optional>
#include <string>

#include "server/wire/GetAppStartResponseACO.h"

namespace game {

class SceneParameters {
 public:
  // nullopt empties the holder.
  static void setMainAppStartResponse(std::optional<GetAppStartResponseACO> response);
  // The snapshot handed over, or nullptr when empty.
  static const GetAppStartResponseACO* getMainAppStartResponse();
  static void setMainSessionID(std::string sessionID);
  static const std::string& getMainSessionID();
  // Tests: forget both.
  static void reset();
};

}  // namespace game
