// Puts the data context into a known state for one test and back to the
// defaults afterwards: an in-memory settings store, an in-memory database
// (or, on request, a file in a fresh temporary folder), a manual UTC clock,
// seeded random streams, the fake translator and game-state hooks, and a
// recording analytics sink. Use ScopedDataContext inside any test, or derive
// a GoogleTest fixture from DataContextTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/DataContext.h"
#include "data/Database.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/SettingsStore.h"
#include "support/data/FakeGameStateHooks.h"
#include "support/data/FakeTranslator.h"

namespace game::testing {

// A folder under the system's temporary folder, removed with its contents.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = base / ("game-test-" + std::to_string(rd()) + std::to_string(rd()));
      std::error_code ec;
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate;
        return;
      }
    }
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ScopedDataContext {
 public:
  enum class Db { InMemory, TemporaryFile, None };

  explicit ScopedDataContext(Db db = Db::InMemory, std::uint32_t now = 1'700'000'000u)
      : clock(now), gameplay(12345), cosmetic(67890) {
    DataContext::reset();
    settings = std::make_shared<engine::MemorySettingsStore>();
    DataContext::setSettingsStore(settings);
    switch (db) {
      case Db::InMemory: DataContext::useInMemoryDatabase(); break;
      case Db::TemporaryFile:
        folder = std::make_unique<TemporaryFolder>();
        DataContext::useDatabaseFile(folder->path() / "database.db");
        break;
      case Db::None: DataContext::useNoDatabase(); break;
    }
    DataContext::setClock(&clock);
    DataContext::setRandomStreams(&gameplay, &cosmetic);
    DataContext::setTranslator(&translator);
    DataContext::setGameStateHooks(&hooks);
    engine::AnalyticsSink::install(&analytics);
  }
  ~ScopedDataContext() {
    engine::AnalyticsSink::install(nullptr);
    DataContext::reset();
  }
  ScopedDataContext(const ScopedDataContext&) = delete;
  ScopedDataContext& operator=(const ScopedDataContext&) = delete;

  engine::ManualUtcClock clock;
  engine::Random gameplay;
  engine::Random cosmetic;
  FakeTranslator translator;
  FakeGameStateHooks hooks;
  engine::RecordingAnalyticsSink analytics;
  std::shared_ptr<engine::MemorySettingsStore> settings;
  // Set for Db::TemporaryFile: the folder holding "database.db".
  std::unique_ptr<TemporaryFolder> folder;
};

class DataContextTest : public ::testing::Test {
 protected:
  ScopedDataContext context;
};

}  // namespace game::testing
