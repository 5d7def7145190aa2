// The game's client of its own game server. Every server call goes through
// one of these: it builds the URL, signs the request with the call time and
// the api key, carries the session id from reply to request, logs in again
// by itself when the server answers with an HTTP error and then repeats the
// request, and sends calls that must not be lost through the stored-call
// queue, one at a time, oldest first.
//
// One scene object per scene carries it, tagged "ApiRequest"; callers find
// it by that tag. Its requests run as routines of that object and end with
// it. Nothing here logs a session id, a credential, the api key or a body.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "server/WireBody.h"

namespace game {

class ApiRequest : public engine::Behaviour {
 public:
  // HTTP method codes, also kept in the queue table.
  static constexpr std::int32_t GET = 0;
  static constexpr std::int32_t PUT = 1;
  static constexpr std::int32_t POST = 2;
  static constexpr std::int32_t DELETE = 3;

  // (network error, reply text, stored call id). error is true only when no
  // reply came at all; the text is then empty. storedCallID is the queue row
  // of a stored call, else 0.
  using OnResponse = std::function<void(bool error, const std::string& response, std::int32_t storedCallID)>;

  // The pause after the n-th failure in a row (n >= 1): 0.5 s, doubling, at
  // most 30 s. Used for re-logins, repeated HTTP errors and stored calls.
  static float retryPause(int failures);

  // The client of the current scene (the object tagged "ApiRequest"), or
  // nullptr with a log line naming the caller.
  static ApiRequest* findInScene(const char* caller);

  void awake() override;

  void doCall(const std::string& path, OnResponse callback);
  void doPutCall(const std::string& path, WireBody body, bool storeCall, OnResponse callback = nullptr);
  void doPostCall(const std::string& path, WireBody body, bool storeCall, OnResponse callback = nullptr);
  // Puts a POST into the queue without sending it now.
  void storePostCall(const std::string& path, WireBody body);
  // The common body of the calls above. No caller passes query parameters,
  // so the URL is always the base address and the path.
  void makeRequest(std::int32_t method, const std::string& path, WireBody body, bool storeCall, bool onlyStore,
                   OnResponse callback);

  const std::string& getSessionID() const { return sessionID_; }
  void setSessionID(std::string sessionID) { sessionID_ = std::move(sessionID); }

  // The start-up replay of the queue, once after a successful login: every
  // row is sent once, oldest first, one after the other. A row the server
  // answered is deleted; a row that got no answer stays for later. Raises
  // eventOnAllStoredApiCallsDone at the end.
  void triggerStoredApiCalls();
  // Sends whatever waits in the queue, unless a chain already runs; for the
  // main scene, whose client did not run the replay.
  void resumeStoredApiCalls();
  static engine::Event<>& eventOnAllStoredApiCallsDone();

  bool isReloginRunning() const { return reloginIsRunning_; }
  bool isStoredApiCallRunning() const { return storedApiCallRunning_; }
  bool isReplaying() const { return deleteQueuedApiCallDirectlyAfterCalling_; }

  // 32 lowercase hexadecimal digits of the MD5 of the text's bytes.
  static std::string md5(const std::string& text);

  // The server's base address with the version prefix, such as
  // "https://localhost:3000/v1". Set at start-up for local play; applies to
  // every later call (stored rows keep the address they were made with).
  static void setBaseUrl(std::string baseUrl);
  static const std::string& getBaseUrl();
  static std::string defaultBaseUrl();

 private:
  struct Call {
    std::int32_t method = GET;
    std::string url;
    std::string body;
    std::int32_t callID = 0;
    OnResponse callback;
    int httpErrors = 0;  // HTTP errors this call has had so far
    std::string storedCallKey = {};  // a stored call's id for the server; empty for the others
  };

  engine::Routine requestRoutine(Call call);
  // Whether the reply asks for a re-login.
  bool handleResponse(const Call& call, const engine::HttpResponse& response);
  void doReloginApiCall();
  void onReLoginApiCallFinished(bool error, const std::string& response);
  void makeNextQueuedApiCall();
  void handleStoredCallResponse(bool error, const std::string& response, std::int32_t storedCallID);
  void startStoredRequest(std::int32_t method, std::string url, std::string body, std::int32_t id,
                          std::string callKey);

  std::string sessionID_;
  bool reloginIsRunning_ = false;
  int reloginFailures_ = 0;
  bool storedApiCallRunning_ = false;
  int storedCallFailures_ = 0;
  bool deleteQueuedApiCallDirectlyAfterCalling_ = false;  // replay mode
  std::int32_t replayCursor_ = 0;                         // last row the replay sent
  bool replayLeftRows_ = false;
  std::map<std::int32_t, OnResponse> callbacksForStoredApiCalls_;
};

}  // namespace game
