// Turns the start-up snapshot (the reply of GET "/app/start") into the local
// stores: the spaceship templates and spaceships, the planet units, and the
// map's enemy battles. Entries the stores cannot keep (a template of an
// unknown type, a spaceship without a template) are skipped with a log line
// and the rest is kept; a snapshot without its planet is refused whole. The
// tables are written in one transaction, so a refused snapshot or a failed
// write leaves every store as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/wire/GetAppStartResponseACO.h"

namespace game {

class AppGeneralApiCalls {
 public:
  // Why no snapshot came out of a reply. The loading scene asks again
  // silently after most of them, but a reply it cannot read at all would
  // come back the same way every time, so the player is asked first.
  enum class Failure {
    None,
    NetworkError,
    Unsuccessful,  // the server answered with success false
    // Not the snapshot's JSON, without its data or user block, or with units
    // that do not make a playable planet.
    Unreadable,
    WriteFailed,
  };

  // The accepted snapshot, or nothing; `why` (when given) says which failure.
  static std::optional<GetAppStartResponseACO> handleAppStartResponse(bool error, const std::string& response,
                                                                      std::int32_t storedCallID,
                                                                      Failure* why = nullptr);

  // The check of what cannot be skipped: data and user blocks present; the 25
  // planet units (mines 1 to 15, elixir generators 1 to 8, the material
  // collector, the boss) each exactly once, with levels within their type's
  // range. It drops the templates of types outside 0 to 9 and the spaceships
  // whose type has no template, each with a log line (the spaceship store
  // itself keeps a ship on an unknown dock in the hangar, reads a factor that
  // is not a number as 1 and holds a level within 1 to 200), and normalises
  // the unlocked docks to five digits, any character but "1" counting as
  // locked. Failure::None when the snapshot can be taken.
  static Failure checkAndNormalise(GetAppStartDataACO& data);
};

}  // namespace game
