#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    file = folder / "settings.json";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void writeFile(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
  int filesInFolder() {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
  }
  std::filesystem::path folder;
  std::filesystem::path file;
};

TEST_F(SettingsStoreTest, EntriesSurviveANewStoreOnTheSameFile) {
  {
    FileSettingsStore store(file);
    EXPECT_FALSE(store.get("a"));
    EXPECT_TRUE(store.set("a", "1"));
    EXPECT_TRUE(store.set("b", std::string("line\nbreak \"quoted\" \\ tab\t")));
    EXPECT_TRUE(store.set("a", "2"));
  }
  FileSettingsStore again(file);
  EXPECT_EQ(again.get("a"), "2");
  EXPECT_EQ(again.get("b"), "line\nbreak \"quoted\" \\ tab\t");
  EXPECT_TRUE(again.remove("a"));
  FileSettingsStore third(file);
  EXPECT_FALSE(third.has("a"));
  EXPECT_TRUE(third.has("b"));
}

TEST_F(SettingsStoreTest, TheFileIsPrivateAndNoTemporaryFileIsLeft) {
  FileSettingsStore store(file);
  store.set("k", "v");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(filesInFolder(), 1);
}

TEST_F(SettingsStoreTest, SeveralEntriesAreWrittenAsOneChange) {
  FileSettingsStore store(file);
  EXPECT_TRUE(store.setMany({{"Money", "120000000"}, {"MoneyZeros", "1"}}));
  FileSettingsStore again(file);
  EXPECT_EQ(again.get("Money"), "120000000");
  EXPECT_EQ(again.get("MoneyZeros"), "1");
}

TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStore) {
  LogCapture log;
  FileSettingsStore store(folder / "nothing-here.json");
  EXPECT_FALSE(store.get("a"));
  EXPECT_TRUE(log.text().empty());
  EXPECT_TRUE(store.set("a", "b"));
}

TEST_F(SettingsStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"garbage", "\x01\x02garbage"},
      {"half-written", "{\"a\": \"1\", \"b\": \"2"},
      {"not an object", "[\"a\"]"},
      {"a value that is not text", "{\"a\": 5}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writeFile(c.content);
    LogCapture log;
    FileSettingsStore store(file);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_FALSE(store.get("a"));
    EXPECT_TRUE(store.set("a", "fresh"));
    EXPECT_EQ(FileSettingsStore(file).get("a"), "fresh");
    EXPECT_EQ(filesInFolder(), 2) << "the unreadable file is kept";
  }
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValueForThisRunAndReportsIt) {
  // The store's folder is a plain file: nothing can be written there.
  const auto blocker = folder / "blocker";
  writeFile("");
  std::filesystem::rename(file, blocker);
  FileSettingsStore store(blocker / "settings.json");
  LogCapture log;
  EXPECT_FALSE(store.set("a", "1"));
  EXPECT_EQ(store.get("a"), "1");
  EXPECT_TRUE(log.contains("could not be written"));
}

TEST(MemorySettingsStoreTest, SetGetRemove) {
  MemorySettingsStore store;
  EXPECT_EQ(store.getString("a", "fallback"), "fallback");
  store.set("a", "1");
  store.setMany({{"b", "2"}, {"a", "3"}});
  EXPECT_EQ(store.get("a"), "3");
  EXPECT_EQ(store.get("b"), "2");
  store.remove("a");
  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(store.entries().size(), 1u);
}

}  // namespace
}  // namespace engine
