/*
 * Keeps both values in one function-local static, which outlives any scene; setters move their
 * argument in and getters return views into it.
 */
#include "shell/SceneParameters.h"

#include <utility>

namespace game {
namespace {
struct Held {
  std::optional<GetAppStartResponseACO> response;
  std::string sessionID;
};
Held& held() {
  static Held h;
  return h;
}
}  // namespace

void SceneParameters::setMainAppStartResponse(std::optional<GetAppStartResponseACO> response) {
  held().response = std::move(response);
}
const GetAppStartResponseACO* SceneParameters::getMainAppStartResponse() {
  // Points into the holder, so the next set or reset leaves the pointer unusable.
  return held().response ? &*held().response : nullptr;
}
void SceneParameters::setMainSessionID(std::string sessionID) { held().sessionID = std::move(sessionID); }
const std::string& SceneParameters::getMainSessionID() { return held().sessionID; }
void SceneParameters::reset() { held() = Held{}; }

}  // namespace game
