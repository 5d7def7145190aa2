// Draws a DrawList on the CPU into an RGBA picture: the offscreen renderer
// behind screenshots, tests and headless runs. SDL's own software renderer
// takes several times the frame budget for a busy screen (its tinted and
// turned blits fall to generic per-pixel paths), so the few operations a
// draw list needs are done here directly: quads sampled nearest (upright,
// mirrored, turned, scaled), polygons filled by scanline, and text lines
// blended through glyph coverage masks that are rasterised once and kept.
// Blending is source-over onto the target like SDL's blend mode.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/DrawList.h"

namespace engine {

class SoftwareRasterizer {
 public:
  SoftwareRasterizer(int width, int height);

  void draw(const DrawList& list);
  const Picture& target() const { return target_; }
  int width() const { return target_.width; }
  int height() const { return target_.height; }
  std::size_t cachedTextCount() const { return texts_.size(); }

  // The first pixel along one axis whose centre lies at or past `edge` (in
  // pixels, either axis): an upright quad covers the pixels from
  // firstPixelAt(its lower edge) up to, not including, firstPixelAt(its
  // upper edge), so quads that share an edge never both take, nor both
  // leave, the pixels along it. The window renderer places its upright
  // quads by the same rule, so both draw the same pixels.
  static int firstPixelAt(float edge);

  // The key under which a rasterised line of text is kept: face, pixel size
  // and text. Both renderers cache their text this way.
  static std::string textCacheKey(const DrawText& t, int pixelSize);

 private:
  struct ClipRect {
    int x0, y0, x1, y1;  // target pixels, top-left origin, half-open
  };
  struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    // The stretches [first, end) of each row that hold coverage, as pairs
    // of columns; row y's pairs are rowStart[y] to rowStart[y + 1]. Most of
    // a text line's box is empty, and upright lines visit only these.
    std::vector<std::int32_t> runs;
    std::vector<std::int32_t> rowStart;
    std::uint64_t lastFrame = 0;
  };

  void drawQuad(const DrawQuad& q);
  void drawPolygon(const DrawPolygon& p);
  void drawText(const DrawText& t);
  const TextMask* maskFor(const DrawText& t, int pixelSize);
  void pushClip(Rect screen);
  void popClip();
  void evictTexts();

  Picture target_;
  std::vector<ClipRect> clips_;
  ClipRect clip_{};
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, TextMask> texts_;
};

}  // namespace engine
