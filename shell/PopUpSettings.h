// The settings pop-up: four outward links (feedback e-mail, the app's store
// page, the privacy policy and the terms of use). The addresses are build
// settings; links go out through the platform's URL opener, never a shell.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class PopUpController;

class PopUpSettings : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float EXACT_WIDTH = 848.0f;
  static constexpr float EXACT_HEIGHT = 685.0f;

  engine::Handle<engine::Text> emailLabelText;
  engine::Handle<engine::Text> emailButtonText;
  engine::Handle<engine::Text> rateLabelText;
  engine::Handle<engine::Text> rateButtonText;
  engine::Handle<engine::Text> privacyPolicyLabelText;
  engine::Handle<engine::Text> privacyPolicyButtonText;
  engine::Handle<engine::Text> licenseLabelText;
  engine::Handle<engine::Text> licenseButtonText;

  void start() override;

  void onEmailButtonClicked();
  void onRateButtonClicked();
  void onPrivacyPolicyButtonClicked();
  void onLicenseButtonClicked();

  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  // The four links, from the build settings.
  static std::string emailUrl();
  static std::string rateUrl();
  static std::string privacyPolicyUrl();
  static std::string termsOfUseUrl();

 private:
  engine::Handle<PopUpController> popUpController_;
};

}  // namespace game
