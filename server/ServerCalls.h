// What the call wrappers share: sending through the scene's server client,
// and keeping a stored call when the scene has none, so that an update the
// server must get is not lost (it goes out with the next chain or replay).
// Without a client a callback runs at once with the network-error flag, so
// nobody waits for a reply that cannot come.
#pragma once

#include <string>

#include "server/ApiRequest.h"

namespace game {

class ServerCalls {
 public:
  static void get(const char* caller, const std::string& path, ApiRequest::OnResponse callback);
  static void put(const char* caller, const std::string& path, WireBody body, bool store,
                  ApiRequest::OnResponse callback = nullptr);
  static void post(const char* caller, const std::string& path, WireBody body, bool store,
                   ApiRequest::OnResponse callback = nullptr);

 private:
  static void send(const char* caller, std::int32_t method, const std::string& path, WireBody body, bool store,
                   ApiRequest::OnResponse callback);
};

}  // namespace game
