// The one context of the data stores. The stores keep the static facade shape
// the rest of the game calls (User::getMoney(), UnitStore::...), but whatever
// they depend on or cache lives here, so tests can reset it and fill it: where
// the database is (a file, memory or none), the settings store, the UTC clock,
// the random streams, the translation lookup and the hooks into the central
// game state. reset() also drops every store's cached state and closes the
// database connection.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "data/GameStateHooks.h"
#include "data/Translator.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/SettingsStore.h"

namespace game {

class DataContext {
 public:
  enum class DatabaseMode {
    DataFolderFile,  // "database.db" in the persistent data folder (the default)
    File,            // a file chosen by the caller
    InMemory,        // a private in-memory database, new on every open
    None,            // no database: the stores yield null, zero or false
  };

  // Back to the defaults: database file in the data folder, settings file in
  // the data folder (opened on first use), the engine's UTC clock and random
  // streams, no translator, no game-state hooks. Closes the database and
  // drops every store's state.
  static void reset();

  static void useDatabaseFile(std::filesystem::path path);
  static void useInMemoryDatabase();
  static void useNoDatabase();
  static DatabaseMode databaseMode();
  // The database file of the two file modes; empty otherwise.
  static std::filesystem::path databasePath();

  // The settings store in use; by default a file store in the data folder,
  // opened on first use.
  static engine::SettingsStore& settings();
  static void setSettingsStore(std::shared_ptr<engine::SettingsStore> store);

  // The context's clock; the engine's current clock unless one was set.
  static const engine::UtcClock& clock();
  // nullptr returns to the engine's clock. The caller keeps ownership.
  static void setClock(const engine::UtcClock* clock);

  // The random streams (engine/core/Random.h) unless others were set; the
  // caller keeps ownership, nullptr returns to the engine's.
  static engine::Random& gameplayRandom();
  static engine::Random& cosmeticRandom();
  static void setRandomStreams(engine::Random* gameplay, engine::Random* cosmetic);

  // The translation lookup; translate() gives the empty text without one.
  static const ITranslator* translator();
  static void setTranslator(const ITranslator* translator);
  static std::string translate(std::string_view key);

  // The central game state as the rule stores see it; nullptr until the
  // shell registers it. The caller keeps ownership.
  static IGameStateHooks* gameStateHooks();
  static void setGameStateHooks(IGameStateHooks* hooks);

  // Per-store state that reset() drops: the first call creates a T.
  template <typename T>
  static T& state() {
    auto& slots = stateSlots();
    auto it = slots.find(std::type_index(typeid(T)));
    if (it == slots.end()) {
      it = slots.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::make_shared<T>())).first;
    }
    return *static_cast<T*>(it->second.get());
  }

  // Name of the settings file in the data folder.
  static constexpr const char* SETTINGS_FILE_NAME = "settings.json";

 private:
  static std::unordered_map<std::type_index, std::shared_ptr<void>>& stateSlots();
};

}  // namespace game
