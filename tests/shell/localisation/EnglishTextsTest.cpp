// The English texts the game ships: every key that the start-up, the pop-ups,
// the counters and the data layer look up has a text, and each text holds the
// placeholders its caller fills. A missing key would show an empty label; a
// lost "{1}" would drop a number from the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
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

TEST_F(EnglishTextsTest, ResourceIsWellFormedWithoutRepeatedOrNamelessEntries) {
  engine::LogCapture log;
  Translations::Instance().loadTranslations("English");
  EXPECT_GE(Translations::Instance().size(), keysLookedUp().size());
  EXPECT_FALSE(log.contains("Translations:")) << log.text();
}

}  // namespace
