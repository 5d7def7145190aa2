// Text files shipped with the game ("Translations/English.xml", the server's
// base data), read by a path relative to the resources folder. The folder is
// the build tree's resources/ unless GAME_RESOURCES_DIR or setRoot says
// otherwise. Paths that could leave the folder (absolute ones, "..") are
// refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourceFiles {
 public:
  // Order: setRoot, then $GAME_RESOURCES_DIR, then the build's resources folder.
  static std::filesystem::path root();
  // nullopt returns to the default.
  static void setRoot(std::optional<std::filesystem::path> folder);

  // The whole file, or nullopt (with a log line) when the path is refused or
  // the file cannot be read. A path without an extension that names no file
  // also finds "<path>.xml", "<path>.txt" or "<path>.json", so a resource can
  // be named as the game names it ("Translations/English").
  static std::optional<std::string> readText(std::string_view relativePath);
  static bool exists(std::string_view relativePath);
  // A relative path that stays inside the folder: not empty, not absolute,
  // no "." or ".." part, no backslash, no NUL.
  static bool isSafeRelativePath(std::string_view relativePath);
};

}  // namespace engine
