/*
 * Holds what the data stores depend on in one static record and their cached state in a separate
 * slot map. Getters read the record on every call and fall back to the engine's default where a
 * clock or stream pointer is null, so a setter takes effect at the next call. The functions that
 * choose a database close the shared connection first; the next access through Database then reads
 * the new mode and path back from here.
 */
#include "data/DataContext.h"

#include "data/Database.h"
#include "data/GlobalConstants.h"
#include "engine/platform/DataFolder.h"

namespace game {

namespace {

struct Settings {
  DataContext::DatabaseMode databaseMode = DataContext::DatabaseMode::DataFolderFile;
  std::filesystem::path databaseFile;
  std::shared_ptr<engine::SettingsStore> settings;
  const engine::UtcClock* clock = nullptr;
  engine::Random* gameplay = nullptr;
  engine::Random* cosmetic = nullptr;
  const ITranslator* translator = nullptr;
  IGameStateHooks* hooks = nullptr;
};

Settings& current() {
  static Settings s;
  return s;
}

}  // namespace

std::unordered_map<std::type_index, std::shared_ptr<void>>& DataContext::stateSlots() {
  // Each slot starts as a shared_ptr to the real type, whose deleter survives the conversion to
  // void, so clearing the map runs the right destructors.
  static std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
  return slots;
}

void DataContext::reset() {
  Database::Instance().close();
  stateSlots().clear();
  // Assigning a fresh record releases the context's share of the settings store and forgets the
  // borrowed pointers, so a reference obtained earlier from settings() must not be kept across a
  // reset.
  current() = Settings{};
  engine::Random::installStreams(nullptr, nullptr);
}

void DataContext::useDatabaseFile(std::filesystem::path path) {
  // Without this close an open connection would keep serving the old database, since the mode is
  // consulted only while opening.
  Database::Instance().close();
  current().databaseMode = DatabaseMode::File;
  current().databaseFile = std::move(path);
}

void DataContext::useInMemoryDatabase() {
  Database::Instance().close();
  current().databaseMode = DatabaseMode::InMemory;
  current().databaseFile.clear();
}

void DataContext::useNoDatabase() {
  Database::Instance().close();
  current().databaseMode = DatabaseMode::None;
  current().databaseFile.clear();
}

DataContext::DatabaseMode DataContext::databaseMode() { return current().databaseMode; }

std::filesystem::path DataContext::databasePath() {
  switch (current().databaseMode) {
    case DatabaseMode::DataFolderFile: return engine::DataFolder::path() / GlobalConstants::DATABASE_NAME;
    case DatabaseMode::File: return current().databaseFile;
    default: return {};
  }
}

engine::SettingsStore& DataContext::settings() {
  auto& s = current().settings;
  // A store set before the first call keeps the default file from being opened; setting a null
  // store brings the default back here.
  if (!s) s = std::make_shared<engine::FileSettingsStore>(engine::DataFolder::path() / SETTINGS_FILE_NAME);
  return *s;
}

void DataContext::setSettingsStore(std::shared_ptr<engine::SettingsStore> store) { current().settings = std::move(store); }

const engine::UtcClock& DataContext::clock() {
  return current().clock ? *current().clock : engine::UtcClock::current();
}

void DataContext::setClock(const engine::UtcClock* clock) { current().clock = clock; }

engine::Random& DataContext::gameplayRandom() {
  return current().gameplay ? *current().gameplay : engine::Random::gameplay();
}

engine::Random& DataContext::cosmeticRandom() {
  return current().cosmetic ? *current().cosmetic : engine::Random::cosmetic();
}

void DataContext::setRandomStreams(engine::Random* gameplay, engine::Random* cosmetic) {
  current().gameplay = gameplay;
  current().cosmetic = cosmetic;
  // The engine's own draws (particles) follow the same streams.
  engine::Random::installStreams(gameplay, cosmetic);
}

const ITranslator* DataContext::translator() { return current().translator; }

void DataContext::setTranslator(const ITranslator* translator) { current().translator = translator; }

std::string DataContext::translate(std::string_view key) {
  return current().translator ? current().translator->translate(key) : std::string();
}

IGameStateHooks* DataContext::gameStateHooks() { return current().hooks; }

void DataContext::setGameStateHooks(IGameStateHooks* hooks) { current().hooks = hooks; }

}  // namespace game
