// The pop-up of the loading scene after a sign-up or login got no answer at
// all: it explains that the server could not be reached and waits for the
// player's tap on its button, which retries the step that failed. Taps on
// the overlay do nothing, and it has no close button, so the start-up cannot
// be left half done.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class LoadingController;
class PopUpController;

class PopUpLoadingNetworkError : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float WIDTH = 730.0f;
  static constexpr float HEIGHT = 470.0f;
  static constexpr const char* SPRITE_BUTTON = "Loading/RetryButton";

  // Scene references, set by the template.
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::GameObject> button;
  engine::Handle<engine::Text> buttonLabelText;
  // Set by the opener.
  engine::Handle<LoadingController> loadingController;
  bool isLogin = false;

  // Registers the template "Prefabs/PopUp/LoadingNetworkError".
  static void registerTemplate();
  static engine::GameObject* build(engine::Scene& scene, engine::GameObject* parent);

  void start() override;
  void onButtonClicked();
  void onOverlayClicked() override {}
  void onCloseButtonClicked() override {}

 private:
  engine::Handle<PopUpController> popUpController_;
};

}  // namespace game
