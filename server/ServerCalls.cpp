#include "server/ServerCalls.h"

#include "server/ApiCallQueueStore.h"

namespace game {

void ServerCalls::get(const char* caller, const std::string& path, ApiRequest::OnResponse callback) {
  if (ApiRequest* api = ApiRequest::findInScene(caller)) api->doCall(path, std::move(callback));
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
  if (store) ApiCallQueueStore::storeApiCall(method, ApiRequest::getBaseUrl() + path, body.text());
}

}  // namespace game
