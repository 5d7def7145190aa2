/*
 * Picks the data folder from an override, the environment or a relative fallback, and creates it
 * on request; the choice is made anew on each call, so a changed override or variable takes effect
 * at once.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& overridePath() {
  static std::optional<std::filesystem::path> p;
  return p;
}

std::filesystem::path chosenPath() {
  if (overridePath()) return *overridePath();
  // A variable that is set but empty counts as unset and the next source is tried.
  if (const char* dir = std::getenv("GAME_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "staryard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "staryard";
  return std::filesystem::path("staryard-data");
}

}  // namespace

std::filesystem::path DataFolder::path() {
  auto p = chosenPath();
  std::error_code ec;
  if (!std::filesystem::is_directory(p, ec)) {
    // True only when a folder was really made, so an existing one keeps its permissions. On
    // failure the path is still returned, after a log line.
    if (std::filesystem::create_directories(p, ec)) {
      std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    } else if (ec) {
      Log::error("Data folder could not be created: " + ec.message());
    }
  }
  return p;
}

bool DataFolder::ensureExists() {
  std::error_code ec;
  // path() does the creating; this second look tells whether it worked.
  return std::filesystem::is_directory(path(), ec);
}

void DataFolder::setOverride(std::optional<std::filesystem::path> folder) { overridePath() = std::move(folder); }

}  // namespace engine
