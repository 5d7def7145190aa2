// The app's persistent data folder, where the database, the settings file and
// the analytics log live. Created when missing. Tests and local play point it
// elsewhere with setOverride or the GAME_DATA_DIR environment variable.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
 public:
  // The folder in use, created (mode 0700) when missing. Order: the override,
  // then $GAME_DATA_DIR, then $XDG_DATA_HOME/staryard, then
  // $HOME/.local/share/staryard, then ./staryard-data.
  static std::filesystem::path path();
  // Whether the folder exists or could be created.
  static bool ensureExists();
  // nullopt returns to the default.
  static void setOverride(std::optional<std::filesystem::path> folder);
};

}  // namespace engine
