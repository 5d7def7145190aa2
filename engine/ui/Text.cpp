/*
 * Turns a string into lines of positioned, styled runs. build() lets RichText split the string
 * into spans and feeds them to a LineBuilder, which breaks lines greedily by measured width and
 * places them from x = 0 downwards from y = 0. layout() shifts that result into the element's
 * rectangle by the alignment and caches it, while the preferred sizes and layoutUnbounded() build
 * anew on each call. Setters drop the cache; the rectangle and colour are compared inside layout()
 * instead, because they are held outside this class.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

constexpr float NO_WRAP = std::numeric_limits<float>::infinity();

// Reads the length from the lead byte, e.g. 0xE2 gives 3. A stray byte counts as 1, so callers
// still advance, and a sequence cut off at the end is limited to the bytes left.
std::size_t codePointLength(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

// A piece of one style on a line while it is being filled.
struct Piece {
  std::string text;
  Color color;
  int size;
};

// Collects pieces for the current line and moves them to lines_ in endLine(). Spans and breaks
// must come in text order, then finish() once, as it moves the collected text out.
class LineBuilder {
 public:
  LineBuilder(FontFace face, float wrapWidth, int baseSize) : face_(face), wrap_(wrapWidth), baseSize_(baseSize) {}

  void add(const RichSpan& span) {
    std::string_view s = span.text;
    std::size_t i = 0;
    while (i < s.size()) {
      const bool space = s[i] == ' ' || s[i] == '\t';
      // Cuts the span into alternating runs of blanks and non-blanks. Tokens do not cross spans,
      // so a style change inside a word is also a place where the line may wrap.
      std::size_t j = i;
      while (j < s.size() && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
      const std::string_view token = s.substr(i, j - i);
      if (space)
        addSpace(token, span);
      else
        addWord(token, span);
      i = j;
    }
  }

  void lineBreak(int size) {
    // A blank line has no piece to take its height from, so it uses the size in force at the
    // break.
    if (pieces_.empty()) emptyLineSize_ = size;
    endLine(false);
  }

  TextLayout finish(float lineSpacing) {
    // Closes the open line even when it is empty: "a\n" gives two lines.
    endLine(false);
    TextLayout out;
    float top = 0;
    for (auto& raw : lines_) {
      TextLine line;
      float ascent = 0, descent = 0, skip = 0;
      float x = 0;
      for (auto& p : raw.pieces) {
        const FontMetrics m = Font::metrics(face_, p.size);
        ascent = std::max(ascent, m.ascent);
        descent = std::max(descent, m.descent);
        skip = std::max(skip, m.lineHeight);
        TextRun run;
        run.text = std::move(p.text);
        // Measured on the merged text after a wrap has dropped its trailing blanks, so it can
        // differ from the sum in x_.
        run.width = Font::measure(face_, p.size, run.text);
        run.origin = {x, 0};
        run.ascent = m.ascent;
        run.descent = m.descent;
        run.fontSize = p.size;
        run.face = face_;
        run.color = p.color;
        x += run.width;
        line.runs.push_back(std::move(run));
      }
      if (raw.pieces.empty()) {
        const FontMetrics m = Font::metrics(face_, raw.emptySize);
        ascent = m.ascent;
        descent = m.descent;
        skip = m.lineHeight;
      }
      line.width = x;
      line.height = skip * lineSpacing;
      // Runs of mixed size share one baseline, set by the tallest ascent. With ascent 24 and line
      // height 36 at spacing 1, the baselines are -24 and -60.
      line.baseline = top - ascent;
      for (auto& r : line.runs) r.origin.y = line.baseline;
      top -= line.height;
      out.width = std::max(out.width, line.width);
      out.lines.push_back(std::move(line));
    }
    out.height = -top;
    return out;
  }

 private:
  struct RawLine {
    std::vector<Piece> pieces;
    int emptySize;
  };

  void append(std::string_view text, const RichSpan& span, float width) {
    // Neighbours of the same style merge, giving one run per style instead of one per word.
    if (!pieces_.empty() && pieces_.back().color == span.color && pieces_.back().size == span.fontSize)
      pieces_.back().text += text;
    else
      pieces_.push_back({std::string(text), span.color, span.fontSize});
    x_ += width;
  }

  void addSpace(std::string_view token, const RichSpan& span) {
    // Spaces never push a line over: a wrap drops the spaces at its end.
    append(token, span, Font::measure(face_, span.fontSize, token));
  }

  void addWord(std::string_view word, const RichSpan& span) {
    const float w = Font::measure(face_, span.fontSize, word);
    if (x_ + w <= wrap_) {
      append(word, span, w);
      hasWord_ = true;
      return;
    }
    // Leading blanks alone do not cause a wrap: they would be stripped, leaving an empty line
    // above the word.
    if (hasWord_) endLine(true);
    if (w <= wrap_) {
      append(word, span, w);
      hasWord_ = true;
      return;
    }
    // A word longer than the whole width breaks between characters.
    std::size_t i = 0;
    while (i < word.size()) {
      std::size_t n = codePointLength(word, i);
      const std::string_view ch = word.substr(i, n);
      const float cw = Font::measure(face_, span.fontSize, ch);
      // The hasWord_ test puts at least one character on a line even when it is wider than the
      // wrap width, so width 0 gives one character per line instead of empty lines.
      if (x_ + cw > wrap_ && hasWord_) endLine(true);
      append(ch, span, cw);
      hasWord_ = true;
      i += n;
    }
  }

  void endLine(bool wrapped) {
    if (wrapped) {
      // The spaces before a wrap are not part of either line.
      while (!pieces_.empty()) {
        std::string& t = pieces_.back().text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
        if (!t.empty()) break;
        pieces_.pop_back();
      }
    }
    lines_.push_back({std::move(pieces_), emptyLineSize_ > 0 ? emptyLineSize_ : baseSize_});
    pieces_.clear();
    x_ = 0;
    hasWord_ = false;
    emptyLineSize_ = 0;
  }

  FontFace face_;
  float wrap_;
  int baseSize_;
  std::vector<RawLine> lines_;
  std::vector<Piece> pieces_;
  float x_ = 0;
  bool hasWord_ = false;
  int emptyLineSize_ = 0;
};

}  // namespace

void Text::setText(std::string text) {
  // Setting the same string every frame keeps the cached layout.
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

void Text::setFontSize(int size) {
  fontSize_ = std::clamp(size, 1, RichText::MAX_FONT_SIZE);
  invalidate();
}

void Text::setFace(FontFace face) {
  face_ = face;
  invalidate();
}

void Text::setRichText(bool on) {
  richText_ = on;
  invalidate();
}

void Text::setLineSpacing(float factor) {
  // NaN or infinity would spread through the line heights into the baselines below.
  lineSpacing_ = std::isfinite(factor) ? factor : 1.0f;
  invalidate();
}

void Text::setAlignment(TextAnchor a) {
  alignment_ = a;
  invalidate();
}

void Text::setHorizontalOverflow(HorizontalOverflow o) {
  overflow_ = o;
  invalidate();
}

TextLayout Text::build(float wrapWidth) const {
  if (text_.empty()) return {};
  LineBuilder builder(face_, wrapWidth, fontSize_);
  for (const RichSpan& span : RichText::parse(text_, color(), fontSize_, richText_)) {
    if (span.lineBreak)
      builder.lineBreak(span.fontSize);
    else
      builder.add(span);
  }
  return builder.finish(lineSpacing_);
}

float Text::preferredWidth() const { return build(NO_WRAP).width; }

float Text::preferredHeight() const {
  // The height depends on the current width when wrapping, so the width must be set before asking
  // for it.
  const float w = rectTransform().rect().width;
  return build(overflow_ == HorizontalOverflow::Wrap ? std::max(w, 0.0f) : NO_WRAP).height;
}

TextLayout Text::layoutUnbounded() const { return build(NO_WRAP); }

const TextLayout& Text::layout() const {
  const Rect r = rectTransform().rect();
  // The whole rectangle counts, not just its width, because position and height place the lines.
  // Colour counts because it is stored in the runs.
  if (cacheValid_ && r == cachedRect_ && color() == cachedColor_) return cached_;
  TextLayout l = build(overflow_ == HorizontalOverflow::Wrap ? std::max(r.width, 0.0f) : NO_WRAP);

  // Relies on the order of TextAnchor, three columns per row: LowerCenter is 7, so column 1 and
  // row 2.
  const int a = static_cast<int>(alignment_);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  float top = r.y + r.height;
  // Rectangle 0..100 and text 40 high: top is 70, so the text fills 70 down to 30.
  if (row == 1) top = r.y + (r.height + l.height) * 0.5f;
  if (row == 2) top = r.y + l.height;
  for (TextLine& line : l.lines) {
    float left = r.x;
    if (column == 1) left = r.x + (r.width - line.width) * 0.5f;
    if (column == 2) left = r.x + r.width - line.width;
    // build() gave the baseline as a negative distance from the top: -24 with top 70 becomes 46.
    line.baseline += top;
    for (TextRun& run : line.runs) {
      run.origin.x += left;
      run.origin.y = line.baseline;
    }
  }
  cached_ = std::move(l);
  cachedRect_ = r;
  cachedColor_ = color();
  cacheValid_ = true;
  return cached_;
}

const Shadow* Text::shadow() const {
  const Shadow* s = gameObject().getComponent<Shadow>();
  return (s && s->enabled()) ? s : nullptr;
}

std::string Text::escape(std::string_view untrusted) { return RichText::escape(untrusted); }

}  // namespace engine
