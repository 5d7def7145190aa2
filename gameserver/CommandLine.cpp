/*
 * Walks the arguments once from left to right, filling a ServerOptions and stopping with a message
 * at the first one it can't accept. A repeated flag keeps its last value, and the program's own
 * name must not be among the arguments.
 */
#include "gameserver/CommandLine.h"

#include <charconv>

namespace gameserver {

const char* CommandLine::usage() {
  return "usage: gameserver --data-dir DIR [--port N] [--resources DIR] [--test-control]\n"
         "  --data-dir DIR   database, TLS certificate, and the files \"port\", \"kept-port\"\n"
         "                   and \"ca-file\"\n"
         "  --port N         port on 127.0.0.1; 0, the default, is the port kept in\n"
         "                   DIR/kept-port, or a free one at the first start, then kept\n"
         "  --resources DIR  folder holding gameserver/base-game-data.json\n"
         "  --test-control   enable the /test/fault, /test/counters and /test/reset routes\n";
}

std::optional<ServerOptions> CommandLine::parse(const std::vector<std::string>& args,
                                                std::string& error) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument, whatever it looks like, and moves i past it so that the loop
    // doesn't read it as a flag.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--resources") {
      if (!value(options.resourcesDir)) return std::nullopt;
    } else if (arg == "--port") {
      std::string text;
      if (!value(text)) return std::nullopt;
      int port = -1;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
      // The whole text must be a number: "80x" leaves end short of the text's end, and "70000"
      // fails the range.
      if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        error = "--port needs a number from 0 to 65535";
        return std::nullopt;
      }
      options.port = port;
    } else if (arg == "--test-control") {
      options.testControl = true;
    } else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  // Checked after the loop because the flags may come in any order.
  if (options.dataDir.empty()) {
    error = "--data-dir is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace gameserver
