// What one run of the end-to-end client is asked to do: which server to
// trust and talk to, which data folder is "the install", the transfer
// time-outs, the stored calls to make once the start-up is through, and how
// the run ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::e2e {

struct ClientOptions {
  enum class Ending {
    Delivered,  // once nothing is queued or in flight any more
    Hang,       // never by itself: the test kills the process
    Seconds,    // after runSeconds, whatever is still queued
  };

  std::string serverUrl;  // base address without the version, https://127.0.0.1:PORT
  std::string caFile;
  std::string dataDir;
  std::string resourcesDir;  // the game's resources (translations); for the loading-scene run
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 30;
  double maxSeconds = 60.0;  // hard limit of the run; exit code 3 when reached
  bool inspectOnly = false;  // print the install's state without any server call

  int storeUpgrades = 0;                 // stored "/user/unitlevel" calls, mine 1, one level each
  std::optional<std::uint32_t> storeDiamonds;  // one stored "/user/diamonds" call
  Ending ending = Ending::Delivered;
  double runSeconds = 0.0;

  // The options, or nothing with `error` set.
  static std::optional<ClientOptions> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace game::e2e
