#include "app/TapScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace game {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next whitespace-separated number of `line`, finite; nullopt otherwise.
std::optional<double> number(std::string_view& line) {
  line = trim(line);
  const auto end = line.find_first_of(" \t");
  const std::string_view word = line.substr(0, end);
  double value = 0.0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  return value;
}

}  // namespace

std::vector<Tap> TapScript::parse(std::string_view text, std::vector<std::string>* problems) {
  std::vector<Tap> taps;
  int lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) {
      if (text.empty()) break;
      continue;
    }
    const auto seconds = number(line);
    const auto x = number(line);
    const auto y = number(line);
    if (!seconds || !x || !y || !trim(line).empty() || *seconds < 0.0) {
      if (problems) {
        problems->push_back("line " + std::to_string(lineNumber) + ": expected \"<seconds> <x> <y>\" with seconds >= 0");
      }
      continue;
    }
    taps.push_back({*seconds, static_cast<float>(*x), static_cast<float>(*y)});
  }
  std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.seconds < b.seconds; });
  return taps;
}

std::string TapScript::format(const Tap& tap) {
  char buffer[96];
  auto write = [&](char* at, char* end, double value, int precision) {
    return std::to_chars(at, end, value, std::chars_format::fixed, precision).ptr;
  };
  char* p = write(buffer, buffer + sizeof buffer, tap.seconds, 3);
  *p++ = ' ';
  p = write(p, buffer + sizeof buffer, tap.x, 1);
  *p++ = ' ';
  p = write(p, buffer + sizeof buffer, tap.y, 1);
  return std::string(buffer, p);
}

}  // namespace game
