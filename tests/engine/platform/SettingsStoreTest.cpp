/*
 * Runs the settings stores through real writes and reads, mostly on one file in a throwaway
 * folder, and judges a write by what a second store opened on the same path finds there. A store
 * reads its file when it is opened and puts each accepted change on disk during the set call, so
 * several tests damage, cut or replace the file between two stores. Log messages are caught in a
 * LogCapture, which must exist before the step whose messages matter. The later tests count the
 * background syncs and check that FileSettingsStore and MemorySettingsStore refuse the same
 * malformed texts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Random numbers in the name keep test processes running at the same time out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    file = folder / "settings.json";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
  // the file closed before a store opens it. Old content is truncated, and binary mode keeps
  // control bytes as given.
  void writeFile(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
  // Counts direct entries under any name, so a leftover file shows up without the test knowing
  // what it is called.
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
    // Line break, quotes, backslash and tab all need escaping in JSON, so this value comes back
    // intact only if writing and reading agree on the escapes.
    EXPECT_TRUE(store.set("b", std::string("line\nbreak \"quoted\" \\ tab\t")));
    EXPECT_TRUE(store.set("a", "2"));
  }
  FileSettingsStore again(file);
  EXPECT_EQ(again.get("a"), "2");
  EXPECT_EQ(again.get("b"), "line\nbreak \"quoted\" \\ tab\t");
  EXPECT_TRUE(again.remove("a"));
  // The store that removed "a" is still alive here, so the removal must have reached the file
  // without help from a destructor.
  FileSettingsStore third(file);
  EXPECT_FALSE(third.has("a"));
  EXPECT_TRUE(third.has("b"));
}

TEST_F(SettingsStoreTest, TheFileIsPrivateAndNoTemporaryFileIsLeft) {
  FileSettingsStore store(file);
  store.set("k", "v");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 means read and write for the owner and nothing for
  // group or others.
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
  // Opened before the store so that messages from its constructor are caught as well.
  LogCapture log;
  FileSettingsStore store(folder / "nothing-here.json");
  EXPECT_FALSE(store.get("a"));
  EXPECT_TRUE(log.contains("nothing-here.json not found"));
  EXPECT_FALSE(log.contains("could not be read"));
  EXPECT_TRUE(store.set("a", "b"));
  EXPECT_EQ(FileSettingsStore(folder / "nothing-here.json").get("a"), "b");
}

TEST_F(SettingsStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::string content;
  };
  // The cases fail at different stages: the first is no JSON at all, the second ends inside a
  // string, the third is valid JSON with an array at the top, and the fourth is an object whose
  // value is a number.
  const Case cases[] = {
      {"garbage", "\x01\x02garbage"},
      {"half-written", "{\"a\": \"1\", \"b\": \"2"},
      {"not an object", "[\"a\"]"},
      {"a value that is not text", "{\"a\": 5}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty folder, otherwise the file kept aside by the previous case would be
    // counted in the check for two files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writeFile(c.content);
    LogCapture log;
    FileSettingsStore store(file);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_FALSE(store.get("a"));
    EXPECT_TRUE(store.set("a", "fresh"));
    EXPECT_EQ(FileSettingsStore(file).get("a"), "fresh");
    // One file is the new settings.json made by set, the other is the unreadable one under another
    // name.
    EXPECT_EQ(filesInFolder(), 2) << "the unreadable file is kept";
  }
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValueForThisRunAndReportsIt) {
  // The store's folder is a plain file: nothing can be written there.
  const auto blocker = folder / "blocker";
  writeFile("");
  // A path that leads through a plain file cannot be opened by any user, so the write fails even
  // when the tests run as root, where read-only permissions would not stop it.
  std::filesystem::rename(file, blocker);
  FileSettingsStore store(blocker / "settings.json");
  LogCapture log;
  EXPECT_FALSE(store.set("a", "1"));
  // A false result from set here means "not saved", not "refused": the value still counts in
  // memory until the store goes away.
  EXPECT_EQ(store.get("a"), "1");
  EXPECT_TRUE(log.contains("could not be written"));
}

// Returns the exact bytes, or an empty string when the file cannot be opened.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(SettingsStoreTest, ACrashThatCutTheLastChangeShortLeavesThePreviousState) {
  struct Case {
    const char* what;
    // Damages the file whose last change is `lastLength` bytes long.
    void (*damage)(std::string& text, std::size_t lastLength);
    // Only the line end is missing: the change itself is whole and counts.
    bool lastChangeKept;
  };
  // For a last change of 80 bytes, the first case drops its final 40 bytes, the second zeroes 59
  // bytes between its first 20 and its line end, and the third flips the lowest bit of its byte
  // 25. The offsets need a change longer than 25 bytes.
  const Case cases[] = {
      {"cut in the middle", [](std::string& t, std::size_t n) { t.resize(t.size() - n / 2); }, false},
      {"overwritten with zeros", [](std::string& t, std::size_t n) { std::fill(t.end() - n + 20, t.end() - 1, '\0'); },
       false},
      {"one character changed", [](std::string& t, std::size_t n) { t[t.size() - n + 25] ^= 0x01; }, false},
      {"cut before its line end", [](std::string& t, std::size_t) { t.pop_back(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::size_t lastLength = 0;
    {
      FileSettingsStore store(file);
      store.setMany({{"Money", "120000000"}, {"MoneyZeros", "1"}});
      const auto before = std::filesystem::file_size(file);
      store.setMany({{"Money", "555000000"}, {"MoneyZeros", "7"}});
      // The growth of the file equals the length of the second change only because that change is
      // appended and does not cause a rewrite.
      lastLength = std::filesystem::file_size(file) - before;
    }
    std::string text = readFile(file);
    c.damage(text, lastLength);
    writeFile(text);
    LogCapture log;
    FileSettingsStore store(file);
    // Both keys must come from the same change: 555000000 with 7, or 120000000 with 1, never a
    // mix.
    const char* zeros = c.lastChangeKept ? "7" : "1";
    EXPECT_EQ(store.get("Money"), c.lastChangeKept ? "555000000" : "120000000");
    EXPECT_EQ(store.get("MoneyZeros"), zeros);
    EXPECT_TRUE(log.contains("incomplete change"));
    // The broken line is not built upon: the next change and a new run read back whole.
    EXPECT_TRUE(store.set("Money", "999"));
    FileSettingsStore again(file);
    EXPECT_EQ(again.get("Money"), "999");
    EXPECT_EQ(again.get("MoneyZeros"), zeros);
  }
}

TEST_F(SettingsStoreTest, AValueIsNeverFoundWithTheExponentOfAnother) {
  {
    FileSettingsStore store(file);
    store.set("UserID", "4711");
    store.setMany({{"Money", "120000000"}, {"MoneyZeros", "1"}});
  }
  // This is the shortest file a crash during the next change could leave, with the earlier changes
  // whole and nothing of the new one.
  const std::string complete = readFile(file);
  {
    FileSettingsStore store(file);
    store.setMany({{"Money", "999999999"}, {"MoneyZeros", "25"}});
  }
  const std::string withChange = readFile(file);
  // A crash may stop the file at any length between the two.
  for (std::size_t length = complete.size(); length <= withChange.size(); ++length) {
    SCOPED_TRACE(length);
    writeFile(withChange.substr(0, length));
    LogCapture log;
    FileSettingsStore store(file);
    const auto money = store.get("Money");
    const auto zeros = store.get("MoneyZeros");
    // Two states are acceptable, old pair or new pair. An amount of 999999999 beside the old "1"
    // would fail both conditions.
    const bool before = money == "120000000" && zeros == "1";
    const bool after = money == "999999999" && zeros == "25";
    EXPECT_TRUE(before || after) << money.value_or("-") << " " << zeros.value_or("-");
    // The new pair counts once only the line end is missing. If the full file had 200 bytes,
    // lengths 199 and 200 would give the new pair and every shorter one the old.
    EXPECT_EQ(after, length >= withChange.size() - 1);
    // This key was written by an earlier change, so a broken last line must not cost it.
    EXPECT_EQ(store.get("UserID"), "4711");
  }
}

TEST_F(SettingsStoreTest, AGrownFileIsRewrittenWithTheLatestStateOnly) {
  const std::string big(64 * 1024, 'v');
  FileSettingsStore store(file);
  // Forty changes of 64 KiB each are far more than the store lets the file grow to.
  std::uintmax_t largest = 0;
  std::uintmax_t previous = 0;
  int rewrites = 0;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(store.set("big", big + std::to_string(i)));
    const auto size = std::filesystem::file_size(file);
    // Appending can only make the file longer, so a smaller size than after the previous change
    // proves a rewrite.
    if (size < previous) ++rewrites;
    previous = size;
    largest = std::max(largest, size);
  }
  // One more change after the loop shows that the store still accepts and keeps entries once it
  // has rewritten its file.
  store.set("small", "1");
  EXPECT_LE(largest, FileSettingsStore::kCompactionSize);
  EXPECT_GE(rewrites, 2);
  EXPECT_EQ(filesInFolder(), 1);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // A rewrite must not loosen the permissions the file had when first created.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  FileSettingsStore again(file);
  EXPECT_EQ(again.get("big"), big + "39");
  EXPECT_EQ(again.get("small"), "1");
}

TEST_F(SettingsStoreTest, AFileOfTheEarlierLayoutIsReadAndRewritten) {
  writeFile("{\n \"a\": \"1\",\n \"b\": \"two\"\n}");
  LogCapture log;
  FileSettingsStore store(file);
  EXPECT_EQ(store.get("a"), "1");
  EXPECT_EQ(store.get("b"), "two");
  // The earlier layout is a supported input, so reading it must not log anything, unlike a damaged
  // file.
  EXPECT_TRUE(log.text().empty());
  EXPECT_TRUE(store.set("c", "3"));
  FileSettingsStore again(file);
  EXPECT_EQ(again.get("a"), "1");
  EXPECT_EQ(again.get("c"), "3");
  EXPECT_NE(readFile(file).front(), '{') << "rewritten in the current layout";
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByACrashIsIgnored) {
  {
    FileSettingsStore store(file);
    store.set("a", "1");
  }
  auto temp = file;
  temp += ".tmp";
  // The leftover sits beside the real file and stops inside a string. It must neither be read as
  // settings nor get in the way of the next write.
  std::ofstream(temp, std::ios::binary) << "0123456789abcdef {\"a\": \"hal";
  FileSettingsStore store(file);
  EXPECT_EQ(store.get("a"), "1");
  EXPECT_TRUE(store.set("a", "2"));
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(FileSettingsStore(file).get("a"), "2");
}

// Waits (bounded) until the store's background thread has synced at least
// `count` times; the number reached.
std::uint64_t waitForSyncs(const FileSettingsStore& store, std::uint64_t count) {
  // At most 500 waits of 10 ms, about five seconds, so a store that never syncs fails the test
  // instead of hanging it.
  for (int i = 0; i < 500 && store.backgroundSyncs() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return store.backgroundSyncs();
}

TEST_F(SettingsStoreTest, AnAppendedChangeIsSyncedWithoutAPauseOrQuit) {
  FileSettingsStore store(file);
  ASSERT_TRUE(store.set("a", "1"));  // the first write makes the file
  ASSERT_TRUE(store.set("a", "2"));  // appended: in the page cache only
  EXPECT_GE(waitForSyncs(store, 1), 1u) << "a power cut would lose every change since the last pause";
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(FileSettingsStore(file).get("a"), "2");
}

TEST_F(SettingsStoreTest, ChangesInQuickSuccessionAreSyncedAtMostOnceASecond) {
  FileSettingsStore store(file);
  ASSERT_TRUE(store.set("money", "0"));
  const auto start = std::chrono::steady_clock::now();
  int changes = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
    ASSERT_TRUE(store.set("money", std::to_string(++changes)));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Measured after the loop because a slow machine may overrun the 2.5 seconds. An elapsed time of
  // 2.5 is cut to 2, which allows four syncs.
  const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // One right away, then one a second at most (with one second of slack).
  EXPECT_LE(store.backgroundSyncs(), static_cast<std::uint64_t>(elapsed) + 2) << changes << " changes";
  // Without this lower bound a store that never synced would pass the check above.
  EXPECT_GE(store.backgroundSyncs(), 1u);
}

TEST_F(SettingsStoreTest, AStoreThatIsOnlyReadStartsNoSyncing) {
  { FileSettingsStore(file).set("a", "1"); }
  FileSettingsStore store(file);
  EXPECT_EQ(store.get("a"), "1");
  // Gives a thread that was started by mistake time to sync and be counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(store.backgroundSyncs(), 0u);
}

TEST(SettingsStoreUtf8Test, TextsThatAreNotValidUtf8AreRefusedAndNothingChanges) {
  const std::string bad[] = {
      "\xff",              // never a UTF-8 byte
      "a\x80",             // stray continuation byte
      "\xc3",              // cut short
      "\xc0\xaf",          // overlong
      "\xed\xa0\x80",      // surrogate
      "\xf4\x90\x80\x80",  // above U+10FFFF
  };
  for (const std::string& text : bad) EXPECT_FALSE(SettingsStore::isValidUtf8(text)) << testing::PrintToString(text);
  // Covers plain ASCII and well-formed sequences of two, three and four bytes.
  for (const std::string good : {"", "plain", "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x9a\x80"}) {
    EXPECT_TRUE(SettingsStore::isValidUtf8(good)) << testing::PrintToString(good);
  }

  // This test has no fixture, so it names its own folder by process id and removes it at the end.
  const auto folder = std::filesystem::temp_directory_path() / ("settings-utf8-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    FileSettingsStore file(folder / "settings.json");
    MemorySettingsStore memory;
    // Both stores are driven through the base class, which holds them to the same rule whether or
    // not a file is involved.
    for (SettingsStore* store : {static_cast<SettingsStore*>(&file), static_cast<SettingsStore*>(&memory)}) {
      ASSERT_TRUE(store->set("name", "before"));
      LogCapture log;
      EXPECT_FALSE(store->set("name", "bad\xff"));
      EXPECT_FALSE(store->set("bad\xff", "value"));
      // One bad value refuses the whole group, so the valid "name" in it must not be applied
      // either.
      EXPECT_FALSE(store->setMany({{"name", "good"}, {"other", "\xc3"}}));
      EXPECT_EQ(store->get("name"), "before") << "a refused value must not be read back";
      EXPECT_FALSE(store->has("other"));
      EXPECT_TRUE(log.contains("not valid UTF-8"));
      // The refused key and the refused value both contain "bad", so this catches either of them
      // leaking into the log.
      EXPECT_FALSE(log.contains("bad")) << "the refused text is not logged";
    }
  }
  EXPECT_EQ(FileSettingsStore(folder / "settings.json").get("name"), "before");
  std::filesystem::remove_all(folder);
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
  // Only "b" is left: setMany replaced "a" instead of adding a second entry, and remove then took
  // it away.
  EXPECT_EQ(store.entries().size(), 1u);
}

}  // namespace
}  // namespace engine
