/*
 * Carries the start-up from one asynchronous step to the next: a step sends its request, and the
 * reply handler either starts the following step or schedules a repeat by name. The names are
 * registered in awake(), before start() schedules the first one. The progress bar is also a gate,
 * since the replay and snapshot handlers wait for its current move to end before they go on. Flags
 * record what a later step still owes: the tutorial call of a new account, the awaited replay, and
 * a snapshot retry that hangs on the pop-up.
 */
#include "shell/LoadingController.h"

#include <cmath>
#include <string_view>

#include "data/Analytics.h"
#include "data/DatabaseVersioning.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ApiRequest.h"
#include "server/AppGeneralApiCalls.h"
#include "server/wire/PostAppLoginRequestACO.h"
#include "server/wire/PostAppSignUpRequestACO.h"
#include "server/wire/PostAppSignUpResponseACO.h"
#include "server/wire/PutUserSetTutorialRequestACO.h"
#include "server/wire/SuccessResponseACO.h"
#include "shell/PopUpController.h"
#include "shell/PopUpLoadingNetworkError.h"
#include "shell/SceneParameters.h"
#include "data/TextFormat.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

constexpr const char* kCaller = "LoadingController";

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The text after the first `marker`, or the whole text when there is none.
std::string_view after(std::string_view text, std::string_view marker) {
  const auto at = text.find(marker);
  return at == std::string_view::npos ? text : text.substr(at + marker.size());
}

}  // namespace

// Cuts the version out of the platform's own text. "Android OS 13 / API-33" loses everything up to
// "OS ", then everything from the next blank, and leaves "13"; "Mac OS X 10.15.7" leaves
// "10.15.7". Without the marker the search keeps the whole text, and an unlisted platform returns
// an empty type with the text unchanged.
std::pair<std::string, std::string> LoadingController::describeOperatingSystem(engine::RuntimePlatform platform,
                                                                               const std::string& operatingSystem) {
  switch (platform) {
    case engine::RuntimePlatform::Android: {
      std::string_view rest = after(operatingSystem, "OS ");
      const auto blank = rest.find(' ');
      if (blank != std::string_view::npos) rest = rest.substr(0, blank);
      return {"Android", trim(rest)};
    }
    case engine::RuntimePlatform::IPhone: return {"iOS", trim(after(operatingSystem, "iOS "))};
    case engine::RuntimePlatform::MacDevelopment: return {"Mac OS", trim(after(operatingSystem, "Mac OS X "))};
    default: return {"", operatingSystem};
  }
}

// The cap at 11 comes first, then the spaceship check, then the restart range. Without a
// spaceship, 14 becomes 11 and then 9 when the first mine is at level 12, or 8 when it is at level
// 9. A stored 4 becomes 1, while 7 passes through unchanged because it lies outside each range.
std::int32_t LoadingController::repairedIntroductionState(std::int32_t state, bool spaceshipInUse,
                                                          int firstMineLevel) {
  if (state < GameConstants::INTROSTATE__1__START) return GameConstants::INTROSTATE__1__START;
  if (state > GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE)
    state = GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE;
  if (state >= GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST && !spaceshipInUse)
    state = firstMineLevel > 9 ? GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10
                               : GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5;
  if (state >= GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO &&
      state <= GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY)
    state = GameConstants::INTROSTATE__1__START;
  return state;
}

void LoadingController::repairIntroductionState() {
  const std::int32_t stored = User::getIntroductionState();
  const UnitModel* firstMine = UnitStore::getMine(1);
  // A missing first mine counts as level 0, which selects the lower fallback, 8.
  const std::int32_t repaired =
      repairedIntroductionState(stored, !SpaceshipStore::getAllUsedSpaceships().empty(), firstMine ? firstMine->Level : 0);
  if (repaired == stored) return;
  engine::Log::info("introduction state " + std::to_string(stored) + " resumes as " + std::to_string(repaired));
  User::setIntroductionState(repaired);
  // Tests the stored state, not the repaired one: a state below 1 also ends up at 1, but that case
  // keeps its money and stocks.
  if (stored >= GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO &&
      stored <= GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY) {
    User::setMoney(CurrencyModel());
    UnitStorageStateStore::removeAllStates();
  }
}

void LoadingController::awake() {
  registerMethod("startLoginOrSignUp", [this] { startLoginOrSignUp(); });
  registerMethod("doSignUp", [this] { doSignUp(); });
  registerMethod("doLogin", [this] { doLogin(); });
  registerMethod("onAllStoredApiCallsDone", [this] { onAllStoredApiCallsDone(); });
  registerMethod("doAppStartApiCall", [this] { doAppStartApiCall(); });
  registerMethod("handleAppStartResponse", [this] { handleAppStartResponse(); });
  registerMethod("startGameScene", [this] { startGameScene(); });

  // Runs in awake() so that the schema is current before start() and the later steps read the
  // stored user.
  DatabaseVersioning::doVersioning();
  // The event can also come from a replay this chain did not ask for; without the flag it would
  // request the snapshot before a login.
  subscribe(ApiRequest::eventOnAllStoredApiCallsDone(), [this] {
    if (waitingForStoredCalls_) onAllStoredApiCallsDone();
  });
}

void LoadingController::start() {
  // A screen wider than 16:9: the background grows uniformly to its width.
  if (engine::GameObject* bg = background.get()) {
    if (auto* rect = bg->getComponent<engine::RectTransform>();
        rect && GlobalConstants::BASE_HEIGHT > GlobalConstants::getScreenHeightInRatio()) {
      const engine::Vec2 size = rect->sizeDelta();
      const float width = GlobalConstants::getScreenWidthInRatio();
      // Both sides grow by the same factor: a 1920 x 1080 background on a width of 2400 is scaled
      // by 1.25 to 2400 x 1350. The test keeps an empty size from being divided by.
      if (size.x > 0.0f) rect->setSizeDelta(size * (width / size.x));
    }
  }

  if (User::getUserID() == 0) Analytics::track(Analytics::EVENT_INTRO_0_AppLoad);
  if (engine::Text* info = infoText.get()) {
    const int n = engine::Random::cosmetic().range(1, 4);
    info->setText(Translations::Instance().translate("loading_info_text_" + std::to_string(n)));
  }
  apiRequest_ = ApiRequest::findInScene(kCaller);
  if (engine::GameObject* fill = status.get()) {
    if (auto* rect = fill->getComponent<engine::RectTransform>()) fullsizeBarStatusImage_ = rect->size();
  }
  // The measured height is kept, but the full width of the bar is the screen's, so that 100%
  // reaches the right edge.
  fullsizeBarStatusImage_.x = GlobalConstants::getScreenWidthInRatio();
  showLoadingStatus(0.0f);
  startLoadingStatusAnimation(0.21f);
  // 0.6 s leaves time for the bar's 0.4 s move to 21% to finish before the first request.
  invoke("startLoginOrSignUp", 0.6f);
}

void LoadingController::update(float deltaTime) {
  if (!animateStatus_) return;
  statusLerpTime_ += deltaTime / STATUS_DURATION;
  // The last frame usually carries the lerp time past 1; the cap makes the bar stop exactly on its
  // target.
  showLoadingStatus(statusStartValue_ + (statusEndValue_ - statusStartValue_) * std::fmin(statusLerpTime_, 1.0f));
  if (statusLerpTime_ > 1.0f) {
    animateStatus_ = false;
    statusLerpTime_ = 0.0f;
  }
}

SpritePart* LoadingController::statusPart() const {
  engine::GameObject* fill = status.get();
  return fill ? fill->getComponent<SpritePart>() : nullptr;
}

// Draws the bar and remembers the value as the start of the next animation. Rounding down makes
// 0.999 read 99%, so 100% does not appear before the scene has loaded.
void LoadingController::showLoadingStatus(float percentage) {
  if (SpritePart* part = statusPart())
    part->showPart({0.0f, 0.0f, fullsizeBarStatusImage_.x * percentage, fullsizeBarStatusImage_.y}, true);
  if (engine::Text* text = statusText.get())
    text->setText(TextFormat::format("{0}%", engine::saturatingCast<int>(std::floor(percentage * 100.0f))));
  currentStatusPercentageValue_ = percentage;
}

void LoadingController::startLoadingStatusAnimation(float targetPercentage) {
  animateStatus_ = true;
  statusLerpTime_ = 0.0f;
  // Starts from what is on screen, not from the previous target. A move toward 0.42 that is
  // interrupted at 0.30 continues from 0.30 without a jump.
  statusStartValue_ = currentStatusPercentageValue_;
  statusEndValue_ = targetPercentage;
}

void LoadingController::startLoginOrSignUp() {
  if (User::getUserID() <= 0) {
    doSignUp();
  } else {
    doLogin();
  }
}

void LoadingController::doSignUp() {
  if (!apiRequest_) return;
  // New credentials are generated on each attempt, including the retry after a network error. They
  // are stored first and read back for the request, so doLogin() later sends the same pair.
  if (!User::generateAndStoreLoginName() || !User::generateAndStoreLoginPassword()) {
    engine::Log::warning("sign-up put off: no credentials could be generated");
    invoke("doSignUp", RETRY_SECONDS);
    return;
  }
  const auto [osType, osVersion] =
      describeOperatingSystem(engine::Application::platform(), engine::Application::operatingSystem());
  PostAppSignUpRequestACO body;
  body.Loginname = User::getLoginName();
  body.Password = User::getLoginPassword();
  body.Language = engine::Application::systemLanguage();
  body.osType = osType;
  body.osVersion = osVersion;
  apiRequest_->doPostCall("/app/signup", body, false,
                          whileAlive([this](bool error, const std::string& response, std::int32_t id) {
                            onApiCallSignUpFinished(error, response, id);
                          }));
}

void LoadingController::onApiCallSignUpFinished(bool networkError, const std::string& responseString,
                                                std::int32_t) {
  if (networkError) {
    showNetworkErrorPopUp(false);
    return;
  }
  auto reply = parseWire<PostAppSignUpResponseACO>(responseString);
  // A reply that claims success but carries no data or the user id 0 counts as a refusal, since 0
  // stands for having no account.
  if (reply && reply->success && reply->data && reply->data->userID != 0) {
    // A plain cast would turn an id above 2147483647 negative, and startLoginOrSignUp() takes a
    // negative id for a missing account.
    const auto userID = engine::saturatingCast<std::int32_t>(reply->data->userID);
    User::setUser(userID);
    needsToSendSignUpTutorialCall_ = true;
    doLogin();
    return;
  }
  engine::Log::warning("sign-up was not accepted; trying again with new credentials");
  invoke("doSignUp", RETRY_SECONDS);
}

void LoadingController::doLogin() {
  if (!apiRequest_) return;
  startLoadingStatusAnimation(0.42f);
  PostAppLoginRequestACO body;
  const std::int32_t userID = User::getUserID();
  // A negative id would wrap to a huge unsigned number, so it is sent as 0.
  body.UserID = userID > 0 ? static_cast<std::uint32_t>(userID) : 0u;
  body.Loginname = User::getLoginName();
  body.Password = User::getLoginPassword();
  apiRequest_->doPostCall("/app/login", body, false,
                          whileAlive([this](bool error, const std::string& response, std::int32_t id) {
                            onApiCallLoginFinished(error, response, id);
                          }));
}

void LoadingController::onApiCallLoginFinished(bool networkError, const std::string& responseString, std::int32_t) {
  if (networkError) {
    showNetworkErrorPopUp(true);
    return;
  }
  auto reply = parseWire<SuccessResponseACO>(responseString);
  if (!reply || !reply->success) {
    engine::Log::warning("login was not accepted; trying again");
    invoke("doLogin", RETRY_SECONDS);
    return;
  }
  if (needsToSendSignUpTutorialCall_) {
    // Cleared before the call, so a second accepted login does not report the sign-up again.
    needsToSendSignUpTutorialCall_ = false;
    Analytics::track(Analytics::EVENT_INTRO_1_SignUp);
    PutUserSetTutorialRequestACO tutorial;
    tutorial.tutorial = 1;
    apiRequest_->doPutCall("/user/tutorial", tutorial, false);
  }
  // Must be set before the trigger: if the done event came during the call itself, the
  // subscription in awake() would otherwise ignore it.
  waitingForStoredCalls_ = true;
  apiRequest_->triggerStoredApiCalls();
}

void LoadingController::onAllStoredApiCallsDone() {
  // Looks again every 0.1 s until the bar has stopped. The waiting flag stays set meanwhile, so
  // the first call that gets past this point clears it and any further one returns without a
  // second snapshot request.
  if (animateStatus_) {
    invoke("onAllStoredApiCallsDone", 0.1f);
    return;
  }
  if (!waitingForStoredCalls_) return;
  waitingForStoredCalls_ = false;
  startLoadingStatusAnimation(0.56f);
  doAppStartApiCall();
}

void LoadingController::doAppStartApiCall() {
  if (!apiRequest_) return;
  apiRequest_->doCall("/app/start", whileAlive([this](bool error, const std::string& response, std::int32_t id) {
                        OnApiCallAppStartFinished(error, response, id);
                      }));
}

// Ends in one of three ways: an unreadable snapshot waits for the player, any other failure
// repeats the request after 0.5 s, and a good one is kept in ato_ until the bar is at rest.
void LoadingController::OnApiCallAppStartFinished(bool error, const std::string& responseString,
                                                  std::int32_t storedCallID) {
  AppGeneralApiCalls::Failure why = AppGeneralApiCalls::Failure::None;
  ato_ = AppGeneralApiCalls::handleAppStartResponse(error, responseString, storedCallID, &why);
  if (!ato_) {
    if (why == AppGeneralApiCalls::Failure::Unreadable) {
      // Asked again at once it would most likely read the same; the player
      // sees that something is wrong and asks for the next try.
      snapshotRetryWaitsForPopUp_ = true;
      showNetworkErrorPopUp(true);
      return;
    }
    invoke("doAppStartApiCall", RETRY_SECONDS);
    return;
  }
  if (animateStatus_) {
    // Waits for the rest of the move plus a margin, because the animation ends on the first frame
    // past 1. At a lerp time of 0.25 that is 0.75 * 0.4 + 0.2 = 0.5 s.
    invoke("handleAppStartResponse", (1.0f - statusLerpTime_) * STATUS_DURATION + 0.2f);
    return;
  }
  handleAppStartResponse();
}

void LoadingController::handleAppStartResponse() {
  startLoadingStatusAnimation(0.62f);
  // Has to happen before the main scene is loaded, since SceneParameters is what carries the
  // snapshot and the session across the scene change.
  SceneParameters::setMainAppStartResponse(ato_);
  SceneParameters::setMainSessionID(apiRequest_ ? apiRequest_->getSessionID() : std::string());
  invoke("startGameScene", 0.6f);
}

void LoadingController::startGameScene() {
  startLoadingStatusAnimation(0.78f);
  // The stored state must be repaired before loading begins, or the main scene could start from
  // one it cannot resume.
  repairIntroductionState();
  startRoutine(showGameScene());
}

engine::Routine LoadingController::showGameScene() {
  auto load = engine::SceneManager::instance().loadSceneAsync(GlobalConstants::SCENE_BUILD_INDEX_MAIN);
  for (;;) {
    if (load->isDone()) {
      showLoadingStatus(1.0f);
      co_return;
    }
    // Maps the loading progress onto the last 22% of the bar: half loaded shows 0.78 + 0.11 =
    // 0.89.
    showLoadingStatus(0.78f + 0.22f * load->progress());
    co_await engine::NextFrame{};
  }
}

void LoadingController::showNetworkErrorPopUp(bool isLogin) {
  engine::GameObject* host = scene().findWithTag(GlobalConstants::TAG_POPUP);
  auto* popUps = host ? host->getComponent<PopUpController>() : nullptr;
  if (!popUps) {
    // Without a pop-up host nobody could press the retry button.
    engine::Log::error("no pop-up host in the loading scene; retrying without asking");
    onNetworkErrorButtonClicked(isLogin);
    return;
  }
  engine::GameObject* content = popUps->showPopUp(GlobalConstants::POPUP_TYPE_LOADINGNETWORKERROR);
  auto* popUp = content ? content->getComponent<PopUpLoadingNetworkError>() : nullptr;
  if (!popUp) {
    engine::Log::error("network-error pop-up could not be shown; retrying without asking");
    onNetworkErrorButtonClicked(isLogin);
    return;
  }
  popUp->loadingController = handle<LoadingController>();
  // Tells the button which step to repeat, unless a snapshot retry is pending.
  popUp->isLogin = isLogin;
}

void LoadingController::onNetworkErrorButtonClicked(bool isLogin) {
  // A failed snapshot opens the pop-up with isLogin true, so this flag has to be tested first; the
  // login has already succeeded and is not repeated. Clearing it lets a later network error use
  // isLogin again.
  if (snapshotRetryWaitsForPopUp_) {
    snapshotRetryWaitsForPopUp_ = false;
    invoke("doAppStartApiCall", RETRY_SECONDS);
    return;
  }
  invoke(isLogin ? "doLogin" : "doSignUp", RETRY_SECONDS);
}

}  // namespace game
