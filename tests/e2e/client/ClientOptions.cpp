/*
 * Turns the argument list into a ClientOptions value in one pass, then checks the requirements
 * that span several flags. Two lambdas inside the loop fetch and convert the value of the current
 * flag, and parseNumber does the strict conversion. The first problem ends the parse with an empty
 * result and a message in error, which the caller can print together with the usage text.
 */
#include "e2e/client/ClientOptions.h"

#include <charconv>
#include <cmath>

namespace game::e2e {
namespace {

// The whole text must be a number: "30" passes, while "30s" stops at the s, short of the end, and
// is refused. Empty text, leading blanks and values too large for T are refused as well.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* ClientOptions::usage() {
  return "usage: e2e_client --data-dir DIR [--inspect]\n"
         "       e2e_client --server URL --ca-file FILE --data-dir DIR [options]\n"
         "  --resources DIR       the game's resources (the loading-scene run reads its texts there)\n"
         "  --connect-timeout S   seconds to connect (default 10)\n"
         "  --timeout S           seconds a transfer may take in total (default 30)\n"
         "  --max-seconds S       give up after S seconds (exit code 3)\n"
         "  --store-upgrades N    after the start-up, store N one-level upgrades of mine 1\n"
         "  --store-diamonds N    after the start-up, store the diamond balance N\n"
         "  --then delivered|hang|seconds:S   how the run ends (default delivered)\n"
         "  --inspect             print the user id and the queued calls, talk to no server\n";
}

std::optional<ClientOptions> ClientOptions::parse(const std::vector<std::string>& args, std::string& error) {
  ClientOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    std::string v;
    // Advancing i consumes the value, so the loop does not meet it again as a flag. An empty
    // argument counts as missing.
    auto value = [&]() {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = flag + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    // The type of the field decides what is accepted: 2.5 is fine for --max-seconds, a double, but
    // not for --timeout, a long. Writing the test as !(out > 0) also turns away NaN, for which out
    // <= 0 would be false.
    auto positive = [&](auto& out) {
      if (!value()) return false;
      if (!parseNumber(v, out) || !(out > 0)) {
        error = flag + " needs a positive number, not \"" + v + "\"";
        return false;
      }
      return true;
    };
    if (flag == "--server") {
      if (!value()) return std::nullopt;
      o.serverUrl = v;
    } else if (flag == "--ca-file") {
      if (!value()) return std::nullopt;
      o.caFile = v;
    } else if (flag == "--data-dir") {
      if (!value()) return std::nullopt;
      o.dataDir = v;
    } else if (flag == "--resources") {
      if (!value()) return std::nullopt;
      o.resourcesDir = v;
    } else if (flag == "--connect-timeout") {
      if (!positive(o.connectTimeoutSeconds)) return std::nullopt;
    } else if (flag == "--timeout") {
      if (!positive(o.totalTimeoutSeconds)) return std::nullopt;
    } else if (flag == "--max-seconds") {
      if (!positive(o.maxSeconds)) return std::nullopt;
    } else if (flag == "--store-upgrades") {
      if (!positive(o.storeUpgrades)) return std::nullopt;
    } else if (flag == "--store-diamonds") {
      // Zero is a valid balance, so the positive helper does not fit. The unsigned 32-bit type
      // refuses "-1" and 4294967296.
      std::uint32_t diamonds = 0;
      if (!value()) return std::nullopt;
      if (!parseNumber(v, diamonds)) {
        error = "--store-diamonds needs a number";
        return std::nullopt;
      }
      o.storeDiamonds = diamonds;
    } else if (flag == "--then") {
      if (!value()) return std::nullopt;
      // For "seconds:2.5" the prefix is 8 characters long, so "2.5" is parsed into runSeconds. An
      // infinite value is refused because such a run would never reach its end.
      if (v == "delivered") {
        o.ending = Ending::Delivered;
      } else if (v == "hang") {
        o.ending = Ending::Hang;
      } else if (v.rfind("seconds:", 0) == 0 && parseNumber(v.substr(8), o.runSeconds) &&
                 std::isfinite(o.runSeconds) && o.runSeconds > 0.0) {
        o.ending = Ending::Seconds;
      } else {
        error = "--then needs delivered, hang or seconds:S";
        return std::nullopt;
      }
    } else if (flag == "--inspect") {
      o.inspectOnly = true;
    } else {
      error = "unknown argument " + flag;
      return std::nullopt;
    }
  }
  if (o.dataDir.empty()) {
    error = "--data-dir is required";
    return std::nullopt;
  }
  // Checked after the loop so that flags may come in any order; --inspect talks to no server and
  // needs neither value.
  if (!o.inspectOnly && (o.serverUrl.empty() || o.caFile.empty())) {
    error = "--server and --ca-file are required";
    return std::nullopt;
  }
  return o;
}

}  // namespace game::e2e
