// A text element: string, font size and face, colour, alignment, rich-text
// tags (see RichText), line breaks, word wrap in its rectangle and a
// preferred size measured with the real fonts. A Shadow component on the
// same object adds a switchable drop shadow.
//
// Player or server text shown here must go through Text::escape (or
// RichText::escape) so it cannot inject tags.
#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Shadow;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };

  const std::string& text() const { return text_; }
  void setText(std::string text);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);  // clamped to [1, RichText::MAX_FONT_SIZE]
  FontFace face() const { return face_; }
  void setFace(FontFace face);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a);
  bool richText() const { return richText_; }
  void setRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float factor);
  HorizontalOverflow horizontalOverflow() const { return overflow_; }
  void setHorizontalOverflow(HorizontalOverflow o);

  // Width of the widest line without wrapping; height of all lines wrapped at
  // the current rectangle width (unwrapped with horizontal overflow).
  float preferredWidth() const;
  float preferredHeight() const;

  // Lines and runs placed in the rectangle by the alignment. Recomputed only
  // when text, style or rectangle width changed.
  const TextLayout& layout() const;
  // Lays the text out without a rectangle: lines break only at '\n'; origin
  // at the top-left, first baseline below it.
  TextLayout layoutUnbounded() const;

  // The enabled Shadow on this object, or nullptr.
  const Shadow* shadow() const;

  static std::string escape(std::string_view untrusted);

 private:
  // Lines with runs placed from x = 0, baselines below y = 0.
  TextLayout build(float wrapWidth) const;
  void invalidate() { cacheValid_ = false; }

  std::string text_;
  int fontSize_ = 30;
  FontFace face_ = FontFace::Regular;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  HorizontalOverflow overflow_ = HorizontalOverflow::Wrap;

  mutable TextLayout cached_;
  mutable bool cacheValid_ = false;
  mutable Rect cachedRect_{};
  mutable Color cachedColor_{};
};

}  // namespace engine
