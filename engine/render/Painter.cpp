/*
 * Rasterises shapes and text on the CPU into the RGBA bytes of a Picture. The shape methods only
 * build outlines in y-up pixel coordinates; blendCoverage then measures how much of each pixel the
 * outlines cover and blends the colour by that amount. Text skips the outlines: SDL_ttf supplies
 * the coverage and drawText blends it directly. Strokes and rings depend on winding, with outer
 * outlines running counter-clockwise and holes clockwise. Painting raises the picture's version,
 * which the window renderer compares to decide whether its texture is out of date.
 */
#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/ui/FontBackend.h"

namespace engine {
namespace {
// Sub-scanlines per pixel row. Horizontal coverage is exact, so this only
// sets the grey levels of nearly horizontal edges.
constexpr int kSubRows = 5;

// One non-horizontal outline side in y-up coordinates. The ends keep their outline order, and dir
// is what a scanline adds to its winding number when it crosses the side.
struct Edge {
  float x0, y0, x1, y1;
  int dir;  // +1 upwards, -1 downwards
};

// Clamps before scaling, so sums slightly outside 0..1 cannot wrap around; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t toByte(float v) {
  return saturatingCast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Source-over onto straight alpha.
void blendPixel(std::uint8_t* px, Color c, float coverage) {
  // Coverage acts as extra transparency. White at coverage 0.5 over opaque black gives sa 0.5, k
  // 0.5, oa 1 and a grey of 128; over an empty pixel k is 0, so the colour stays full white and
  // only alpha becomes 128.
  const float sa = c.a * coverage;
  if (sa <= 0.0f) return;
  const float da = px[3] / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) return;
  const float k = da * (1.0f - sa);
  // Dividing by the resulting alpha turns the weighted sum back into straight colour; without it,
  // soft edges on a transparent picture would darken.
  px[0] = toByte((c.r * sa + px[0] / 255.0f * k) / oa);
  px[1] = toByte((c.g * sa + px[1] / 255.0f * k) / oa);
  px[2] = toByte((c.b * sa + px[2] / 255.0f * k) / oa);
  px[3] = toByte(oa);
}

// Segments for a quarter circle, whose arc is radius * pi / 2 long. Radius 10 gives 7.85, rounded
// up to 8; radius 100 gives 79. Above a radius of about 326 the cap of 256 holds and the segments
// grow longer than 2 pixels.
int segmentsFor(float radius) {
  // About one segment per 2 pixels of arc, at least 8 per quarter for smooth curves.
  const int n = saturatingCast<int>(std::ceil(radius * std::numbers::pi_v<float> / 4.0f));
  return std::clamp(n, 8, 256);
}

// Adds segments + 1 points, both ends included, so consecutive arcs are joined by a straight side
// between one's last point and the next one's first.
void appendArc(std::vector<Vec2>& out, Vec2 c, float r, float fromDeg, float toDeg, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float t = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / segments) * std::numbers::pi_v<float> / 180.0f;
    out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
}

// The shoelace sum is twice the signed area, positive for counter-clockwise points with y up.
// (0,0), (1,0), (1,1) sums to +1 and is kept; the reverse order sums to -1 and is turned round.
std::vector<Vec2> counterClockwise(std::vector<Vec2> pts) {
  double area = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());
  return pts;
}
}  // namespace

// Keeps a pointer to the picture, not a copy, so the picture must outlive the painter.
Painter::Painter(Picture& picture) : picture_(&picture) {}

void Painter::clear(Color color) {
  const std::uint8_t px[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  for (std::size_t i = 0; i + 3 < picture_->rgba.size(); i += 4) std::copy(px, px + 4, &picture_->rgba[i]);
  ++picture_->version;
}

// Scanline fill with the non-zero rule. Each pixel row is sampled by kSubRows lines; on each line
// the spans with non-zero winding add their exact horizontal length to the pixels they touch. The
// sum is blended once per pixel, so overlapping contours do not darken a translucent colour.
void Painter::blendCoverage(const std::vector<std::vector<Vec2>>& contours, Color color) {
  const int w = picture_->width, h = picture_->height;
  if (w <= 0 || h <= 0 || color.a <= 0.0f) return;
  std::vector<Edge> edges;
  float minY = static_cast<float>(h), maxY = 0.0f;
  for (const auto& c : contours) {
    const std::size_t n = c.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = c[i], b = c[(i + 1) % n];
      // One bad coordinate drops the whole shape. This happens before any pixel is touched, so
      // nothing is left half drawn and the version stays as it was.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
      // A horizontal side never crosses a scanline, and leaving it out also keeps the division by
      // y1 - y0 below from dividing by zero.
      if (a.y == b.y) continue;
      edges.push_back({a.x, a.y, b.x, b.y, b.y > a.y ? 1 : -1});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
    }
  }
  if (edges.empty()) return;
  const int row0 = std::max(0, saturatingCast<int>(std::floor(minY)));
  const int row1 = std::min(h - 1, saturatingCast<int>(std::ceil(maxY)));

  // One spare column: a span clamped to the right border has ib == w, and its zero-length
  // remainder is added there instead of past the end.
  std::vector<float> coverage(static_cast<std::size_t>(w) + 1);
  std::vector<std::pair<float, int>> crossings;
  const float wf = static_cast<float>(w);
  const float weight = 1.0f / kSubRows;
  for (int row = row0; row <= row1; ++row) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < kSubRows; ++s) {
      // Samples lie in the middle of each sub-row: 0.1, 0.3, 0.5, 0.7 and 0.9 above the row's
      // lower edge.
      const float sy = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) * weight;
      crossings.clear();
      for (const Edge& e : edges) {
        const float lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        // Half-open range, so a vertex shared by two rising sides counts once. Counting it twice,
        // or not at all, would upset the winding for the rest of the line.
        if (sy < lo || sy >= hi) continue;
        const float x = e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        crossings.emplace_back(x, e.dir);
      }
      if (crossings.size() < 2) continue;
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
        // The winding holds from this crossing to the next. Zero means outside the shape or inside
        // a hole.
        winding += crossings[k].second;
        if (winding == 0) continue;
        const float xa = std::clamp(crossings[k].first, 0.0f, wf);
        const float xb = std::clamp(crossings[k + 1].first, 0.0f, wf);
        if (xb <= xa) continue;
        any = true;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        // Example: a span from 2.25 to 4.5 adds 0.75 * 0.2 to pixel 2, a full 0.2 to pixel 3 and
        // 0.5 * 0.2 to pixel 4.
        if (ia == ib) {
          coverage[ia] += (xb - xa) * weight;
        } else {
          coverage[ia] += (static_cast<float>(ia + 1) - xa) * weight;
          for (int i = ia + 1; i < ib; ++i) coverage[i] += weight;
          coverage[ib] += (xb - static_cast<float>(ib)) * weight;
        }
      }
    }
    if (!any) continue;
    // Rows are counted from the bottom here, while the picture stores its top row first.
    const int pictureRow = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      const float cov = std::min(coverage[x], 1.0f);
      // 0.002 is about half a step of 1/255, so less coverage than this would hardly change a
      // byte.
      if (cov > 0.002f) blendPixel(picture_->pixel(x, pictureRow), color, cov);
    }
  }
  ++picture_->version;
}

void Painter::fillPolygon(std::span<const Vec2> points, Color color) {
  blendCoverage({std::vector<Vec2>(points.begin(), points.end())}, color);
}

void Painter::fillContours(const std::vector<std::vector<Vec2>>& contours, Color color) {
  blendCoverage(contours, color);
}

// A negative width or height only reverses the winding, and the non-zero rule fills a single
// contour either way.
void Painter::fillRect(Rect r, Color color) {
  const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  fillPolygon(pts, color);
}

// Returns a counter-clockwise outline starting at the bottom-right corner. A negative size is
// first turned into the same area with a positive one. In a 100 x 40 rectangle a radius of 30 is
// cut to 20, which makes the short sides half circles.
std::vector<Vec2> Painter::roundedRectOutline(Rect r, float radius) {
  if (r.width < 0) { r.x += r.width; r.width = -r.width; }
  if (r.height < 0) { r.y += r.height; r.height = -r.height; }
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0.0f) return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const int seg = segmentsFor(radius);
  std::vector<Vec2> out;
  appendArc(out, {r.x + r.width - radius, r.y + radius}, radius, -90, 0, seg);
  appendArc(out, {r.x + r.width - radius, r.y + r.height - radius}, radius, 0, 90, seg);
  appendArc(out, {r.x + radius, r.y + r.height - radius}, radius, 90, 180, seg);
  appendArc(out, {r.x + radius, r.y + radius}, radius, 180, 270, seg);
  return out;
}

std::vector<Vec2> Painter::ellipseOutline(Vec2 c, Vec2 radii) {
  std::vector<Vec2> out;
  // Written so that NaN fails as well. The empty outline has fewer than 3 points, so blendCoverage
  // skips it.
  if (!(radii.x > 0.0f) || !(radii.y > 0.0f)) return out;
  const float rmax = std::max(radii.x, radii.y);
  const int seg = segmentsFor(rmax) * 4;
  // Stops before the full turn, because the fill itself joins the last point to the first.
  for (int i = 0; i < seg; ++i) {
    const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / seg;
    out.push_back({c.x + radii.x * std::cos(t), c.y + radii.y * std::sin(t)});
  }
  return out;
}

void Painter::fillRoundedRect(Rect rect, float radius, Color color) { fillPolygon(roundedRectOutline(rect, radius), color); }

// The line is centred on the rectangle's edge. For 100 x 50, radius 10 and line width 4, the outer
// outline is 104 x 54 with radius 12 and the inner one 96 x 46 with radius 8. A line too thick to
// leave an inside becomes a solid shape.
void Painter::strokeRoundedRect(Rect rect, float radius, float lineWidth, Color color) {
  const float h = lineWidth * 0.5f;
  Rect outer{rect.x - h, rect.y - h, rect.width + lineWidth, rect.height + lineWidth};
  Rect inner{rect.x + h, rect.y + h, rect.width - lineWidth, rect.height - lineWidth};
  if (inner.width <= 0 || inner.height <= 0) {
    fillRoundedRect(outer, radius + h, color);
    return;
  }
  auto out = counterClockwise(roundedRectOutline(outer, radius + h));
  auto in = counterClockwise(roundedRectOutline(inner, std::max(0.0f, radius - h)));
  // Clockwise inside counter-clockwise: the winding is +1 in the ring and +1 - 1 = 0 in the
  // middle, which stays unpainted.
  std::reverse(in.begin(), in.end());
  fillContours({out, in}, color);
}

void Painter::fillCircle(Vec2 center, float radius, Color color) { fillEllipse(center, {radius, radius}, color); }

void Painter::fillEllipse(Vec2 center, Vec2 radii, Color color) { fillPolygon(ellipseOutline(center, radii), color); }

void Painter::strokeCircle(Vec2 center, float radius, float lineWidth, Color color) {
  const float ro = radius + lineWidth * 0.5f, ri = radius - lineWidth * 0.5f;
  if (ri <= 0.0f) {
    fillCircle(center, ro, color);
    return;
  }
  auto out = ellipseOutline(center, {ro, ro});
  auto in = ellipseOutline(center, {ri, ri});
  // ellipseOutline runs counter-clockwise already, so reversing the inner circle is enough to cut
  // the hole.
  std::reverse(in.begin(), in.end());
  fillContours({out, in}, color);
}

void Painter::drawLine(Vec2 from, Vec2 to, float lineWidth, Color color) {
  const Vec2 d = (to - from).normalized();
  if (d == Vec2{} || !(lineWidth > 0.0f)) return;
  // The direction turned by 90 degrees, half the line width long. A line from (0,0) to (10,0) of
  // width 4 gets n = (0,2) and covers y from -2 to 2.
  const Vec2 n{-d.y * lineWidth * 0.5f, d.x * lineWidth * 0.5f};
  const Vec2 pts[4] = {from - n, to - n, to + n, from + n};
  fillPolygon(pts, color);
}

void Painter::strokePolyline(std::span<const Vec2> points, float lineWidth, Color color, bool closed) {
  if (points.size() < 2 || !(lineWidth > 0.0f)) return;
  std::vector<std::vector<Vec2>> pieces;
  const float hw = lineWidth * 0.5f;
  const std::size_t n = points.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    const Vec2 d = (b - a).normalized();
    if (d == Vec2{}) continue;
    const Vec2 nrm{-d.y * hw, d.x * hw};
    // All pieces must wind the same way as the joins; opposite windings would cancel to 0 where
    // they overlap and leave gaps in the stroke.
    pieces.push_back(counterClockwise({a - nrm, b - nrm, b + nrm, a + nrm}));
  }
  // Round joins; the pieces overlap, and the non-zero fill makes them one shape.
  const std::size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
  for (std::size_t i = first; i < last; ++i) pieces.push_back(ellipseOutline(points[i], {hw, hw}));
  fillContours(pieces, color);
}

bool Painter::drawText(std::string_view utf8, Rect box, float fontSize, Color color, TextAlign align, FontFace face) {
  if (utf8.empty()) return false;
  TTF_Font* font = FontBackend::font(face, std::clamp(saturatingCast<int>(std::nearbyint(fontSize)), 1, 512));
  if (!font) return false;
  // TTF needs a terminating zero, which a string_view does not promise.
  const std::string text(utf8);
  // Rendered in white because only the alpha is used, as coverage; blendPixel brings the colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    Log::warning(std::string("painter: cannot draw text: ") + TTF_GetError());
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return false;
  float left = box.x;
  if (align == TextAlign::Center) left = box.x + (box.width - static_cast<float>(argb->w)) * 0.5f;
  if (align == TextAlign::Right) left = box.x + box.width - static_cast<float>(argb->w);
  // For a box at y 10 of height 40 and text 20 high, the top lies at 40 and the bottom at 20,
  // leaving 10 on both sides. Text larger than the box is not cut to it, only to the picture.
  const float top = box.y + (box.height + static_cast<float>(argb->h)) * 0.5f;  // y up
  const int x0 = saturatingCast<int>(std::nearbyint(left));
  const int yTop = picture_->height - saturatingCast<int>(std::nearbyint(top));  // picture row of the text's top
  SDL_LockSurface(argb);
  for (int ty = 0; ty < argb->h; ++ty) {
    const int py = yTop + ty;
    if (py < 0 || py >= picture_->height) continue;
    // Steps by pitch, since a surface row may be longer than its pixels. In ARGB8888 the top 8
    // bits of each value are the alpha.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + ty * argb->pitch);
    for (int tx = 0; tx < argb->w; ++tx) {
      const int px = x0 + tx;
      if (px < 0 || px >= picture_->width) continue;
      const float cov = static_cast<float>(row[tx] >> 24) / 255.0f;
      if (cov > 0.0f) blendPixel(picture_->pixel(px, py), color, cov);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  ++picture_->version;
  return true;
}

}  // namespace engine
