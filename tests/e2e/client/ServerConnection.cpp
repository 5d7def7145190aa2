/*
 * Derives the versioned base address and the HTTP settings from the options, and gives both the
 * traced client and ApiRequest the same address.
 */
#include "e2e/client/ServerConnection.h"

#include <memory>

#include "data/GlobalConstants.h"
#include "engine/platform/CurlHttpClient.h"
#include "server/ApiRequest.h"

namespace game::e2e {

std::string ServerConnection::baseUrlFor(const ClientOptions& options) {
  std::string server = options.serverUrl;
  while (server.ends_with('/')) server.pop_back();
  return server + "/" + GlobalConstants::API_VERSION;
}

engine::HttpOptions ServerConnection::httpOptionsFor(const ClientOptions& options) {
  engine::HttpOptions http;
  http.caFile = options.caFile;
  http.connectTimeoutSeconds = options.connectTimeoutSeconds;
  http.totalTimeoutSeconds = options.totalTimeoutSeconds;
  return http;
}

// Members are built in declaration order: client_ reads baseUrl_, and installed_ needs client_.
// Destruction runs in reverse.
ServerConnection::ServerConnection(const ClientOptions& options)
    : baseUrl_(baseUrlFor(options)),
      client_(std::make_unique<engine::CurlHttpClient>(httpOptionsFor(options)), baseUrl_),
      installed_(client_) {
  ApiRequest::setBaseUrl(baseUrl_);
}

}  // namespace game::e2e
