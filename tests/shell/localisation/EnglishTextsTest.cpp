// The English texts the game ships: every key that the start-up, the pop-ups,
// the counters and the data layer look up has a text, and each text holds the
// placeholders its caller fills. A missing key would show an empty label; a
// lost "{1}" would drop a number from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/BuildConfig.h"
#include "shell/Translations.h"

using namespace game;

namespace {

class EnglishTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real resource from the game's resources folder.
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
  }
  void TearDown() override { Translations::resetSources(); }
};

struct KeyCase {
  std::string key;
  std::vector<std::string> placeholders;  // that the caller fills
};

std::vector<KeyCase> keysLookedUp() {
  std::vector<KeyCase> keys = {
      // start-up and game state
      {"loading_info_text_1", {}},
      {"loading_info_text_2", {}},
      {"loading_info_text_3", {}},
      {"popup_loadingnetworkerror_title", {}},
      {"popup_loadingnetworkerror_description", {}},
      {"popup_loadingnetworkerror_button_label", {}},
      // pop-ups and counters
      {"popup_settings_title", {}},
      {"popup_settings_email_label", {}},
      {"popup_settings_email_button", {}},
      {"popup_settings_rate_label", {}},
      {"popup_settings_rate_button", {}},
      {"popup_settings_privacy_policy_label", {}},
      {"popup_settings_privacy_policy_button", {}},
      {"popup_settings_terms_label", {}},
      {"popup_settings_terms_button", {}},
      {"popup_username_title", {}},
      {"popup_username_description", {}},
      {"popup_username_placeholder", {}},
      {"game_menu_cash_label", {}},
      {"game_menu_screw_label", {}},
      {"game_menu_diamonds_label", {}},
      {"game_menu_elixir_label", {}},
      {"game_menu_league_label", {}},
      {"game_menu_league_points_label", {}},
      {"game_menu_league_max", {}},
      {"game_menu_strength_label", {}},
      // data and rules
      {"battle_menu_duration_hours", {"{0}", "{1}"}},
      {"battle_menu_duration_hours_short", {"{0}"}},
      {"battle_menu_duration_minutes", {"{0}", "{1}"}},
      {"battle_menu_duration_seconds", {"{0}"}},
      {"upgrademenu_rarity_normally", {}},
      {"upgrademenu_rarity_rare", {}},
      {"upgrademenu_rarity_epic", {}},
      {"upgrademenu_rarity_legendary", {}},
      {"boxopening_box_type_normal", {}},
      {"boxopening_box_type_silver", {}},
      {"boxopening_box_type_gold", {}},
      {"boxopening_box_type_legendary", {}},
  };
  for (int type = 0; type <= 9; ++type) keys.push_back({"spaceship_name_" + std::to_string(type), {}});
  for (int type = 0; type <= 5; ++type) {
    keys.push_back({"part_name_" + std::to_string(type), {}});
    keys.push_back({"part_description_" + std::to_string(type), {}});
  }
  return keys;
}

TEST_F(EnglishTextsTest, EveryKeyLookedUpHasATextWithItsPlaceholders) {
  const Translations& english = Translations::Instance();
  for (const KeyCase& c : keysLookedUp()) {
    SCOPED_TRACE(c.key);
    const std::string text = english.translate(c.key);
    EXPECT_FALSE(text.empty());
    for (const std::string& placeholder : c.placeholders) EXPECT_NE(text.find(placeholder), std::string::npos);
  }
}

// The keys the game's code looks up, read from its sources so that a new
// screen is covered the day it lands: every literal of the keys' shape
// (lower-case words joined by "_"), and for each text formatted straight
// after its lookup the placeholders the call fills.
class SourceKeys {
 public:
  struct Lookup {
    std::string where;
    int placeholders = 0;  // {0} .. {n-1}
  };

  SourceKeys() {
    const std::filesystem::path root = std::filesystem::path(buildconfig::RESOURCES_DIR).parent_path();
    for (const char* folder : {"shell", "planet", "battle", "hangar", "lootbox", "server", "data", "art"}) {
      if (!std::filesystem::exists(root / folder)) continue;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (holdsOtherNames(relative)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        read(relative, text.str());
      }
    }
  }

  // Literal key -> where it is used and how many placeholders its caller fills.
  const std::map<std::string, Lookup>& keys() const { return keys_; }
  // Literal prefixes ("spaceship_name_") that the code completes at run time.
  const std::map<std::string, Lookup>& families() const { return families_; }

 private:
  // Files whose lower-case names are no texts: analytics events and header names.
  static bool holdsOtherNames(const std::string& file) {
    return file == "data/Analytics.h" || file == "data/Analytics.cpp" || file == "server/ApiRequest.cpp";
  }

  static const std::regex& keyLiteral() {
    static const std::regex re(R"re("([a-z][a-z0-9]*(?:_[a-z0-9]+)+_?)")re");
    return re;
  }

  void note(const std::string& key, const std::string& where, int placeholders) {
    auto& table = key.back() == '_' ? families_ : keys_;
    auto [it, added] = table.try_emplace(key, Lookup{where, placeholders});
    if (!added) it->second.placeholders = std::max(it->second.placeholders, placeholders);
  }

  void read(const std::string& file, const std::string& text) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyLiteral()); it != std::sregex_iterator(); ++it)
      note((*it)[1].str(), file, 0);
    // TextFormat::format(<lookup of a key>, a, b): the text must hold {0} and {1}.
    const std::string call = "TextFormat::format(";
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      const std::vector<std::string> args = arguments(text, at + call.size());
      if (args.size() < 2) continue;
      static const std::regex lookup(R"(\b(translate|tr)\()");
      if (!std::regex_search(args[0], lookup)) continue;
      std::vector<std::string> literals;
      for (auto it = std::sregex_iterator(args[0].begin(), args[0].end(), keyLiteral()); it != std::sregex_iterator(); ++it)
        literals.push_back((*it)[1].str());
      if (literals.size() == 1) note(literals[0], file, static_cast<int>(args.size()) - 1);
    }
  }

  // The top-level arguments of a call whose "(" ends just before `from`.
  static std::vector<std::string> arguments(const std::string& text, std::size_t from) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"' || c == '\'') {
        const std::size_t start = i;
        for (++i; i < text.size() && text[i] != c; ++i)
          if (text[i] == '\\') ++i;
        args.back() += text.substr(start, i - start + 1);
        continue;
      }
      if (c == '(' || c == '{' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == ']') {
        if (depth == 0) return args;
        --depth;
      }
      if (c == ',' && depth == 0) {
        args.emplace_back();
        continue;
      }
      args.back() += c;
    }
    return {};
  }

  std::map<std::string, Lookup> keys_;
  std::map<std::string, Lookup> families_;
};

// The members of each key family the code builds at run time: the prefix
// with what the code appends to it.
struct Member {
  std::string suffix;
  bool takesPlaceholders = true;  // false: a one-of-a-kind text that leaves the caller's number out
};

std::map<std::string, std::vector<Member>> familyMembers() {
  auto numbered = [](int first, int last, const std::string& suffix = "") {
    std::vector<Member> out;
    for (int n = first; n <= last; ++n) out.push_back({std::to_string(n) + suffix});
    return out;
  };
  // The unit pop-up's title is formatted with the unit's number; the
  // material collector (1) and the boss (3) exist once and are not numbered.
  std::vector<Member> unitTitles = numbered(0, 3);
  unitTitles[1].takesPlaceholders = unitTitles[3].takesPlaceholders = false;
  return {
      {"loading_info_text_", numbered(1, 3)},
      {"spaceship_name_", numbered(0, 9)},
      {"part_name_", numbered(0, 5)},
      {"part_description_", numbered(0, 5)},
      {"battle_menu_unit_popup_title_", unitTitles},
      {"battle_menu_unit_popup_left_firstbox_", numbered(0, 3, "_label")},
      {"battle_menu_unit_popup_left_secondbox_", numbered(0, 3, "_label")},
      {"battle_menu_boss_speechbubble_motivation_", numbered(1, 6)},
  };
}

void expectText(const Translations& english, const std::string& key, const SourceKeys::Lookup& lookup) {
  const std::string text = english.translate(key);
  EXPECT_FALSE(text.empty()) << "no English text for \"" << key << "\" (" << lookup.where
                             << "); a literal of that shape that names no text belongs in holdsOtherNames()";
  for (int n = 0; n < lookup.placeholders; ++n) {
    const std::string placeholder = "{" + std::to_string(n) + "}";
    EXPECT_NE(text.find(placeholder), std::string::npos)
        << "\"" << key << "\" (" << lookup.where << ") lacks " << placeholder << ": " << text;
  }
}

TEST_F(EnglishTextsTest, EveryKeyTheCodeLooksUpHasATextWithThePlaceholdersItsCallerFills) {
  const SourceKeys source;
  // The scan must see the game's code, or it would pass on nothing.
  ASSERT_GT(source.keys().size(), 100u);
  ASSERT_TRUE(source.keys().contains("game_menu_cash_label"));
  EXPECT_EQ(source.keys().at("lootbox_menu_duration_hours").placeholders, 2);

  const Translations& english = Translations::Instance();
  for (const auto& [key, lookup] : source.keys()) expectText(english, key, lookup);

  const auto members = familyMembers();
  for (const auto& [prefix, lookup] : source.families()) {
    auto family = members.find(prefix);
    if (family == members.end()) {
      ADD_FAILURE() << "the code builds keys from \"" << prefix << "\" (" << lookup.where
                    << "): list what it appends in familyMembers()";
      continue;
    }
    for (const Member& member : family->second) {
      SourceKeys::Lookup asLookedUp = lookup;
      if (!member.takesPlaceholders) asLookedUp.placeholders = 0;
      expectText(english, prefix + member.suffix, asLookedUp);
    }
  }
}

TEST_F(EnglishTextsTest, ResourceIsWellFormedWithoutRepeatedOrNamelessEntries) {
  engine::LogCapture log;
  Translations::Instance().loadTranslations("English");
  EXPECT_GE(Translations::Instance().size(), keysLookedUp().size());
  EXPECT_FALSE(log.contains("Translations:")) << log.text();
}

}  // namespace
