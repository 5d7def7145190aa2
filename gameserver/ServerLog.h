// The server's log: engine::Log behind a lock, because requests are handled on
// several threads. Never pass it a password, token, api key or request body.
#pragma once

#include <string_view>

namespace gameserver {

class ServerLog {
 public:
  static void info(std::string_view message);
  static void warning(std::string_view message);
  static void error(std::string_view message);
};

}  // namespace gameserver
