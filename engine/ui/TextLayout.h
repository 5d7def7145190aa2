// The result of laying out a text in its rectangle: lines of runs, each run a
// piece of one colour, size and face. Text::layout() computes it and the
// renderer draws it as it is, so what is shown is what was measured.
// Coordinates are in the element's local space (reference units, y up).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/Font.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8, no tags, no line breaks
  Vec2 origin;       // left end of the run on its baseline
  float width = 0;
  float ascent = 0;  // the glyph box's top is origin.y + ascent
  float descent = 0; // its bottom is origin.y - descent
  int fontSize = 0;
  FontFace face = FontFace::Regular;
  Color color;       // the text's colour or a <color> tag's, alpha included
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float baseline = 0;  // y of the baseline in local space
  float height = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

}  // namespace engine
