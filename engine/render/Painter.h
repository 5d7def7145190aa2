// Draws the game's own art into a Picture at start-up: filled polygons
// (concave ones too), rounded rectangles, circles, lines and strokes, and
// text. Edges are anti-aliased by coverage, so the small flat-style pictures
// look clean when scaled on screen.
//
// Coordinates are picture pixels with the origin at the bottom-left and y up,
// like the rest of the engine; pixel (i, j) covers [i, i+1] x [j, j+1].
// Shapes given as several contours are filled as one union (non-zero rule),
// so overlapping pieces of a stroke never blend twice.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Font.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Painter {
 public:
  explicit Painter(Picture& picture);

  Picture& picture() { return *picture_; }
  int width() const { return picture_->width; }
  int height() const { return picture_->height; }

  // Every pixel set to `color` (no blending).
  void clear(Color color = Color::clear());

  void fillPolygon(std::span<const Vec2> points, Color color);
  // Non-zero rule over all contours: same winding adds, opposite winding cuts holes.
  void fillContours(const std::vector<std::vector<Vec2>>& contours, Color color);

  void fillRect(Rect rect, Color color);
  // The radius is clamped to half the shorter side.
  void fillRoundedRect(Rect rect, float radius, Color color);
  void strokeRoundedRect(Rect rect, float radius, float lineWidth, Color color);
  void fillCircle(Vec2 center, float radius, Color color);
  void fillEllipse(Vec2 center, Vec2 radii, Color color);
  void strokeCircle(Vec2 center, float radius, float lineWidth, Color color);
  // A straight line with square ends.
  void drawLine(Vec2 from, Vec2 to, float lineWidth, Color color);
  // Connected lines with round joins; `closed` joins the last point to the first.
  void strokePolyline(std::span<const Vec2> points, float lineWidth, Color color, bool closed = false);

  // One line of text placed in `box` (horizontal alignment as given, centred
  // vertically). False when no font could be loaded or the text is empty.
  bool drawText(std::string_view utf8, Rect box, float fontSize, Color color,
                TextAlign align = TextAlign::Center, FontFace face = FontFace::Regular);

  // Outline points of shapes, for callers that combine them into one fill.
  static std::vector<Vec2> roundedRectOutline(Rect rect, float radius);
  static std::vector<Vec2> ellipseOutline(Vec2 center, Vec2 radii);

 private:
  void blendCoverage(const std::vector<std::vector<Vec2>>& contours, Color color);

  Picture* picture_;
};

}  // namespace engine
