/*
 * Checks the player's settings that User keeps as enciphered text in the settings store: defaults,
 * storage format, caching, limits and recovery from unreadable entries. User is used through
 * static calls, so the store installed in DataContext and the cached values are the state that the
 * tests share with it. Most tests write through User and read the store directly, or plant a raw
 * entry and read it through User. Replacing the store or resetting the context stands for a new
 * run of the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "data/DataContext.h"
#include "data/Encryption.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "support/RandomSourceOutage.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

// The base fixture supplies context.settings, the store that User reads and writes unless a test
// installs another one.
class UserTest : public testing::DataContextTest {
 protected:
  // The raw entry as a corrupt or foreign file could hold it.
  void storeRaw(const char* key, const std::string& storedValue) {
    // Only the key is enciphered here. The value goes in as given, so a caller can plant text that
    // does not decipher. Finding the entry again relies on Encrypt giving the same result for the
    // same key.
    context.settings->set(Encryption::Encrypt(key), storedValue);
  }
  // Empty both when the entry is missing and when its value does not decipher.
  std::optional<std::string> plainEntry(const char* key) {
    auto v = context.settings->get(Encryption::Encrypt(key));
    if (!v) return std::nullopt;
    return Encryption::tryDecrypt(*v);
  }
};

TEST_F(UserTest, AFreshStoreReadsTheDefaults) {
  EXPECT_EQ(User::getUserID(), 0);
  EXPECT_EQ(User::getLoginName(), "");
  EXPECT_EQ(User::getLoginPassword(), "");
  EXPECT_TRUE(User::getMoney().isZero());
  EXPECT_TRUE(User::getScrew().isZero());
  EXPECT_TRUE(User::getElixir().isZero());
  EXPECT_EQ(User::getLastSessionDuration(), 0u);
  // The introduction starts at 1 and the last enemy type at -1, so a missing entry does not read
  // as zero everywhere.
  EXPECT_EQ(User::getIntroductionState(), 1);
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), -1);
  EXPECT_EQ(User::getCampaignBattleStartCounter(), 0u);
  EXPECT_EQ(User::getCampaignBattleLostCounter(), 0u);
  EXPECT_EQ(User::getAreaBattleStartCounter(), 0u);
  EXPECT_EQ(User::getAreaBattleLostCounter(), 0u);
  EXPECT_EQ(User::getSliderStatus(), 0);
  EXPECT_FALSE(User::hasDoneSeventhLootboxIntroduction());
  EXPECT_FALSE(User::hasReachedSecondGoalMoneyIntroduction());
  EXPECT_TRUE(context.settings->entries().empty()) << "reading writes nothing";
}

TEST_F(UserTest, KeysAndValuesAreStoredEnciphered) {
  User::setMoney(CurrencyModel(1200, 6));
  // Amounts are stored as a scaled value plus the remaining exponent: 1200 with exponent 6 becomes
  // 120000000 with exponent 1, both 1.2 billion.
  EXPECT_EQ(plainEntry("Money"), "120000000");
  EXPECT_EQ(plainEntry("MoneyZeros"), "1");
  EXPECT_TRUE(User::getMoney().equalsWith(CurrencyModel(1200, 6)));
  for (const auto& [k, v] : context.settings->entries()) {
    // Looks for the plain text inside each stored key and value, so a partly readable entry would
    // fail too.
    EXPECT_EQ(k.find("Money"), std::string::npos);
    EXPECT_EQ(v.find("120000000"), std::string::npos);
  }
}

TEST_F(UserTest, EachWriterStoresItsOwnKeyAsDecimalText) {
  struct Case {
    const char* key;
    // A plain function pointer is enough, since lambdas without captures convert to one.
    void (*write)();
    const char* plain;
    // Amounts write two entries, the value and its exponent; the other writers write one.
    std::size_t entriesWritten;
  };
  // 5 with exponent 20 is stored as 500000000 with exponent 12. 77 with exponent 0 has no exponent
  // to give up, so it stays as it is.
  const Case cases[] = {
      {"UserID", [] { User::setUser(-12); }, "-12", 1},
      {"LastSessionDuration", [] { User::incrementLastSessionDuration(90); }, "90", 1},
      {"Money", [] { User::setMoney(CurrencyModel(1200, 6)); }, "120000000", 2},
      {"MoneyZeros", [] { User::setMoney(CurrencyModel(1200, 6)); }, "1", 2},
      {"Screw", [] { User::setScrew(CurrencyModel(5, 20)); }, "500000000", 2},
      {"ScrewZeros", [] { User::setScrew(CurrencyModel(5, 20)); }, "12", 2},
      {"Elixir", [] { User::setElixir(CurrencyModel(77, 0)); }, "77", 2},
      {"ElixirZeros", [] { User::setElixir(CurrencyModel(77, 0)); }, "0", 2},
      {"LastSingleCampaignEnemyType", [] { User::setLastSingleCampaignEnemyType(9); }, "9", 1},
      {"CampaignBattleStartCounter", [] { User::incrementCampaignBattleStartCounter(); }, "1", 1},
      {"CampaignBattleLostCounter", [] { User::incrementCampaignBattleLostCounter(); }, "1", 1},
      {"AreaBattleStartCounter", [] { User::incrementAreaBattleStartCounter(); }, "1", 1},
      {"AreaBattleLostCounter", [] { User::incrementAreaBattleLostCounter(); }, "1", 1},
      {"IntroductionState", [] { User::setIntroductionState(11); }, "11", 1},
      {"IntroductionSeventhLootbox", [] { User::seventhLootboxIntroductionDone(); }, "1", 1},
      {"IntroductionReachedSecondGoalMoney", [] { User::reachedSecondGoalMoneyIntroductionDone(); }, "1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A new store for each case makes the entry count belong to this writer alone; in a shared
    // store the entries of earlier cases would add to it.
    auto fresh = std::make_shared<engine::MemorySettingsStore>();
    DataContext::setSettingsStore(fresh);
    c.write();
    EXPECT_EQ(fresh->entries().size(), c.entriesWritten);
    auto stored = fresh->get(Encryption::Encrypt(c.key));
    ASSERT_TRUE(stored);
    EXPECT_EQ(Encryption::tryDecrypt(*stored), std::optional<std::string>(c.plain));
  }
  // The credentials: under their keys, and read back as generated.
  DataContext::setSettingsStore(context.settings);
  // The fixture's store has to be back in place before this, because plainEntry reads
  // context.settings.
  User::generateAndStoreLoginName();
  User::generateAndStoreLoginPassword();
  EXPECT_EQ(plainEntry("LoginName"), User::getLoginName());
  EXPECT_EQ(plainEntry("LoginPassword"), User::getLoginPassword());
}

// Counts the changes that reach the store.
class CountingSettingsStore final : public engine::SettingsStore {
 public:
  std::optional<std::string> get(std::string_view key) const override { return inner.get(key); }
  bool set(std::string_view key, std::string_view value) override {
    ++changes;
    return inner.set(key, value);
  }
  bool remove(std::string_view key) override {
    ++changes;
    return inner.remove(key);
  }
  // A batch counts as one change however many entries it holds, which is what sets it apart from
  // several calls to set.
  bool setMany(const Entries& entries) override {
    ++changes;
    return inner.setMany(entries);
  }
  engine::MemorySettingsStore inner;
  int changes = 0;
};

TEST_F(UserTest, AnAmountAndItsExponentReachTheStoreAsOneChange) {
  // Two separate writes could be split by a crash and leave a value with the
  // exponent of another amount.
  auto counting = std::make_shared<CountingSettingsStore>();
  DataContext::setSettingsStore(counting);
  // The three setters share a signature, so one loop covers them.
  void (*setters[])(const CurrencyModel&) = {User::setMoney, User::setScrew, User::setElixir};
  for (auto set : setters) {
    // Starts each setter from zero, so one that wrote twice cannot hide behind the others.
    counting->changes = 0;
    set(CurrencyModel(57, 12));
    EXPECT_EQ(counting->changes, 1);
  }
  EXPECT_TRUE(User::getMoney().equalsWith(CurrencyModel(57, 12)));
  // Three amounts with two entries each.
  EXPECT_EQ(counting->inner.entries().size(), 6u);
}

TEST_F(UserTest, EveryEntryRoundTrips) {
  User::setUser(4711);
  User::setScrew(CurrencyModel(5, 20));
  // The largest unsigned 32-bit value, which a signed conversion on the way would spoil.
  User::setElixir(CurrencyModel(4'294'967'295u, 0));
  // Durations add up: 30 and 12 read back as 42.
  User::incrementLastSessionDuration(30);
  User::incrementLastSessionDuration(12);
  User::seventhLootboxIntroductionDone();
  User::reachedSecondGoalMoneyIntroductionDone();
  User::setLastSingleCampaignEnemyType(3);
  User::setIntroductionState(7);
  DataContext::state<int>();  // unrelated state
  // A new run: caches start empty, the entries stay.
  auto kept = context.settings;
  // The store is held in kept before the reset, then installed again, so the reads below have to
  // come from its entries and not from values cached while writing.
  DataContext::reset();
  DataContext::setSettingsStore(kept);
  EXPECT_EQ(User::getUserID(), 4711);
  EXPECT_TRUE(User::getScrew().equalsWith(CurrencyModel(5, 20)));
  EXPECT_TRUE(User::getElixir().equalsWith(CurrencyModel(4'294'967'295u, 0)));
  EXPECT_EQ(User::getLastSessionDuration(), 42u);
  EXPECT_TRUE(User::hasDoneSeventhLootboxIntroduction());
  EXPECT_TRUE(User::hasReachedSecondGoalMoneyIntroduction());
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), 3);
  EXPECT_EQ(User::getIntroductionState(), 7);
  User::resetLastSessionDuration();
  EXPECT_EQ(User::getLastSessionDuration(), 0u);
}

TEST_F(UserTest, BattleCounters) {
  struct Counter {
    std::uint32_t (*get)();
    void (*increment)();
    void (*reset)();
  };
  // Start and lost counters exist for both campaign and area battles. A getter paired with the
  // wrong key would show up in the cross-check below.
  const Counter counters[] = {
      {User::getCampaignBattleStartCounter, User::incrementCampaignBattleStartCounter, User::resetCampaignBattleStartCounter},
      {User::getCampaignBattleLostCounter, User::incrementCampaignBattleLostCounter, User::resetCampaignBattleLostCounter},
      {User::getAreaBattleStartCounter, User::incrementAreaBattleStartCounter, User::resetAreaBattleStartCounter},
      {User::getAreaBattleLostCounter, User::incrementAreaBattleLostCounter, User::resetAreaBattleLostCounter},
  };
  for (std::size_t i = 0; i < std::size(counters); ++i) {
    counters[i].increment();
    counters[i].increment();
    EXPECT_EQ(counters[i].get(), 2u) << i;
    // While counter i stands at 2, the other three must read 0.
    for (std::size_t j = 0; j < std::size(counters); ++j) {
      if (j != i) {
        EXPECT_EQ(counters[j].get(), 0u) << i << " leaked into " << j;
      }
    }
    // Needed for the next pass as well, which expects this counter to be 0 again.
    counters[i].reset();
    EXPECT_EQ(counters[i].get(), 0u) << i;
  }
}

TEST_F(UserTest, CountersStopAtTheirLimit) {
  User::incrementLastSessionDuration(4'294'967'290u);
  // In 32 bits this sum would wrap round to 94; the counter stays at its maximum instead.
  User::incrementLastSessionDuration(100);
  EXPECT_EQ(User::getLastSessionDuration(), 4'294'967'295u);
}

TEST_F(UserTest, IntroductionStateEventIsRaisedEvenWithoutAChange) {
  std::vector<std::int32_t> raised;
  auto sub = User::eventOnIntroductionStateChanged().subscribe([&](std::int32_t s) { raised.push_back(s); });
  User::setIntroductionState(1);
  User::setIntroductionState(2);
  User::setIntroductionState(2);
  // The first call repeats the default 1 and the last repeats 2, yet both are raised: three calls,
  // three events.
  EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 2, 2}));
  EXPECT_EQ(User::getIntroductionState(), 2);
}

TEST_F(UserTest, IntroductionStateIsCachedAfterTheFirstRead) {
  EXPECT_EQ(User::getIntroductionState(), 1);
  // Changes the entry behind User's back. The read above has already cached the default 1, so the
  // 9 is not seen.
  storeRaw("IntroductionState", Encryption::Encrypt("9"));
  EXPECT_EQ(User::getIntroductionState(), 1);
}

TEST_F(UserTest, LastCampaignEnemyTypeIsReadAgainWhileItHoldsMinusOne) {
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), -1);
  // -1 does not count as a cached value, so the next read goes to the store again and finds the 4.
  storeRaw("LastSingleCampaignEnemyType", Encryption::Encrypt("4"));
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), 4);
  User::setLastSingleCampaignEnemyType(3);
  // Now the cache holds 3, and the 6 in the store is ignored.
  storeRaw("LastSingleCampaignEnemyType", Encryption::Encrypt("6"));
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), 3) << "read from the cache";
}

TEST_F(UserTest, SliderStatusCyclesInMemoryOnly) {
  // Four states, 0 to 3, so the fourth step returns to 0 and the fifth starts over.
  const std::int32_t expected[] = {1, 2, 3, 0, 1};
  for (auto e : expected) {
    User::incrementSliderStatus();
    EXPECT_EQ(User::getSliderStatus(), e);
  }
  EXPECT_TRUE(context.settings->entries().empty());
}

TEST_F(UserTest, GeneratedCredentialsAreTwentyCharactersOfTheAlphabet) {
  User::generateAndStoreLoginName();
  User::generateAndStoreLoginPassword();
  const std::string name = User::getLoginName();
  const std::string password = User::getLoginPassword();
  EXPECT_EQ(name.size(), 20u);
  EXPECT_EQ(password.size(), 20u);
  EXPECT_NE(name, password);
  for (char ch : name + password) EXPECT_NE(std::string(User::characters).find(ch), std::string::npos) << ch;
  // Not from the game's seeded streams: generating again in a fresh context differs.
  std::set<std::string> seen;
  // The set drops duplicates, so a size of 20 means that all twenty strings differ.
  for (int i = 0; i < 20; ++i) seen.insert(User::generateRandomString());
  EXPECT_EQ(seen.size(), 20u);
}

TEST_F(UserTest, AFailedRandomSourceStoresNoCredential) {
  // Real credentials have to exist first; otherwise the checks below could not tell a kept value
  // from one that was missing all along.
  ASSERT_TRUE(User::generateAndStoreLoginName());
  ASSERT_TRUE(User::generateAndStoreLoginPassword());
  const std::string name = User::getLoginName();
  const std::string password = User::getLoginPassword();
  const std::size_t entries = context.settings->entries().size();
  engine::LogCapture log;
  {
    // Both generators run while this object is alive and have to report false.
    test::RandomSourceOutage outage;
    EXPECT_FALSE(User::generateAndStoreLoginName());
    EXPECT_FALSE(User::generateAndStoreLoginPassword());
  }
  // What was there stays, and nothing empty took its place.
  EXPECT_EQ(User::getLoginName(), name);
  EXPECT_EQ(User::getLoginPassword(), password);
  EXPECT_EQ(context.settings->entries().size(), entries);
  EXPECT_TRUE(log.contains("LoginName could be generated; nothing stored"));
  // The message names the entry, but the credentials themselves must stay out of the log.
  EXPECT_FALSE(log.contains(name));
  EXPECT_FALSE(log.contains(password));
}

TEST_F(UserTest, ValuesThatDoNotDecipherOrParseReadAsDefaultsWithTheConstantNamed) {
  struct Case {
    const char* key;
    std::string stored;
    const char* constant;
  };
  // Entries passed through Encrypt decipher but hold no acceptable number: trailing letters, an
  // exponent that is too large, an empty text and a negative duration. The other two are planted
  // as they are, without enciphering.
  const Case cases[] = {
      {"UserID", "garbage!", "USER_PREFS_USERID"},
      {"Money", Encryption::Encrypt("12abc"), "USER_PREFS_MONEY"},
      {"MoneyZeros", Encryption::Encrypt("70000"), "USER_PREFS_MONEY_ZEROS"},
      {"IntroductionState", Encryption::Encrypt(""), "USER_PREFS_INTRODUCTION_STATE"},
      {"LastSessionDuration", Encryption::Encrypt("-5"), "USER_PREFS_LASTSESSIONDURATION"},
      {"LastSingleCampaignEnemyType", "AAAAAAAAAAA=", "USER_PREFS_LAST_SINGLE_CAMPAIGN_ENEMY_TYPE"},
  };
  // All entries are planted before the first read, so no cached default can hide them.
  for (const auto& c : cases) storeRaw(c.key, c.stored);
  engine::LogCapture log;
  EXPECT_EQ(User::getUserID(), 0);
  // Reads both the value and its exponent, so five getters cover all six entries and the loop
  // below can expect six names in the log.
  EXPECT_TRUE(User::getMoney().isZero());
  EXPECT_EQ(User::getIntroductionState(), 1);
  EXPECT_EQ(User::getLastSessionDuration(), 0u);
  EXPECT_EQ(User::getLastSingleCampaignEnemyType(), -1);
  for (const auto& c : cases) {
    EXPECT_TRUE(log.contains(c.constant)) << c.constant;
    EXPECT_FALSE(log.contains(c.stored)) << "the value must not be logged";
  }
  EXPECT_FALSE(log.contains("12abc"));
  // The store works afterwards.
  User::setMoney(CurrencyModel(77, 3));
  // Both bad entries of the amount have been overwritten, so it reads normally again.
  EXPECT_TRUE(User::getMoney().equalsWith(CurrencyModel(77, 3)));
  User::setUser(5);
  EXPECT_EQ(User::getUserID(), 5);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(UserSettingsFileTest, ACorruptSettingsFileReadsAsDefaultsAndWorksAfterwards) {
  // The temporary-file context is chosen because the test needs its folder for a settings file of
  // its own.
  testing::ScopedDataContext ctx(testing::ScopedDataContext::Db::TemporaryFile);
  const auto file = ctx.folder->path() / "settings.json";
  // Cut off inside a string, as an interrupted write might leave it. The temporary stream closes
  // at the end of this statement, so the text is on disk before the store opens the file.
  std::ofstream(file, std::ios::binary) << "{\"half\": \"writ";
  engine::LogCapture log;
  DataContext::setSettingsStore(std::make_shared<engine::FileSettingsStore>(file));
  // The message is already there before any setting is read, so opening the store is what reports
  // the damage.
  EXPECT_TRUE(log.contains("could not be read"));
  EXPECT_TRUE(User::getMoney().isZero());
  EXPECT_EQ(User::getIntroductionState(), 1);
  User::setMoney(CurrencyModel(1200, 6));
  User::setUser(12);
  // The next run reads what this one wrote.
  DataContext::setSettingsStore(std::make_shared<engine::FileSettingsStore>(file));
  // This is a second store object on the same file, so the amount had to reach the disk and the
  // damaged text had to be replaced by a readable file.
  EXPECT_TRUE(User::getMoney().equalsWith(CurrencyModel(1200, 6)));
  EXPECT_EQ(User::getUserID(), 12);
}

}  // namespace
}  // namespace game
