/*
 * Takes one install through its start-up against the server: sign-up if it has no user yet, login,
 * replay of the stored calls, the app-start snapshot and finally the stored calls the options ask
 * for. The finish handler of each step starts the next one. A failed sign-up, login or app start
 * is scheduled again after a short pause, with no limit on the number of tries. Each step is
 * reported as a line, and finished() tells when the run may end.
 */
#include "e2e/client/StartUpDriver.h"

#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "e2e/client/ClientReport.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Time.h"
#include "server/ApiCallQueueStore.h"
#include "server/ApiRequest.h"
#include "server/AppGeneralApiCalls.h"
#include "server/wire/PostAppLoginRequestACO.h"
#include "server/wire/PostAppSignUpRequestACO.h"
#include "server/wire/PostAppSignUpResponseACO.h"
#include "server/wire/PutUserDiamondsRequestACO.h"
#include "server/wire/PutUserSetTutorialRequestACO.h"
#include "server/wire/PutUserUnitUpgradedRequestACO.h"
#include "server/wire/SuccessResponseACO.h"

namespace game::e2e {
namespace {

constexpr float kRetrySeconds = 0.5f;

std::string queueCount() { return std::to_string(ApiCallQueueStore::count()); }

}  // namespace

// The names are the ones invoke() is given for the delayed retries, so both spellings must agree.
// Subscribing here, ahead of start(), means the end of a replay cannot be missed.
void StartUpDriver::awake() {
  registerMethod("startLoginOrSignUp", [this] { startLoginOrSignUp(); });
  registerMethod("doSignUp", [this] { doSignUp(); });
  registerMethod("doLogin", [this] { doLogin(); });
  registerMethod("doAppStartApiCall", [this] { doAppStartApiCall(); });
  subscribe(ApiRequest::eventOnAllStoredApiCallsDone(), [this] { onAllStoredApiCallsDone(); });
}

// Without an ApiRequest in the scene no step runs, and finished() then stays false.
void StartUpDriver::start() {
  api_ = ApiRequest::findInScene("StartUpDriver");
  ClientReport::line("start", {{"user", std::to_string(User::getUserID())}, {"queue", queueCount()}});
  if (!api_) return;
  startLoginOrSignUp();
}

void StartUpDriver::startLoginOrSignUp() {
  if (User::getUserID() <= 0) {
    doSignUp();
  } else {
    doLogin();
  }
}

// Each attempt, a retry included, stores a fresh name and password. The login reads them back from
// User, so it uses those of the attempt that succeeded.
void StartUpDriver::doSignUp() {
  User::generateAndStoreLoginName();
  User::generateAndStoreLoginPassword();
  PostAppSignUpRequestACO request;
  request.Loginname = User::getLoginName();
  request.Password = User::getLoginPassword();
  request.Language = "English";
  request.osType = "";
  request.osVersion = "headless";
  api_->doPostCall("/app/signup", request, false,
                   whileAlive([this](bool networkError, const std::string& response, std::int32_t) {
                     onSignUpFinished(networkError, response);
                   }));
}

void StartUpDriver::onSignUpFinished(bool networkError, const std::string& response) {
  if (networkError) {
    ClientReport::line("signup", {{"outcome", "network-error"}});
    invoke("doSignUp", kRetrySeconds);
    return;
  }
  auto reply = parseWire<PostAppSignUpResponseACO>(response);
  // A user id of 0 counts as a refusal even when success is set, because startLoginOrSignUp takes
  // ids up to 0 as "no user yet".
  if (!reply || !reply->success || !reply->data || reply->data->userID == 0) {
    ClientReport::line("signup", {{"outcome", "refused"}});
    invoke("doSignUp", kRetrySeconds);
    return;
  }
  User::setUser(static_cast<std::int32_t>(reply->data->userID));
  // Set before doLogin, since onLoginFinished reads it.
  needsToSendSignUpTutorialCall_ = true;
  ClientReport::line("signup", {{"outcome", "ok"}, {"user", std::to_string(User::getUserID())}});
  doLogin();
}

void StartUpDriver::doLogin() {
  PostAppLoginRequestACO request;
  request.UserID = static_cast<std::uint32_t>(User::getUserID());
  request.Loginname = User::getLoginName();
  request.Password = User::getLoginPassword();
  api_->doPostCall("/app/login", request, false,
                   whileAlive([this](bool networkError, const std::string& response, std::int32_t) {
                     onLoginFinished(networkError, response);
                   }));
}

// Both failures repeat only the login, so the user id from the sign-up is kept.
void StartUpDriver::onLoginFinished(bool networkError, const std::string& response) {
  if (networkError) {
    ClientReport::line("login", {{"outcome", "network-error"}});
    invoke("doLogin", kRetrySeconds);
    return;
  }
  auto reply = parseWire<SuccessResponseACO>(response);
  if (!reply || !reply->success) {
    ClientReport::line("login", {{"outcome", "refused"}});
    invoke("doLogin", kRetrySeconds);
    return;
  }
  ClientReport::line("login", {{"outcome", "ok"}, {"user", std::to_string(User::getUserID())}});
  // Only a login that follows a sign-up in this run sends the tutorial state. Clearing the flag
  // first keeps a later login from sending it again.
  if (needsToSendSignUpTutorialCall_) {
    needsToSendSignUpTutorialCall_ = false;
    PutUserSetTutorialRequestACO tutorial;
    tutorial.tutorial = 1;
    api_->doPutCall("/user/tutorial", tutorial, false);
  }
  ClientReport::line("replay", {{"queue", queueCount()}});
  // Must be set before the trigger: should the done event arrive inside that call, for example
  // with nothing queued, it would otherwise be dropped and the start-up would stop here.
  waitingForReplay_ = true;
  api_->triggerStoredApiCalls();
}

// The event can also follow the calls made by makeStoredCalls. Without the flag it would start
// another app start, which would store the same calls again.
void StartUpDriver::onAllStoredApiCallsDone() {
  if (!waitingForReplay_) return;
  waitingForReplay_ = false;
  ClientReport::line("replay-done", {{"queue", queueCount()}});
  doAppStartApiCall();
}

void StartUpDriver::doAppStartApiCall() {
  api_->doCall("/app/start", whileAlive([this](bool error, const std::string& response, std::int32_t id) {
                 onAppStartFinished(error, response, id);
               }));
}

void StartUpDriver::onAppStartFinished(bool error, const std::string& response, std::int32_t storedCallID) {
  auto snapshot = AppGeneralApiCalls::handleAppStartResponse(error, response, storedCallID);
  if (!snapshot) {
    ClientReport::line("snapshot", {{"outcome", error ? "network-error" : "refused"}});
    invoke("doAppStartApiCall", kRetrySeconds);
    return;
  }
  // What the stores hold now, next to what the reply carried, so a test can
  // see the snapshot arrived in the stores and not only on the wire.
  const GetAppStartDataACO& data = *snapshot->data;
  // The fields come from two sources: those starting with "sent" count what the reply carried,
  // their partners what the stores hold. A list missing from the reply counts as 0, a missing mine
  // as "none".
  const UnitModel* mine1 = UnitStore::getMine(1);
  ClientReport::line(
      "snapshot",
      {{"outcome", "ok"},
       {"user", std::to_string(data.user->id)},
       {"templates", std::to_string(SpaceshipStore::getAllTemplates().size())},
       {"sentTemplates", std::to_string(data.spaceshipTemplates ? data.spaceshipTemplates->size() : 0)},
       {"spaceships", std::to_string(SpaceshipStore::getSpaceshipCount())},
       {"sentSpaceships", std::to_string(data.spaceships ? data.spaceships->size() : 0)},
       {"mines", std::to_string(UnitStore::getAllMines().size())},
       {"generators", std::to_string(UnitStore::getAllElixirGenerators().size())},
       {"collector", UnitStore::getMaterialCollectorModel() ? "1" : "0"},
       {"boss", UnitStore::getBoss() ? "1" : "0"},
       {"mine1", mine1 ? std::to_string(mine1->Level) : "none"},
       {"sentMine1", data.unitLevel ? std::to_string(data.unitLevel->m1) : "none"},
       {"campaign", std::to_string(data.user->campaignLevel)},
       {"diamonds", std::to_string(data.user->diamonds)}});
  makeStoredCalls();
}

// The third argument, true, is what sends these calls through the stored queue, unlike the
// sign-up, login and tutorial calls. With --store-upgrades 3 and a diamond balance, four "stored"
// lines are written. The callback keeps only the path pointer, which is enough because string
// literals live as long as the program.
void StartUpDriver::makeStoredCalls() {
  auto delivered = [this](const char* path) {
    return whileAlive([path](bool, const std::string&, std::int32_t id) {
      ClientReport::line("delivered", {{"id", std::to_string(id)}, {"path", path}});
    });
  };
  // All in one frame: the queue must send them one after the other.
  for (int i = 0; i < options_.storeUpgrades; ++i) {
    PutUserUnitUpgradedRequestACO upgrade;
    upgrade.unitType = 0;  // mine
    upgrade.entryID = 1;
    upgrade.count = 1;
    api_->doPutCall("/user/unitlevel", upgrade, true, delivered("/user/unitlevel"));
    ClientReport::line("stored", {{"path", "/user/unitlevel"}, {"queue", queueCount()}});
  }
  if (options_.storeDiamonds) {
    PutUserDiamondsRequestACO diamonds;
    diamonds.diamonds = *options_.storeDiamonds;
    api_->doPutCall("/user/diamonds", diamonds, true, delivered("/user/diamonds"));
    ClientReport::line("stored", {{"path", "/user/diamonds"}, {"queue", queueCount()}});
  }
  // Set last, and also when the options asked for no calls: before this point an empty queue only
  // means that nothing has been stored yet. The time taken next is where the seconds ending starts
  // counting.
  storedCallsMade_ = true;
  storedCallsMadeAt_ = engine::Time::realtimeSinceStartup();
}

// An empty queue alone is not enough. The tutorial call is never stored, so only the pending count
// of the HTTP client reveals it, and a stored call or a new login may still be running. With no
// client installed, nothing counts as pending.
bool StartUpDriver::idle() const {
  const engine::HttpClient* http = engine::HttpClient::current();
  return api_ && ApiCallQueueStore::count() == 0 && !api_->isStoredApiCallRunning() && !api_->isReloginRunning() &&
         (!http || http->pending() == 0);
}

// No ending applies before the stored calls are made. With seconds:2.5 the run is over 2.5 seconds
// after that moment, even if calls are still queued.
bool StartUpDriver::finished() const {
  if (!storedCallsMade_) return false;
  switch (options_.ending) {
    case ClientOptions::Ending::Delivered: return idle();
    case ClientOptions::Ending::Hang: return false;
    case ClientOptions::Ending::Seconds:
      return engine::Time::realtimeSinceStartup() - storedCallsMadeAt_ >= options_.runSeconds;
  }
  return false;
}

}  // namespace game::e2e
