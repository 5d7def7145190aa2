/*
 * Fills the settings pop-up's texts and sends its button taps out as links. At its start it looks
 * up the pop-up host, has it set up the frame, and keeps a handle to it, which both close handlers
 * use later. Each link button builds its address afresh from the build settings and passes it to
 * one shared opener.
 */
#include "shell/PopUpSettings.h"

#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/BuildConfig.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

// A handle that yields no text is skipped, so the other labels are still filled.
void setTranslated(const engine::Handle<engine::Text>& text, const char* key) {
  if (engine::Text* t = text.get()) t->setText(Translations::Instance().translate(key));
}

// The web site's address without a closing "/", so pages join with one.
std::string website() {
  // A setting ending in two slashes loses both, and one without a closing slash comes through
  // unchanged. The empty check keeps back() off an empty string.
  std::string base = buildconfig::WEBSITE;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

void open(const std::string& url) {
  if (!engine::Application::openURL(url)) engine::Log::warning("settings link could not be opened");
}

}  // namespace

std::string PopUpSettings::emailUrl() {
  // The subject is preset and the body left empty for the player's own words.
  return std::string("mailto:") + buildconfig::FEEDBACK_ADDRESS + "?subject=Feedback&body=";
}
std::string PopUpSettings::rateUrl() { return std::string("market://details?id=") + buildconfig::STORE_ID; }
std::string PopUpSettings::privacyPolicyUrl() { return website() + "/privacypolicy.html"; }
std::string PopUpSettings::termsOfUseUrl() { return website() + "/termsofuse.html"; }

void PopUpSettings::start() {
  if (PopUpController* host = PopUpController::find()) {
    // Kept as a handle because the close handlers run later and must notice when the host is gone.
    popUpController_ = host->handle<PopUpController>();
    host->setupPopUp(0.0f, 0.0f, Translations::Instance().translate("popup_settings_title"),
                     GlobalConstants::getColorByHtml("#d2d2d2"), GlobalConstants::getColorByHtml("#3A6E89"),
                     GlobalConstants::getColorByHtml("#2C5165"), true, true);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
  } else {
    // Without a host the texts below are still set, but the handle stays empty and closing does
    // nothing.
    engine::Log::error("settings pop-up without a pop-up host");
  }
  setTranslated(emailLabelText, "popup_settings_email_label");
  setTranslated(emailButtonText, "popup_settings_email_button");
  setTranslated(rateLabelText, "popup_settings_rate_label");
  setTranslated(rateButtonText, "popup_settings_rate_button");
  setTranslated(privacyPolicyLabelText, "popup_settings_privacy_policy_label");
  setTranslated(privacyPolicyButtonText, "popup_settings_privacy_policy_button");
  setTranslated(licenseLabelText, "popup_settings_terms_label");
  setTranslated(licenseButtonText, "popup_settings_terms_button");
}

void PopUpSettings::onEmailButtonClicked() { open(emailUrl()); }
void PopUpSettings::onRateButtonClicked() { open(rateUrl()); }
void PopUpSettings::onPrivacyPolicyButtonClicked() { open(privacyPolicyUrl()); }
void PopUpSettings::onLicenseButtonClicked() { open(termsOfUseUrl()); }

void PopUpSettings::onOverlayClicked() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

void PopUpSettings::onCloseButtonClicked() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

}  // namespace game
