/*
 * Checks text lookup against resources held in memory instead of the game's folder. A test fills
 * `files` and `language`, then asks Translations::Instance(), which reaches them through the
 * loader and the language provider set in SetUp; `loads` counts the requests for each name.
 * Translations is shared by the whole process, so TearDown puts its sources back after each test.
 * The cases cover the choice of language, the fallback to English, and what the log says about
 * broken resources.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "shell/Translations.h"

using namespace game;

namespace {

// Serves resources from a table and counts the loads.
class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Translations::setLoader([this](const std::string& name) -> std::optional<std::string> {
      // Counted before the search, so a request for a resource that is not there counts too.
      ++loads[name];
      auto it = files.find(name);
      // nullopt means that there is no such resource, which differs from one that exists but holds
      // no entries.
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    Translations::setLanguageProvider([this] { return language; });
  }
  // Both callbacks capture this fixture, so they must be gone before it is destroyed.
  void TearDown() override { Translations::resetSources(); }

  std::map<std::string, std::string> files;
  std::map<std::string, int> loads;
  std::string language = "English";
};

// In a raw string "\n" stays a backslash and an "n", which is what the lookup has to turn into a
// line break. The expected texts below hold real line breaks.
const char* kEnglish = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="plain">Cash</string>
  <string name="two_lines">Tap\nthe mine</string>
  <string name="three_lines">a\nb\nc</string>
  <string name="placeholder">{0} left\nhurry</string>
  <string name="brace">Keep { and } as they are\n</string>
  <group><string name="nested">Inner <b>bold</b> text</string></group>
</resources>)";

}  // namespace

TEST_F(TranslationsTest, LooksUpTextsAndLineBreakMarks) {
  files["Translations/English"] = kEnglish;
  const auto& t = Translations::Instance();
  struct Case { const char* key; const char* text; };
  const Case cases[] = {
      {"plain", "Cash"},
      {"two_lines", "Tap\nthe mine"},
      {"three_lines", "a\nb\nc"},
      {"placeholder", "{0} left\nhurry"},
      {"brace", "Keep { and } as they are\n"},
      {"nested", "Inner bold text"},
      {"missing", ""},
      {"Plain", ""},  // keys are case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(t.translate(c.key), c.text) << c.key;
}

TEST_F(TranslationsTest, LanguageWithoutResourceFallsBackToEnglish) {
  files["Translations/English"] = kEnglish;
  files["Translations/German"] = R"(<resources><string name="plain">Geld</string></resources>)";
  language = "French";
  // The provider is set again after each change of `language`, so the next lookup does not depend
  // on Translations noticing that the old provider's answer has changed.
  Translations::setLanguageProvider([this] { return language; });
  EXPECT_EQ(Translations::Instance().translate("plain"), "Cash");
  language = "German";
  Translations::setLanguageProvider([this] { return language; });
  EXPECT_EQ(Translations::Instance().translate("plain"), "Geld");
}

TEST_F(TranslationsTest, MalformedResourceIsReportedAndEnglishUsed) {
  files["Translations/English"] = kEnglish;
  // Only the last ">" is missing. The entry before it is complete, yet "Geld" must not be used.
  files["Translations/German"] = "<resources><string name=\"plain\">Geld</resources";
  language = "German";
  Translations::setLanguageProvider([this] { return language; });
  engine::LogCapture log;
  EXPECT_EQ(Translations::Instance().translate("plain"), "Cash");
  EXPECT_TRUE(log.contains("Translations/German is not well-formed XML"));
}

TEST_F(TranslationsTest, MalformedEnglishLeavesEveryTextEmpty) {
  files["Translations/English"] = "<resources><string name=\"plain\">Cash</string";
  // German has no resource here, so it ends at the same broken English one and gives the same
  // report.
  for (const char* wanted : {"English", "German"}) {
    SCOPED_TRACE(wanted);
    language = wanted;
    Translations::setLanguageProvider([this] { return language; });
    engine::LogCapture log;
    EXPECT_EQ(Translations::Instance().translate("plain"), "");
    EXPECT_TRUE(log.contains("Translations/English is not well-formed XML"));
  }
}

TEST_F(TranslationsTest, BrokenEnglishIsReportedOnceNotOnEveryLookup) {
  files["Translations/English"] = "<resources><string name=\"plain\">Cash</string";
  engine::LogCapture log;
  // Five lookups against a table that stays empty: several loads, but a single line in the log.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Translations::Instance().translate("plain"), "");
  const std::string& text = log.text();
  std::size_t count = 0;
  for (std::size_t at = text.find("not well-formed"); at != std::string::npos; at = text.find("not well-formed", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_GT(loads["Translations/English"], 1);  // still tried again, as an empty table must be
}

TEST_F(TranslationsTest, RepeatedKeyAndNamelessEntryAreSkipped) {
  files["Translations/English"] =
      R"(<resources><string name="a">first</string><string>orphan</string><string name="a">second</string></resources>)";
  engine::LogCapture log;
  EXPECT_EQ(Translations::Instance().translate("a"), "first");
  EXPECT_TRUE(log.contains("repeats the key a"));
  EXPECT_TRUE(log.contains("without a name"));
}

TEST_F(TranslationsTest, EmptyResourceIsLoadedAgainOnLookup) {
  files["Translations/English"] = "<resources/>";
  const auto& t = Translations::Instance();
  EXPECT_EQ(t.translate("plain"), "");
  // Taken after the first lookup, so only a load made by the second one can raise it.
  const int before = loads["Translations/English"];
  EXPECT_EQ(t.translate("plain"), "");
  EXPECT_GT(loads["Translations/English"], before);
  // The resource is replaced between two lookups, and the same reference finds the new text
  // without a reset.
  files["Translations/English"] = kEnglish;
  EXPECT_EQ(t.translate("plain"), "Cash");
}
