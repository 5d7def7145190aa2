// The rich-text markup of texts: <color=#RRGGBB>, <color=#RRGGBBAA> or a
// colour name, <size=N>, their closing tags, nested; "<lt>" stands for a
// literal "<" and "<gt>" for ">". Anything else that looks like a tag is shown as written.
// escape() makes player or server text safe to put into a rich-text field:
// it can show any characters but never open or close a tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// A piece of text with the style in force; '\n' only as a span of its own.
struct RichSpan {
  std::string text;
  Color color;
  int fontSize = 0;
  bool lineBreak = false;
};

class RichText {
 public:
  static constexpr int MAX_FONT_SIZE = 400;

  // Splits `text` into styled spans. With `richText` false, tags are plain
  // characters. Sizes in tags are clamped to [1, MAX_FONT_SIZE].
  static std::vector<RichSpan> parse(std::string_view text, Color baseColor, int baseFontSize, bool richText = true);
  static std::string escape(std::string_view untrusted);
  // The text without its tags, as a player would read it.
  static std::string stripTags(std::string_view text);
};

}  // namespace engine
