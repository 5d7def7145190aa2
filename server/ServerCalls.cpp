/*
 * Looks up the scene's client for each call and either hands the request over or ends it on the
 * spot. PUT and POST share one path, which can queue a call for later; GET has its own and never
 * queues.
 */
#include "server/ServerCalls.h"

#include "server/ApiCallQueueStore.h"

namespace game {

namespace {

// A caller waiting on a reply hears of the missing client the way it hears
// of any call that got no answer.
void answerWithNetworkError(const ApiRequest::OnResponse& callback) {
  // put and post default to a null callback, so it is tested before the call.
  if (callback) callback(true, std::string(), 0);
}

}  // namespace

void ServerCalls::get(const char* caller, const std::string& path, ApiRequest::OnResponse callback) {
  if (ApiRequest* api = ApiRequest::findInScene(caller)) {
    api->doCall(path, std::move(callback));
    return;
  }
  // The callback is still whole here, because it is moved only in the branch that returns.
  answerWithNetworkError(callback);
}

void ServerCalls::put(const char* caller, const std::string& path, WireBody body, bool store,
                      ApiRequest::OnResponse callback) {
  send(caller, ApiRequest::PUT, path, std::move(body), store, std::move(callback));
}

void ServerCalls::post(const char* caller, const std::string& path, WireBody body, bool store,
                       ApiRequest::OnResponse callback) {
  send(caller, ApiRequest::POST, path, std::move(body), store, std::move(callback));
}

void ServerCalls::send(const char* caller, std::int32_t method, const std::string& path, WireBody body, bool store,
                       ApiRequest::OnResponse callback) {
  if (ApiRequest* api = ApiRequest::findInScene(caller)) {
    api->makeRequest(method, path, std::move(body), store, false, std::move(callback));
    return;
  }
  // The queued entry carries the full address, base URL included, whereas the client is given the
  // bare path.
  if (store) ApiCallQueueStore::storeApiCall(method, ApiRequest::getBaseUrl() + path, body.text());
  answerWithNetworkError(callback);
}

}  // namespace game
