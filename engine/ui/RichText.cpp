/*
 * Cuts marked-up text into spans that each carry one colour and font size. parse() scans the text
 * and feeds Parser, which collects characters in current_ and flushes them as a span when a style
 * tag is accepted or a line ends. Colours and sizes sit on separate stacks, so their tags may
 * overlap without nesting. Markup that is not recognised stays in the output as plain text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},     {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},       {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
};

std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool parseColor(std::string_view v, Color* out) {
  v = unquote(v);
  if (!v.empty() && v[0] == '#') {
    const std::string s(v);
    return Color::fromHex(s.c_str(), out);
  }
  for (const auto& n : NAMED_COLORS) {
    // Only the input is lower-cased, so names in the table have to be lower case. This form of
    // std::equal also compares the lengths.
    if (std::equal(v.begin(), v.end(), n.name.begin(), n.name.end(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      *out = n.color;
      return true;
    }
  }
  return false;
}

// The whole value must be a number, so 12px is refused. The clamp to 1..400 comes before the cast,
// because converting a float too large for an int is undefined.
bool parseSize(std::string_view v, int* out) {
  v = unquote(v);
  float f = 0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (ec != std::errc{} || ptr != v.data() + v.size() || !std::isfinite(f)) return false;
  *out = std::clamp(static_cast<int>(std::nearbyint(std::clamp(f, 1.0f, 400.0f))), 1, RichText::MAX_FONT_SIZE);
  return true;
}

class Parser {
 public:
  Parser(Color base, int size) {
    colors_.push_back(base);
    sizes_.push_back(std::clamp(size, 1, RichText::MAX_FONT_SIZE));
  }

  void character(char c) { current_ += c; }
  void text(std::string_view s) { current_ += s; }
  void lineBreak() {
    flush();
    RichSpan b;
    b.color = colors_.back();
    b.fontSize = sizes_.back();
    b.lineBreak = true;
    spans_.push_back(std::move(b));
  }
  // Has to run before a style stack changes, so that the collected text gets the style it was
  // written under.
  void flush() {
    if (current_.empty()) return;
    spans_.push_back({std::move(current_), colors_.back(), sizes_.back(), false});
    current_.clear();
  }

  // True when `body` (between "<" and ">") is a tag this markup knows.
  bool tag(std::string_view body) {
    if (body == "lt" || body == "gt") {
      current_ += body == "lt" ? '<' : '>';
      return true;
    }
    if (body == "/color") {
      // The bottom entry is the base colour and is never popped; a closing tag without an opening
      // one is refused and shows as text.
      if (colors_.size() < 2) return false;
      flush();
      colors_.pop_back();
      return true;
    }
    if (body == "/size") {
      if (sizes_.size() < 2) return false;
      flush();
      sizes_.pop_back();
      return true;
    }
    if (body.starts_with("color=")) {
      Color c;
      if (!parseColor(body.substr(6), &c)) return false;
      flush();
      colors_.push_back(c);
      return true;
    }
    if (body.starts_with("size=")) {
      int s = 0;
      if (!parseSize(body.substr(5), &s)) return false;
      flush();
      sizes_.push_back(s);
      return true;
    }
    return false;
  }

  std::vector<RichSpan> finish() {
    flush();
    return std::move(spans_);
  }

 private:
  std::vector<RichSpan> spans_;
  std::string current_;
  std::vector<Color> colors_;
  std::vector<int> sizes_;
};

}  // namespace

std::vector<RichSpan> RichText::parse(std::string_view text, Color baseColor, int baseFontSize, bool richText) {
  Parser p(baseColor, baseFontSize);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      p.lineBreak();
      ++i;
      continue;
    }
    if (c == '\r') {  // a CR LF pair counts as one break
      ++i;
      continue;
    }
    if (c == '<' && richText) {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view body = text.substr(i + 1, close - i - 1);
        // A second opening bracket or a newline in the body makes this bracket literal. Only that
        // one character is consumed, so a real tag later in the text is still found.
        if (body.find('<') == std::string_view::npos && body.find('\n') == std::string_view::npos && p.tag(body)) {
          i = close + 1;
          continue;
        }
      }
    }
    p.character(c);
    ++i;
  }
  return p.finish();
}

// Meant for text that is parsed with richText on; with it off, the replacement tags would show
// literally.
std::string RichText::escape(std::string_view untrusted) {
  std::string out;
  out.reserve(untrusted.size());
  for (char c : untrusted) {
    // Both brackets: a "<" left open by the text before must not find a ">" here.
    if (c == '<')
      out += "<lt>";
    else if (c == '>')
      out += "<gt>";
    else
      out += c;
  }
  return out;
}

// Colour and size are dropped, so the values passed are arbitrary. The lt and gt tags come back as
// brackets, unknown tags stay and carriage returns vanish.
std::string RichText::stripTags(std::string_view text) {
  std::string out;
  for (const RichSpan& s : parse(text, Color::white(), 10, true)) out += s.lineBreak ? std::string("\n") : s.text;
  return out;
}

}  // namespace engine
