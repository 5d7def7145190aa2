/*
 * Sends calls as routines that wait frame by frame, ordered by two shared flags: the re-login flag
 * makes calls other than the login wait, and the stored-call flag lets one queue chain run at a
 * time. A stored call is written to the queue, sent, and judged in handleStoredCallResponse, which
 * takes the next row or plans a repeat. During a replay the chain moves on past unanswered rows;
 * otherwise it stays on the oldest row until that succeeds. An HTTP error, except on login and
 * sign-up, leads to a re-login and a repeat inside the same routine.
 */
#include "server/ApiRequest.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "server/ApiCallQueueStore.h"
#include "server/wire/PostAppLoginRequestACO.h"
#include "server/wire/SuccessResponseACO.h"

namespace game {

namespace {

constexpr const char* kHeaderCallTime = "tarnwick_call_time";
constexpr const char* kHeaderApiKey = "tarnwick_api_key";
constexpr const char* kHeaderSession = "tarnwick_session";
// The stored call's id: the server applies each id once and answers a
// repeat with its first answer. A server that does not know it ignores it.
constexpr const char* kHeaderCallId = "tarnwick_call_id";

std::string& baseUrlStorage() {
  static std::string url = ApiRequest::defaultBaseUrl();
  return url;
}

bool isLoginUrl(const std::string& url) { return url.ends_with("/app/login"); }
bool isSignUpUrl(const std::string& url) { return url.ends_with("/app/signup"); }

const char* methodName(std::int32_t method) {
  switch (method) {
    case ApiRequest::GET: return "GET";
    case ApiRequest::PUT: return "PUT";
    case ApiRequest::POST: return "POST";
    case ApiRequest::DELETE: return "DELETE";
    default: return "?";
  }
}

std::optional<engine::HttpMethod> toHttpMethod(std::int32_t method) {
  switch (method) {
    case ApiRequest::GET: return engine::HttpMethod::Get;
    case ApiRequest::PUT: return engine::HttpMethod::Put;
    case ApiRequest::POST: return engine::HttpMethod::Post;
    case ApiRequest::DELETE: return engine::HttpMethod::Delete;
    default: return std::nullopt;
  }
}

// The method and address of a call, for log lines; never headers or body.
std::string describe(std::int32_t method, const std::string& url) { return std::string(methodName(method)) + " " + url; }

// An open transfer owned by a request routine: when the routine ends early
// (its object was destroyed) the transfer is cancelled, so no completion
// arrives for it.
class PendingTransfer {
 public:
  PendingTransfer(engine::HttpClient* client, engine::HttpClient::RequestId id) : client_(client), id_(id) {}
  ~PendingTransfer() {
    // A client that has been replaced or removed is not touched: the pointer is compared with the
    // installed one before it is used.
    if (client_ && engine::HttpClient::current() == client_) client_->cancel(id_);
  }
  PendingTransfer(const PendingTransfer&) = delete;
  PendingTransfer& operator=(const PendingTransfer&) = delete;
  // Called once the answer is in, so that the destructor cancels nothing.
  void done() { client_ = nullptr; }

 private:
  engine::HttpClient* client_;
  engine::HttpClient::RequestId id_;
};

std::string secondsText(float seconds) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds).ptr;
  return std::string(buffer, end) + " s";
}

}  // namespace

// One failure gives 0.5 s, two 1 s, three 2 s, six 16 s; seven would give 32 and is cut to 30. The
// loop stops once the pause reaches 30, so a large count costs no more steps and cannot overflow.
// Zero gives 0.5 as well.
float ApiRequest::retryPause(int failures) {
  float pause = 0.5f;
  for (int i = 1; i < failures && pause < 30.0f; ++i) pause *= 2.0f;
  return std::min(pause, 30.0f);
}

std::string ApiRequest::defaultBaseUrl() {
  return GlobalConstants::API_URL + "/" + GlobalConstants::API_VERSION;
}
// Paths begin with a slash, so trailing ones are cut: "host/v1/" plus "/app/login" would otherwise
// hold two in a row.
void ApiRequest::setBaseUrl(std::string baseUrl) {
  while (baseUrl.ends_with('/')) baseUrl.pop_back();
  baseUrlStorage() = std::move(baseUrl);
}
const std::string& ApiRequest::getBaseUrl() { return baseUrlStorage(); }

engine::Event<>& ApiRequest::eventOnAllStoredApiCallsDone() {
  static engine::Event<> event;
  return event;
}

std::string ApiRequest::md5(const std::string& text) { return engine::Crypto::md5Hex(text); }

ApiRequest* ApiRequest::findInScene(const char* caller) {
  engine::Scene* scene = engine::SceneManager::instance().currentOrNull();
  engine::GameObject* object = scene ? scene->findWithTag(GlobalConstants::TAG_APIREQUEST) : nullptr;
  ApiRequest* api = object ? object->getComponent<ApiRequest>() : nullptr;
  if (!api) engine::Log::error(std::string(caller) + ": no server client in the scene");
  return api;
}

// invoke() takes these methods by name, so the strings here must match the ones passed to it
// further down.
void ApiRequest::awake() {
  registerMethod("doReloginApiCall", [this] { doReloginApiCall(); });
  registerMethod("makeNextQueuedApiCall", [this] { makeNextQueuedApiCall(); });
  registerMethod("resumeStoredApiCalls", [this] { resumeStoredApiCalls(); });
}

void ApiRequest::doCall(const std::string& path, OnResponse callback) {
  makeRequest(GET, path, nullptr, false, false, std::move(callback));
}
void ApiRequest::doPutCall(const std::string& path, WireBody body, bool storeCall, OnResponse callback) {
  makeRequest(PUT, path, std::move(body), storeCall, false, std::move(callback));
}
void ApiRequest::doPostCall(const std::string& path, WireBody body, bool storeCall, OnResponse callback) {
  makeRequest(POST, path, std::move(body), storeCall, false, std::move(callback));
}
void ApiRequest::storePostCall(const std::string& path, WireBody body) {
  makeRequest(POST, path, std::move(body), true, true, nullptr);
}

void ApiRequest::makeRequest(std::int32_t method, const std::string& path, WireBody body, bool storeCall,
                             bool onlyStore, OnResponse callback) {
  const std::string url = getBaseUrl() + path;
  if (method == PUT || method == POST) {
    if (storeCall) {
      const std::int32_t id = ApiCallQueueStore::storeApiCall(method, url, body.text());
      // Kept in memory under the row id until the row succeeds; rows from an earlier run of the
      // game have no entry.
      if (callback && id >= 1) callbacksForStoredApiCalls_[id] = std::move(callback);
      // With a chain running, the new row only waits in the table: the chain reaches it by itself
      // after the older ones.
      if (onlyStore || storedApiCallRunning_) return;
      storedApiCallRunning_ = true;
      if (id >= 1) {
        // Oldest first: a row kept from earlier goes before the new one.
        makeNextQueuedApiCall();
      } else {
        startStoredRequest(method, url, body.text(), 0, ApiCallQueueStore::newCallID());
      }
      return;
    }
    if (!onlyStore) startRoutine(requestRoutine(Call{method, url, body.text(), 0, std::move(callback)}));
    return;
  }
  startRoutine(requestRoutine(Call{method, url, std::string(), 0, std::move(callback)}));
}

// The call is taken by value, since the routine outlives the function that started it. Each turn
// of the loop is one attempt; the loop ends when handleResponse wants no repeat, or with the
// object.
engine::Routine ApiRequest::requestRoutine(Call call) {
  // The login must pass the wait below while a re-login runs, because it is the very call that
  // ends it; if it waited too, both would wait for good.
  const bool isLogin = isLoginUrl(call.url);
  const auto httpMethod = toHttpMethod(call.method);
  if (!httpMethod) {
    engine::Log::error("server call with unknown method code " + std::to_string(call.method) + " not sent");
    co_return;
  }
  for (;;) {
    while (reloginIsRunning_ && !isLogin) co_await engine::NextFrame{};

    engine::HttpClient* client = engine::HttpClient::current();
    // Shared with the completion handler, so the handler's copy keeps the place it writes to alive
    // on its own.
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    if (!client) {
      engine::Log::error("no HTTP client installed; " + describe(call.method, call.url) + " fails");
      co_await engine::NextFrame{};
      engine::HttpResponse failure;
      failure.networkError = true;
      failure.error = "no HTTP client";
      *answer = std::move(failure);
    } else {
      // Built anew for each send, so a repeat carries the current time, key and session; a stored
      // call's id stays the same in every repeat.
      engine::HttpRequest request;
      request.method = *httpMethod;
      request.url = call.url;
      if (call.method == PUT || call.method == POST) request.body = call.body;
      // The server reads the body as JSON whatever it is labelled; the game
      // labels it with no type of its own.
      request.contentType.clear();
      // One call time per request; the key signs exactly that text.
      const std::string callTime = std::to_string(GlobalConstants::getUTCTime());
      request.headers.emplace_back(kHeaderCallTime, callTime);
      request.headers.emplace_back(kHeaderApiKey, md5(callTime + GlobalConstants::API_KEY_SALT_HASH));
      if (!sessionID_.empty()) request.headers.emplace_back(kHeaderSession, sessionID_);
      if (!call.storedCallKey.empty()) request.headers.emplace_back(kHeaderCallId, call.storedCallKey);
      const auto id = client->send(std::move(request), [answer](const engine::HttpResponse& r) { *answer = r; });
      PendingTransfer transfer(client, id);
      // Polled with plain frame waits: a condition holding the shared state
      // would be destroyed twice by this compiler's coroutine code.
      while (!answer->has_value()) co_await engine::NextFrame{};
      transfer.done();
    }

    if (!handleResponse(call, **answer)) co_return;

    // An HTTP error: log in again, then repeat with a fresh signature. A
    // call that fails that way again waits before it asks for the next
    // re-login, so a server that keeps refusing is not hammered.
    ++call.httpErrors;
    // First error: no wait. Second: retryPause(1), 0.5 s. Third: retryPause(2), 1 s.
    if (call.httpErrors > 1) co_await engine::WaitSecondsRealtime{retryPause(call.httpErrors - 1)};
    // Another call may have started the re-login during the wait; one login is enough for all that
    // wait on the flag.
    if (!reloginIsRunning_) doReloginApiCall();
    while (reloginIsRunning_) co_await engine::NextFrame{};
  }
}

// HTTP errors are looked at before the callback, so a call without one still gets its re-login and
// repeat. A network error is not repeated here: it goes to the callback as error = true, and the
// stored-call chain plans its own repeat.
bool ApiRequest::handleResponse(const Call& call, const engine::HttpResponse& response) {
  if (response.httpError) {
    if (!isLoginUrl(call.url) && !isSignUpUrl(call.url)) {
      engine::Log::warning("server answered " + describe(call.method, call.url) + " with HTTP status " +
                           std::to_string(response.status) + "; logging in again");
      return true;
    }
    // Sign-up and login never start a re-login themselves: the caller sees
    // an unsuccessful reply and retries in its own time.
    engine::Log::warning("server answered " + describe(call.method, call.url) + " with HTTP status " +
                         std::to_string(response.status));
    if (call.callback) {
      SuccessResponseACO refused;
      refused.success = false;
      refused.error = "HTTP status " + std::to_string(response.status);
      call.callback(false, toWireText(refused), call.callID);
    }
    return false;
  }
  if (!call.callback) return false;
  if (response.networkError) {
    engine::Log::warning("server call " + describe(call.method, call.url) + " got no answer: " + response.error);
    call.callback(true, std::string(), call.callID);
    return false;
  }
  const std::string session = response.header(kHeaderSession);
  // Taken over before the callback runs, so calls made from it already carry the new session. A
  // reply without the header leaves the old one.
  if (!session.empty()) sessionID_ = session;
  call.callback(false, response.body, call.callID);
  return false;
}

// Sets the flag before the login is sent. It stays set through failed tries and the pauses between
// them, so other calls are held back until a login succeeds.
void ApiRequest::doReloginApiCall() {
  reloginIsRunning_ = true;
  PostAppLoginRequestACO login;
  const std::int32_t userID = User::getUserID();
  login.UserID = userID > 0 ? static_cast<std::uint32_t>(userID) : 0u;
  login.Loginname = User::getLoginName();
  login.Password = User::getLoginPassword();
  makeRequest(POST, "/app/login", login, false, false,
              [this](bool error, const std::string& response, std::int32_t) {
                onReLoginApiCallFinished(error, response);
              });
}

// An HTTP error status also comes in here with error false, as the unsuccessful reply made in
// handleResponse, and so counts as refused. An unreadable reply does too.
void ApiRequest::onReLoginApiCallFinished(bool error, const std::string& response) {
  if (!error) {
    auto reply = parseWire<SuccessResponseACO>(response);
    if (reply && reply->success) {
      reloginIsRunning_ = false;
      reloginFailures_ = 0;
      return;
    }
  }
  ++reloginFailures_;
  const float pause = retryPause(reloginFailures_);
  engine::Log::warning(std::string("re-login ") + (error ? "got no answer" : "was refused") + "; trying again in " +
                       secondsText(pause));
  invoke("doReloginApiCall", pause);
}

// The cursor goes back to 0 only on entering replay mode; a second trigger during a replay does
// not send earlier rows again.
void ApiRequest::triggerStoredApiCalls() {
  if (!deleteQueuedApiCallDirectlyAfterCalling_) {
    deleteQueuedApiCallDirectlyAfterCalling_ = true;
    replayCursor_ = 0;
  }
  if (storedApiCallRunning_) return;  // the running chain goes on in replay mode
  storedApiCallRunning_ = true;
  makeNextQueuedApiCall();
}

void ApiRequest::resumeStoredApiCalls() {
  if (storedApiCallRunning_ || ApiCallQueueStore::count() == 0) return;
  storedApiCallRunning_ = true;
  makeNextQueuedApiCall();
}

void ApiRequest::startStoredRequest(std::int32_t method, std::string url, std::string body, std::int32_t id,
                                    std::string callKey) {
  startRoutine(requestRoutine(Call{method, std::move(url), std::move(body), id,
                                   [this](bool error, const std::string& response, std::int32_t storedCallID) {
                                     handleStoredCallResponse(error, response, storedCallID);
                                   },
                                   0, std::move(callKey)}));
}

// Sends at most one row and returns; its answer leads back here for the next. Callers set
// storedApiCallRunning_ first, and it is cleared when no row is left to take. In normal mode the
// lowest row is taken each time, so a failing one holds back those behind it; a replay takes the
// first above the cursor.
void ApiRequest::makeNextQueuedApiCall() {
  const bool replay = deleteQueuedApiCallDirectlyAfterCalling_;
  for (;;) {
    auto row = replay ? ApiCallQueueStore::getNextApiCallAfter(replayCursor_) : ApiCallQueueStore::getNextApiCall();
    if (!row) break;
    if (row->httpMethod != PUT && row->httpMethod != POST) {
      engine::Log::error("stored server call " + std::to_string(row->ID) + " has method code " +
                         std::to_string(row->httpMethod) + "; removed");
      // Removed, or the next turn of a normal chain would read the same row again.
      ApiCallQueueStore::removeApiCall(row->ID);
      continue;
    }
    startStoredRequest(row->httpMethod, std::move(row->url), std::move(row->data), row->ID, std::move(row->callID));
    return;
  }
  storedApiCallRunning_ = false;
  if (!replay) return;
  // Both flags are reset before the event, so a handler may store calls or start a chain at once.
  deleteQueuedApiCallDirectlyAfterCalling_ = false;
  replayCursor_ = 0;
  // Rows that got no answer during the replay go out again after a pause,
  // as during play; the start-up does not wait for them.
  if (ApiCallQueueStore::count() > 0) invoke("resumeStoredApiCalls", retryPause(1));
  eventOnAllStoredApiCallsDone().raise();
}

void ApiRequest::handleStoredCallResponse(bool error, const std::string& response, std::int32_t storedCallID) {
  bool success = false;
  if (!error) {
    auto reply = parseWire<SuccessResponseACO>(response);
    success = reply && reply->success;
  }
  auto callBack = [&] {
    auto it = callbacksForStoredApiCalls_.find(storedCallID);
    if (it == callbacksForStoredApiCalls_.end()) return;
    OnResponse callback = std::move(it->second);
    // Taken out of the map before the call: the callback may store a new call and so change the
    // map.
    callbacksForStoredApiCalls_.erase(it);
    if (callback) callback(false, response, storedCallID);
  };

  if (deleteQueuedApiCallDirectlyAfterCalling_) {
    // Moves past the row even without an answer: with row 9 unanswered the cursor becomes 9, the
    // next query asks for ids above 9, and row 9 stays in the table.
    replayCursor_ = std::max(replayCursor_, storedCallID);
    if (!error) {
      // Answered, well or not: the server has seen it, so it is not sent again.
      ApiCallQueueStore::removeApiCall(storedCallID);
      if (!success) engine::Log::warning("stored server call " + std::to_string(storedCallID) + " was refused; dropped");
    } else {
      engine::Log::warning("stored server call " + std::to_string(storedCallID) + " got no answer; kept for later");
    }
    if (success) callBack();
    makeNextQueuedApiCall();
    return;
  }

  if (success) {
    ApiCallQueueStore::removeApiCall(storedCallID);
    storedCallFailures_ = 0;
    callBack();
    makeNextQueuedApiCall();
    return;
  }
  ++storedCallFailures_;
  const float pause = retryPause(storedCallFailures_);
  engine::Log::warning("stored server call " + std::to_string(storedCallID) + (error ? " got no answer" : " was refused") +
                       "; sending again in " + secondsText(pause));
  // A stored row is still in the table, so the repeat reads it again with the same call id.
  // storedApiCallRunning_ stays set during the pause, which keeps a new stored call from starting
  // a second chain.
  invoke("makeNextQueuedApiCall", pause);
}

}  // namespace game
