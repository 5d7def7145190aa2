/*
 * Checks how the data folder is chosen and that asking for its path creates it. An override and an
 * environment variable are process-wide, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Only the name is made here; the folder stays absent so that the tests can observe its
    // creation.
    base = std::filesystem::temp_directory_path() / ("datafolder-test-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    DataFolder::setOverride(std::nullopt);
    ::unsetenv("GAME_DATA_DIR");
    std::filesystem::remove_all(base);
  }
  std::filesystem::path base;
};

TEST_F(DataFolderTest, TheOverrideIsCreatedWhenMissing) {
  DataFolder::setOverride(base / "a" / "b");
  EXPECT_EQ(DataFolder::path(), base / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
  EXPECT_TRUE(DataFolder::ensureExists());
}

TEST_F(DataFolderTest, TheEnvironmentChoosesTheFolderWithoutAnOverride) {
  ::setenv("GAME_DATA_DIR", (base / "env").c_str(), 1);
  EXPECT_EQ(DataFolder::path(), base / "env");
  EXPECT_TRUE(std::filesystem::is_directory(base / "env"));
  // The variable is still set, so this shows that the override wins.
  DataFolder::setOverride(base / "over");
  EXPECT_EQ(DataFolder::path(), base / "over");
}

}  // namespace
}  // namespace engine
