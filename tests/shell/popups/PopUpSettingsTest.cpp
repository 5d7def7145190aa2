/*
 * Taps through the settings pop-up and checks the links it opens, the texts it shows and the ways
 * it closes. The fixture's SetUp replaces the platform's URL opener with one that records
 * addresses in a list, then shows the pop-up, so each test starts with it open. Taps go through
 * the input stage to the real buttons, and the tests compare the recorded list with addresses
 * built from the build configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/BuildConfig.h"
#include "shell/PopUpSettings.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

class SettingsPopUpTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    // Must follow the base SetUp, which resets Application. Returning true reports the link as
    // opened; one test below installs an opener that refuses.
    engine::Application::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    settings = host->showPopUp<PopUpSettings>(GlobalConstants::POPUP_TYPE_SETTINGS);
    ASSERT_NE(settings, nullptr);
    stepFrame();
  }

  // The name must belong to a child of the open pop-up, as the result is dereferenced without a
  // check.
  engine::GameObject& button(const char* name) { return *settings->gameObject().findChild(name); }

  PopUpSettings* settings = nullptr;
  std::vector<std::string> opened;
};

// Drops trailing slashes so that adding "/privacypolicy.html" gives a single slash: a base ending
// in "//" loses both. An empty base stays empty.
std::string website() {
  std::string base = buildconfig::WEBSITE;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

struct LinkCase {
  const char* button;
  std::string url;
};

TEST_F(SettingsPopUpTest, EachButtonOpensItsLinkAndThePopUpStaysOpen) {
  const std::vector<LinkCase> links = {
      {"EmailButton", std::string("mailto:") + buildconfig::FEEDBACK_ADDRESS + "?subject=Feedback&body="},
      {"RateButton", std::string("market://details?id=") + buildconfig::STORE_ID},
      {"PrivacyPolicyButton", website() + "/privacypolicy.html"},
      {"LicenseButton", website() + "/termsofuse.html"},
  };
  for (const LinkCase& link : links) {
    // Clearing the list per round makes the size check mean one opening per tap. The same pop-up
    // serves all rounds, which works because a link does not close it.
    opened.clear();
    engine::test::tap(button(link.button));
    ASSERT_EQ(opened.size(), 1u) << link.button;
    EXPECT_EQ(opened[0], link.url) << link.button;
    EXPECT_TRUE(engine::Application::isAcceptableUrl(opened[0])) << opened[0];
    EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
  }
}

// The test translations turn a key into "T:" plus the key, so a match proves which key a text
// looks up, not its wording. The licence texts use the "terms" keys.
TEST_F(SettingsPopUpTest, ShowsTheTranslatedTexts) {
  const std::vector<std::pair<engine::Handle<engine::Text>, const char*>> texts = {
      {settings->emailLabelText, "popup_settings_email_label"},
      {settings->emailButtonText, "popup_settings_email_button"},
      {settings->rateLabelText, "popup_settings_rate_label"},
      {settings->rateButtonText, "popup_settings_rate_button"},
      {settings->privacyPolicyLabelText, "popup_settings_privacy_policy_label"},
      {settings->privacyPolicyButtonText, "popup_settings_privacy_policy_button"},
      {settings->licenseLabelText, "popup_settings_terms_label"},
      {settings->licenseButtonText, "popup_settings_terms_button"},
  };
  for (const auto& [text, key] : texts) {
    ASSERT_TRUE(text) << key;
    EXPECT_EQ(text->text(), t(key));
  }
}

TEST_F(SettingsPopUpTest, ClosesOnTheOverlay) {
  // This point lies near a screen corner, outside the frame, so the tap lands on the overlay.
  engine::test::tapAt({20, 20});
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
  EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsPopUpTest, ClosesOnTheCloseButtonAnnouncingItOnce) {
  int closed = 0;
  // The counter is declared before the subscription and therefore outlives it, which the capture
  // by reference needs.
  engine::Subscription s = PopUpController::eventOnPopUpClosed().subscribe([&] { ++closed; });
  engine::test::tap(*host->close.get());
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
  EXPECT_EQ(closed, 1);
}

// Taps two different buttons: the second recorded address shows that the pop-up still reacts after
// the first refusal.
TEST_F(SettingsPopUpTest, ARefusedLinkLeavesThePopUpWorking) {
  engine::Application::setUrlOpener([this](const std::string& url) {
    opened.push_back(url);
    return false;
  });
  engine::test::tap(button("RateButton"));
  engine::test::tap(button("EmailButton"));
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
}

}  // namespace
}  // namespace game::testing
