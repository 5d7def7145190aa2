// The loading scene's start-up chain: bring the database to the current
// schema, sign up on the first start or log in, replay the stored server
// calls, fetch the start-up snapshot, hand it to the main scene, repair an
// introduction state that cannot be resumed, and load the main scene, with a
// progress bar that moves toward each step's value. Failed steps are retried
// after 0.5 s without end; a network error during sign-up or login, and a
// snapshot that cannot be read at all, wait for the player to press the
// network-error pop-up's button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Vec2.h"
#include "engine/platform/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "server/wire/GetAppStartResponseACO.h"

namespace engine {
class Text;
}

namespace game {

class ApiRequest;
class SpritePart;

class LoadingController : public engine::Behaviour {
 public:
  static constexpr float STATUS_DURATION = 0.4f;
  static constexpr float RETRY_SECONDS = 0.5f;

  // Scene references, set by the scene builder.
  engine::Handle<engine::GameObject> canvas;
  engine::Handle<engine::GameObject> background;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<engine::GameObject> status;  // the bar's fill, with a SpritePart
  engine::Handle<engine::Text> statusText;
  engine::Handle<engine::Text> infoText;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  // The steps of the chain; each is also a named delayed call.
  void startLoginOrSignUp();
  void doSignUp();
  void onApiCallSignUpFinished(bool networkError, const std::string& responseString, std::int32_t storedCallID);
  void doLogin();
  void onApiCallLoginFinished(bool networkError, const std::string& responseString, std::int32_t storedCallID);
  void onAllStoredApiCallsDone();
  void doAppStartApiCall();
  void OnApiCallAppStartFinished(bool error, const std::string& responseString, std::int32_t storedCallID);
  void handleAppStartResponse();
  void startGameScene();
  void showNetworkErrorPopUp(bool isLogin);
  // Called by the network-error pop-up's button.
  void onNetworkErrorButtonClicked(bool isLogin);

  void startLoadingStatusAnimation(float targetPercentage);
  void showLoadingStatus(float percentage);

  float currentStatusPercentageValue() const { return currentStatusPercentageValue_; }
  bool isAnimatingStatus() const { return animateStatus_; }
  float statusLerpTime() const { return statusLerpTime_; }
  engine::Vec2 fullsizeBarStatusImage() const { return fullsizeBarStatusImage_; }

  // The introduction state the main scene may resume from: above 11 becomes
  // 11; 10 or more without a spaceship in use falls back to 9 (first mine
  // above level 9) or 8; 2 to 6 restart at 1 (see repairIntroductionState).
  // A state below 1 is not one the game sets and starts again at 1 too.
  static std::int32_t repairedIntroductionState(std::int32_t state, bool spaceshipInUse, int firstMineLevel);
  // Applies the repair to the stored state; a restart at 1 also empties the
  // stored money and unit stocks, whose production is replayed from the start.
  static void repairIntroductionState();

  // The sign-up's osType and osVersion for a platform and its OS text.
  static std::pair<std::string, std::string> describeOperatingSystem(engine::RuntimePlatform platform,
                                                                     const std::string& operatingSystem);

 private:
  engine::Routine showGameScene();
  SpritePart* statusPart() const;

  ApiRequest* apiRequest_ = nullptr;
  engine::Vec2 fullsizeBarStatusImage_{};
  std::optional<GetAppStartResponseACO> ato_;
  float currentStatusPercentageValue_ = 0.0f;
  bool animateStatus_ = false;
  float statusLerpTime_ = 0.0f;
  float statusStartValue_ = 0.0f;
  float statusEndValue_ = 0.0f;
  bool needsToSendSignUpTutorialCall_ = false;
  // The replay after a login is under way; its done event is awaited.
  bool waitingForStoredCalls_ = false;
  // The network-error pop-up is up for a snapshot that could not be read;
  // its button asks for the snapshot again rather than logging in.
  bool snapshotRetryWaitsForPopUp_ = false;
};

}  // namespace game
