// Points the game's server client at the server of a run: the base address
// with the version prefix, the real HTTP client with the run's CA file and
// time-outs, traced, installed and stepped once a frame for as long as this
// object lives. Destroy the scene before this object, so that open transfers
// are cancelled by their owners while the client still exists.
#pragma once

#include <string>

#include "e2e/client/ClientOptions.h"
#include "e2e/client/TracingHttpClient.h"

namespace game::e2e {

class ServerConnection {
 public:
  explicit ServerConnection(const ClientOptions& options);
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  engine::HttpClient& client() { return client_; }

 private:
  static std::string baseUrlFor(const ClientOptions& options);
  static engine::HttpOptions httpOptionsFor(const ClientOptions& options);

  std::string baseUrl_;
  TracingHttpClient client_;
  engine::ScopedHttpClient installed_;
};

}  // namespace game::e2e
