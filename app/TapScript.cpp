/*
 * Converts between script text and steps. parse() cuts the text into lines, drops comments and
 * blanks, and gives each remaining line to readLine(), which takes words off the front of a view
 * one at a time. A bad line becomes a problem message and does not stop the others. format()
 * writes one step back in the same word order, without a line end.
 */
#include "app/TapScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace game {
namespace {

// The "\r" is here so that files with Windows line ends read the same; "\n" is not, because
// parse() has already split on it.
constexpr std::string_view kSpace = " \t\r";

std::string_view trim(std::string_view s) {
  while (!s.empty() && kSpace.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && kSpace.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

// The next whitespace-separated word of `line`, taken off it.
std::string_view word(std::string_view& line) {
  // From "  2.5 drag 1" this returns "2.5" and leaves " drag 1". An empty or blank line gives an
  // empty word, which number() refuses.
  line = trim(line);
  const auto end = line.find_first_of(kSpace);
  const std::string_view w = line.substr(0, end);
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  return w;
}

// The next word as a finite number; nullopt otherwise.
std::optional<double> number(std::string_view& line) {
  // The word is taken off the line even when it proves not to be a number. It must be used up
  // whole, so "12px" is refused.
  const std::string_view w = word(line);
  double value = 0.0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  if (w.empty() || ec != std::errc() || p != w.data() + w.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> time(std::string_view& line) {
  const auto v = number(line);
  if (!v || *v < 0.0 || *v > TapScript::MAX_SECONDS) return std::nullopt;
  return v;
}

// A coordinate that stays finite as a float.
std::optional<float> coordinate(std::string_view& line) {
  const auto v = number(line);
  // Checked before the cast, because converting a double beyond float's range is undefined
  // behaviour.
  if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<Tap> readLine(std::string_view line, std::string* why) {
  Tap step;
  const auto seconds = time(line);
  if (!seconds) return *why = "the time must be a number of seconds from 0 to 86400", std::nullopt;
  step.seconds = *seconds;
  // The keyword is read from a copy, so line still starts at the word after the time. For "2.5 960
  // 540" the keyword is "960", which matches neither form, and the tap's x is then read from line
  // again.
  std::string_view rest = line;
  const std::string_view keyword = word(rest);
  if (keyword == "text") {
    step.kind = Tap::Kind::Text;
    // Spaces inside the text are kept; those at its ends are not.
    step.text = std::string(trim(rest));
    if (step.text.empty()) return *why = "a text line needs the text to type", std::nullopt;
    return step;
  }
  if (keyword == "drag") {
    step.kind = Tap::Kind::Drag;
    const auto duration = time(rest);
    if (!duration) return *why = "a drag needs a duration in seconds from 0 to 86400", std::nullopt;
    step.duration = *duration;
    while (!trim(rest).empty()) {
      Stroke s;
      // Declarators in one statement are evaluated from left to right, so the words land in the
      // order x0, y0, x1, y1. The same four calls as function arguments would have no fixed order.
      const auto a = coordinate(rest), b = coordinate(rest), c = coordinate(rest), d = coordinate(rest);
      if (!a || !b || !c || !d) break;
      s = {*a, *b, *c, *d};
      step.fingers.push_back(s);
    }
    if (!trim(rest).empty() || step.fingers.empty() || step.fingers.size() > 2)
      return *why = "expected \"<seconds> drag <duration> <x0> <y0> <x1> <y1>\" with one or two fingers of four "
                    "coordinates that fit a float",
             std::nullopt;
    return step;
  }
  const auto x = coordinate(line), y = coordinate(line);
  if (!x || !y || !trim(line).empty())
    return *why = "expected \"<seconds> <x> <y>\" with coordinates that fit a float", std::nullopt;
  step.x = *x;
  step.y = *y;
  return step;
}

// A value in fixed notation with `precision` decimals, whatever its size.
void append(std::string& out, double value, int precision) {
  // A double's largest value takes 309 digits before the point.
  char buffer[400];
  // to_chars ignores the locale and writes a point for the decimals, which is what from_chars in
  // number() expects.
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (ec != std::errc()) {
    // Not finite: a number the reader refuses rather than a cut text.
    out += "nan";
    return;
  }
  // to_chars writes no terminating zero, so p marks the end of the text.
  out.append(buffer, p);
}

}  // namespace

std::vector<Tap> TapScript::parse(std::string_view text, std::vector<std::string>* problems) {
  std::vector<Tap> steps;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the numbers in the messages match the
    // file.
    ++lineNumber;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // A "#" starts a comment anywhere in the line, within a text step too.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    std::string why;
    if (auto step = readLine(line, &why)) {
      steps.push_back(std::move(*step));
    } else if (problems) {
      problems->push_back("line " + std::to_string(lineNumber) + ": " + why);
    }
  }
  // playFrame() looks only at the next step, so steps must be in order of time. The stable sort
  // keeps steps with equal times in file order.
  std::stable_sort(steps.begin(), steps.end(), [](const Tap& a, const Tap& b) { return a.seconds < b.seconds; });
  return steps;
}

// A tap at 1.5 seconds on (960, 540) gives "1.500 960.0 540.0": times have three decimals,
// coordinates one.
std::string TapScript::format(const Tap& tap) {
  std::string out;
  append(out, tap.seconds, 3);
  switch (tap.kind) {
    case Tap::Kind::Text:
      out += " text ";
      out += tap.text;
      break;
    case Tap::Kind::Drag:
      out += " drag ";
      append(out, tap.duration, 3);
      for (const Stroke& s : tap.fingers)
        for (float v : {s.fromX, s.fromY, s.toX, s.toY}) {
          out += ' ';
          append(out, v, 1);
        }
      break;
    case Tap::Kind::Tap:
      out += ' ';
      append(out, tap.x, 1);
      out += ' ';
      append(out, tap.y, 1);
      break;
  }
  return out;
}

}  // namespace game
