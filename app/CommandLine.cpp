/*
 * Turns the program's arguments into an AppOptions or a single error message. The argc/argv form
 * copies the arguments into strings and hands them to the vector form, which walks them once and
 * converts numbers and sizes with the strict helpers in the unnamed namespace. Rules that join two
 * flags are checked after the walk, so flags may come in either order. The result is built in a
 * local object and moved out at the end, so a failed parse leaves the caller's options as they
 * were.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace game {
namespace {
// A negative number is refused because AppOptions uses a negative time to mean no limit. Words
// such as "inf" and "nan" are numbers to from_chars, hence the finite check.
std::optional<double> parseSeconds(const std::string& text) {
  double v = 0.0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The number must use up the whole text: "5s" stops at the "s", so p is not the end and the
  // value is refused.
  if (ec != std::errc() || p != end || !std::isfinite(v) || v < 0.0) return std::nullopt;
  return v;
}

// The unsigned from_chars takes no minus sign and reports overflow, so "-1" and
// 18446744073709551616 both give nullopt.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Splits at the first "x", and each number must fill its side exactly. For "1920x1080" x is 4, a
// is 1920 and b is 1080; "1920x1080x2" fails because the second number stops before the end. *w
// and *h are written only on success.
bool parseSize(const std::string& text, int* w, int* h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  const char* s = text.data();
  auto r1 = std::from_chars(s, s + x, a);
  auto r2 = std::from_chars(s + x + 1, s + text.size(), b);
  if (r1.ec != std::errc() || r1.ptr != s + x || r2.ec != std::errc() || r2.ptr != s + text.size()) return false;
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  *w = a;
  *h = b;
  return true;
}
}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, AppOptions* options, std::string* error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--input=a=b.txt" gives the value "a=b.txt". Words without the
    // leading "--" are left whole.
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    // Takes the inline value if there is one, else the next argument, moving i past it so that the
    // loop does not read it as a flag. The next argument is taken whatever it looks like, so
    // "--seconds -5" reaches parseSeconds and is refused there.
    auto value = [&](std::string* out) {
      if (inlineValue) {
        *out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    // A switch takes no value: "--headless=1" matches no branch and ends as an unknown option.
    if (flag == "--headless" && !inlineValue) {
      o.headless = true;
    } else if (flag == "--fast" && !inlineValue) {
      o.fast = true;
    } else if (flag == "--seed") {
      // The comma expression stores the message and then yields false as the return value.
      if (!value(&v)) return *error = "--seed needs a whole number", false;
      const auto seed = parseSeed(v);
      if (!seed) return *error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v + "\"", false;
      o.seed = *seed;
    } else if (flag == "--help" || flag == "-h") {
      // The walk goes on after a help flag, so a bad argument later in the line still fails the
      // parse.
      o.showHelp = true;
    } else if (flag == "--seconds") {
      if (!value(&v)) return *error = "--seconds needs a number of seconds", false;
      const auto s = parseSeconds(v);
      if (!s) return *error = "--seconds needs a number of seconds, not \"" + v + "\"", false;
      o.seconds = *s;
    } else if (flag == "--screenshot") {
      if (!value(&v) || v.empty()) return *error = "--screenshot needs a file name", false;
      o.screenshot = v;
    } else if (flag == "--server") {
      if (!value(&v) || v.empty()) return *error = "--server needs a URL", false;
      o.serverUrl = v;
    } else if (flag == "--ca-file") {
      if (!value(&v) || v.empty()) return *error = "--ca-file needs a file name", false;
      o.caFile = v;
    } else if (flag == "--size") {
      if (!value(&v) || !parseSize(v, &o.width, &o.height)) return *error = "--size needs WIDTHxHEIGHT, e.g. 1920x1080", false;
    } else if (flag == "--input") {
      if (!value(&v) || v.empty()) return *error = "--input needs a file name", false;
      o.inputFile = v;
    } else if (flag == "--record") {
      if (!value(&v) || v.empty()) return *error = "--record needs a file name", false;
      o.recordFile = v;
    } else {
      return *error = "unknown option \"" + args[i] + "\"", false;
    }
  }
  if (o.fast && !o.headless) return *error = "--fast needs --headless: a window runs on real time", false;
  if (o.headless && !o.recordFile.empty()) return *error = "--record needs a window: there are no taps to record headless", false;
  *options = std::move(o);
  return true;
}

bool CommandLine::parse(int argc, const char* const* argv, AppOptions* options, std::string* error) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name. A null entry becomes an empty string, since a
  // std::string cannot be built from null.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parse(args, options, error);
}

std::string CommandLine::usage(const std::string& program) {
  return "usage: " + program +
         " [--headless [--fast]] [--seconds N] [--seed N] [--screenshot FILE] [--server URL] [--ca-file FILE]"
         " [--size WxH] [--input FILE] [--record FILE]\n"
         "  --headless         run without a window (fixed frame time, paced to the wall clock)\n"
         "  --fast             with --headless: step frames back to back; game time advances by the fixed\n"
         "                     step, the UTC clock and real time stay the wall clock's\n"
         "  --seconds N        stop after N seconds (game time headless, real time in a window)\n"
         "  --seed N           seed of the gameplay and cosmetic random streams (default: a random seed)\n"
         "  --screenshot FILE  save the last frame as PNG\n"
         "  --server URL       game server address\n"
         "  --ca-file FILE     CA certificate that the game server's certificate is checked against\n"
         "  --size WxH         screen size (headless) or first window size\n"
         "  --input FILE       play the taps, drags and texts of FILE (see the README); seconds of game time\n"
         "                     headless, of real time in a window\n"
         "  --record FILE      write the taps made in the window to FILE as \"<seconds> <x> <y>\" lines\n";
}

}  // namespace game
