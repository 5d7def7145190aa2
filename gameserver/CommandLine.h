// The executable's command line:
//   gameserver --data-dir DIR [--port N] [--resources DIR] [--test-control]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameserver/ServerOptions.h"

namespace gameserver {

class CommandLine {
 public:
  // The options, or nothing with error set (an unknown flag, a missing value,
  // a port outside 0-65535, no data folder).
  static std::optional<ServerOptions> parse(const std::vector<std::string>& args,
                                            std::string& error);
  static const char* usage();
};

}  // namespace gameserver
