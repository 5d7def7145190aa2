// Turns the start-up snapshot (the reply of GET "/app/start") into the local
// stores: the spaceship templates and spaceships, the planet units, and the
// map's enemy battles. The snapshot is checked whole before anything is
// written, and the tables are written in one transaction, so a bad snapshot
// leaves every store as it was and the loading scene simply asks again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/wire/GetAppStartResponseACO.h"

namespace game {

class AppGeneralApiCalls {
 public:
  // The accepted snapshot, or nothing on a network error, an unreadable or
  // unsuccessful reply, a snapshot that fails the check, or a failed write.
  static std::optional<GetAppStartResponseACO> handleAppStartResponse(bool error, const std::string& response,
                                                                      std::int32_t storedCallID);

  // The check: data and user blocks present; the 25 planet units (mines 1 to
  // 15, elixir generators 1 to 8, the material collector, the boss) each
  // exactly once; unit levels within their type's range; spaceships of a
  // type that has a template, with a level of 1 to 200 and a dock of -1 to 4;
  // templates of the types 0 to 9 with readable factor texts. It also
  // normalises the unlocked docks to five digits, any character but "1"
  // counting as locked. False (with a log line) when the snapshot fails.
  static bool checkAndNormalise(GetAppStartDataACO& data);
};

}  // namespace game
