#include "engine/render/SoftwareRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Numeric.h"
#include "engine/ui/FontBackend.h"

namespace engine {
namespace {
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::size_t kMaxTexts = 4096;

inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }  // exact for 0..65025

std::uint8_t toByte(float v) { return saturatingCast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Rgba8 {
  int r, g, b, a;
};
Rgba8 bytesOf(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// Packs bytes in memory order R, G, B, A (the pictures' order) into a word.
inline std::uint32_t pack(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(a) << 24;
}

// Source-over with straight alpha, as SDL's blend mode: every channel of the
// target moves towards the source by the source alpha `a`, and the target's
// alpha gathers coverage (the source word carries 255 there). Two channels
// are worked at once in 16-bit lanes, with an exact division by 255.
inline std::uint32_t blendWord(std::uint32_t dst, std::uint32_t opaqueSrc, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  std::uint32_t rb = (opaqueSrc & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((opaqueSrc >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}

constexpr std::uint32_t kAlphaMask = 0xFF000000u;  // the A byte, on this little-endian word
static_assert(std::endian::native == std::endian::little, "the pixel words assume little-endian bytes");

inline void blend(std::uint8_t* d, std::uint32_t opaqueSrc, std::uint32_t a) {
  if (a == 0) return;
  store32(d, a >= 255 ? (opaqueSrc | kAlphaMask) : blendWord(load32(d), opaqueSrc | kAlphaMask, a));
}

enum class Tint { None, AlphaOnly, Full };

// The tint is a template argument so that the per-pixel loops carry no test for it.
template <Tint kTint>
struct PictureSampler {
  const std::uint8_t* pixels;
  int width, height;
  Rgba8 tint;
  void put(const std::uint8_t* p, std::uint8_t* d) const {
    const std::uint32_t texel = load32(p);
    if constexpr (kTint == Tint::None) {
      blend(d, texel, texel >> 24);
    } else if constexpr (kTint == Tint::AlphaOnly) {
      blend(d, texel, static_cast<std::uint32_t>(div255(p[3] * tint.a)));
    } else {
      const int a = div255(p[3] * tint.a);
      if (a > 0) blend(d, pack(div255(p[0] * tint.r), div255(p[1] * tint.g), div255(p[2] * tint.b), 255), a);
    }
  }
  void operator()(int tx, int ty, std::uint8_t* d) const {
    put(pixels + (static_cast<std::size_t>(ty) * width + tx) * 4, d);
  }
  // `count` target pixels from texel (tx, ty) on, one texel each, left to right or mirrored.
  void row(int tx, int ty, int direction, std::uint8_t* d, int count) const {
    const std::uint8_t* p = pixels + (static_cast<std::size_t>(ty) * width + tx) * 4;
    if constexpr (kTint == Tint::None) {
      if (direction > 0) {
        // Untinted and upright: a stretch of opaque texels is the stretch of
        // target pixels, copied as one block (most of a sprite is opaque).
        for (int i = 0; i < count;) {
          if (p[i * 4 + 3] != 255) {
            put(p + i * 4, d + i * 4);
            ++i;
            continue;
          }
          int j = i + 1;
          // Four texels a test while they last, then one by one.
          constexpr std::uint64_t kBothAlpha = 0xFF000000FF000000ull;
          for (; j + 4 <= count; j += 4) {
            std::uint64_t a, b;
            std::memcpy(&a, p + j * 4, 8);
            std::memcpy(&b, p + j * 4 + 8, 8);
            if ((a & b & kBothAlpha) != kBothAlpha) break;
          }
          while (j < count && p[j * 4 + 3] == 255) ++j;
          std::memcpy(d + i * 4, p + i * 4, static_cast<std::size_t>(j - i) * 4);
          i = j;
        }
        return;
      }
    }
    const std::ptrdiff_t step = direction * 4;
    for (int i = 0; i < count; ++i, p += step, d += 4) put(p, d);
  }
};

struct MaskSampler {
  const std::uint8_t* alpha;
  int width, height;
  Rgba8 color;
  std::uint32_t word;
  const std::int32_t* runs;      // column pairs [first, end) with coverage
  const std::int32_t* rowStart;  // row y's pairs: rowStart[y] to rowStart[y + 1]
  std::uint32_t coverage(int m) const {
    return color.a == 255 ? static_cast<std::uint32_t>(m) : static_cast<std::uint32_t>(div255(m * color.a));
  }
  void operator()(int tx, int ty, std::uint8_t* d) const {
    const int m = alpha[static_cast<std::size_t>(ty) * width + tx];
    if (m) blend(d, word, coverage(m));
  }
  // Pixel i of the run shows texel tx + i * direction; only the pixels whose
  // texels lie in one of the row's covered stretches are visited.
  void row(int tx, int ty, int direction, std::uint8_t* d, int count) const {
    // The texels the run shows, [lo, hi).
    const int lo = direction > 0 ? tx : tx - count + 1;
    const int hi = direction > 0 ? tx + count : tx + 1;
    const std::uint8_t* line = alpha + static_cast<std::size_t>(ty) * width;
    for (int k = rowStart[ty]; k < rowStart[ty + 1]; ++k) {
      const int first = std::max(lo, runs[2 * k]), end = std::min(hi, runs[2 * k + 1]);
      if (first >= end) continue;
      if (direction > 0) {
        std::uint8_t* out = d + static_cast<std::ptrdiff_t>(first - tx) * 4;
        for (int t = first; t < end; ++t, out += 4) blend(out, word, coverage(line[t]));
      } else {
        std::uint8_t* out = d + static_cast<std::ptrdiff_t>(tx - first) * 4;
        for (int t = first; t < end; ++t, out -= 4) blend(out, word, coverage(line[t]));
      }
    }
  }
};

struct SolidSampler {
  int width = 1, height = 1;
  std::uint32_t word;
  std::uint32_t alpha;
  void operator()(int, int, std::uint8_t* d) const { blend(d, word, alpha); }
  void row(int, int, int, std::uint8_t* d, int count) const {
    for (int i = 0; i < count; ++i, d += 4) blend(d, word, alpha);
  }
};

// Quad edges are put on a grid of 1/256 pixel before they decide coverage:
// corners worked out along different float paths for the same edge (one
// slice's x + width, its neighbour's x) then land on one value.
float snapEdge(float edge) { return std::nearbyint(edge * 256.0f) / 256.0f; }

bool finite(const Affine2& t) {
  return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) && std::isfinite(t.tx) &&
         std::isfinite(t.ty);
}

// The texels a source rectangle covers, inclusive, inside the picture. A
// pixel on the very edge of a quad may work out a hair outside its source;
// it takes the nearest texel of that source, never one of the neighbouring
// slice of the same picture.
struct TexelSpan {
  int x0, x1, y0, y1;
};
TexelSpan texelSpan(const Rect& source, int tw, int th) {
  auto span = [](float from, float size, int count) {
    const float lo = std::min(from, from + size), hi = std::max(from, from + size);
    const int first = std::clamp(saturatingCast<int>(std::floor(lo)), 0, count - 1);
    const int last = std::clamp(saturatingCast<int>(std::ceil(hi)) - 1, first, count - 1);
    return std::pair{first, last};
  };
  const auto [x0, x1] = span(source.x, source.width, tw);
  const auto [y0, y1] = span(source.y, source.height, th);
  return {x0, x1, y0, y1};
}

// One row of an upright quad: `n` pixels from `d` on, the first showing the
// column at 16.16 fixed point `x`, each next one `step` further on.
template <typename Sampler>
void rasterRow(const Sampler& sample, const TexelSpan& span, std::int64_t x, std::int64_t step, int ty,
               std::uint8_t* d, int n) {
  const std::int64_t lo = span.x0, hi = span.x1;
  const int direction = step > 0 ? 1 : -1;
  // One texel per pixel, give or take rounding that stays under half a texel over the run.
  const std::int64_t drift = (step < 0 ? -step : step) - 65536;
  const bool oneToOne = (drift < 0 ? -drift : drift) * n < 32768;
  // The copy reads the texels firstX, firstX + direction, ... n of them, which
  // can run one past where the exact mapping ends: those must lie in the span.
  const std::int64_t firstX = x >> 16, lastRead = firstX + static_cast<std::int64_t>(direction) * (n - 1);
  if (oneToOne && firstX >= lo && firstX <= hi && lastRead >= lo && lastRead <= hi) {
    sample.row(static_cast<int>(firstX), ty, direction, d, n);  // one texel per pixel
    return;
  }
  for (int i = 0; i < n; ++i, x += step, d += 4) sample(static_cast<int>(std::clamp<std::int64_t>(x >> 16, lo, hi)), ty, d);
}

// An upright (or only mirrored) quad covers the pixels whose centres lie
// between its edges, the edges read straight off the screen. Worked out this
// way, two quads that share an edge (the slices of one image) agree on the
// pixel where one stops and the other starts even when the edge runs through
// pixel centres; judged through each quad's own inverse mapping, rounding
// could leave such a pixel to neither.
template <typename Sampler>
void rasterUpright(Picture& target, int cx0, int cy0, int cx1, int cy1, const Rect& local, const Affine2& toScreen,
                   const Rect& source, const Sampler& sample) {
  const float H = static_cast<float>(target.height);
  // Target pixels, y down: the edges at the local left, right, bottom and top.
  const float left = snapEdge(toScreen.a * local.x + toScreen.tx);
  const float right = snapEdge(toScreen.a * (local.x + local.width) + toScreen.tx);
  const float bottom = snapEdge(H - (toScreen.d * local.y + toScreen.ty));
  const float top = snapEdge(H - (toScreen.d * (local.y + local.height) + toScreen.ty));
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top)) return;
  const int x0 = std::max(cx0, SoftwareRasterizer::firstPixelAt(std::min(left, right)));
  const int x1 = std::min(cx1, SoftwareRasterizer::firstPixelAt(std::max(left, right)));
  const int y0 = std::max(cy0, SoftwareRasterizer::firstPixelAt(std::min(bottom, top)));
  const int y1 = std::min(cy1, SoftwareRasterizer::firstPixelAt(std::max(bottom, top)));
  if (x0 >= x1 || y0 >= y1) return;

  // Texel coordinates run linearly from the source's left edge at `left` to
  // its right edge at `right`, and from its bottom row at `bottom` up to its
  // top at `top` (source rows count from the top of the picture).
  const TexelSpan span = texelSpan(source, sample.width, sample.height);
  const float dfx = source.width / (right - left);
  const float dfy = source.height / (bottom - top);
  const float fx = source.x + (static_cast<float>(x0) + 0.5f - left) * dfx;
  auto fixed = [](float f) { return static_cast<std::int64_t>(std::nearbyint(f * 65536.0f)); };
  const std::int64_t x = fixed(fx), step = fixed(dfx);
  const int n = x1 - x0;
  for (int py = y0; py < y1; ++py) {
    const float fy = source.y + source.height + (static_cast<float>(py) + 0.5f - bottom) * dfy;
    const int ty = std::clamp(saturatingCast<int>(std::floor(fy)), span.y0, span.y1);
    rasterRow(sample, span, x, step, ty, target.pixel(x0, py), n);
  }
}

// Fills the target pixels whose centres fall inside the quad `local` placed
// by `toScreen`, each from the texel of `source` it maps to (nearest).
template <typename Sampler>
void rasterQuad(Picture& target, int cx0, int cy0, int cx1, int cy1, const Rect& local, const Affine2& toScreen,
                const Rect& source, const Sampler& sample) {
  if (!finite(toScreen) || local.width == 0.0f || local.height == 0.0f) return;
  const float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return;
  if (toScreen.b == 0.0f && toScreen.c == 0.0f) {
    rasterUpright(target, cx0, cy0, cx1, cy1, local, toScreen, source, sample);
    return;
  }
  const float H = static_cast<float>(target.height);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  const Vec2 corners[4] = {{local.x, local.y}, {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height}, {local.x, local.y + local.height}};
  for (const Vec2& c : corners) {
    const Vec2 s = toScreen.apply(c);
    minX = std::min(minX, s.x);
    maxX = std::max(maxX, s.x);
    minY = std::min(minY, H - s.y);
    maxY = std::max(maxY, H - s.y);
  }
  if (!(maxX > minX) || !(maxY > minY)) return;
  const int x0 = std::max(cx0, saturatingCast<int>(std::floor(minX)));
  const int x1 = std::min(cx1, saturatingCast<int>(std::ceil(maxX)));
  const int y0 = std::max(cy0, saturatingCast<int>(std::floor(minY)));
  const int y1 = std::min(cy1, saturatingCast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  // Target pixel -> (u, v) in the unit square of the quad, v upwards.
  Affine2 flip;
  flip.d = -1.0f;
  flip.ty = H;
  Affine2 unit;
  unit.a = 1.0f / local.width;
  unit.d = 1.0f / local.height;
  unit.tx = -local.x / local.width;
  unit.ty = -local.y / local.height;
  const Affine2 uv = unit * (toScreen.inverse() * flip);
  if (!finite(uv)) return;
  const TexelSpan span = texelSpan(source, sample.width, sample.height);
  // Texel coordinates step linearly along a row, like u and v.
  const float du = uv.a, dv = uv.b;
  const float dfx = du * source.width, dfy = -dv * source.height;
  for (int py = y0; py < y1; ++py) {
    const float cy = static_cast<float>(py) + 0.5f;
    const float cx = static_cast<float>(x0) + 0.5f;
    float u = uv.a * cx + uv.c * cy + uv.tx;
    float v = uv.b * cx + uv.d * cy + uv.ty;
    // The run of this row inside the quad: where 0 <= u < 1 and 0 <= v < 1.
    float first = 0.0f, last = static_cast<float>(x1 - x0);
    auto limit = [&](float f, float df) {
      if (df == 0.0f) {
        if (!(f >= 0.0f && f < 1.0f)) last = -1.0f;
        return;
      }
      const float a = -f / df, b = (1.0f - f) / df;  // steps where f crosses 0 and 1
      first = std::max(first, std::ceil(std::min(a, b)));
      last = std::min(last, std::ceil(std::max(a, b)));
    };
    limit(u, du);
    limit(v, dv);
    if (!(last > first)) continue;
    const int i0 = static_cast<int>(first), i1 = static_cast<int>(last);
    float fx = source.x + (u + du * first) * source.width;
    float fy = source.y + (1.0f - (v + dv * first)) * source.height;
    std::uint8_t* d = target.pixel(x0 + i0, py);
    if (dfy == 0.0f) {
      // The row stays on one texel row (sheared along x): columns stepped in 16.16 fixed point.
      const int ty = std::clamp(saturatingCast<int>(std::floor(fy)), span.y0, span.y1);
      auto fixed = [](float f) { return static_cast<std::int64_t>(std::nearbyint(f * 65536.0f)); };
      rasterRow(sample, span, fixed(fx), fixed(dfx), ty, d, i1 - i0);
      continue;
    }
    const float texX0 = static_cast<float>(span.x0), texX1 = static_cast<float>(span.x1);
    const float texY0 = static_cast<float>(span.y0), texY1 = static_cast<float>(span.y1);
    for (int i = i0; i < i1; ++i, fx += dfx, fy += dfy, d += 4) {
      // Clamped before truncation: near the edges a step may land just outside.
      const int tx = static_cast<int>(std::min(std::max(fx, texX0), texX1));
      const int ty = static_cast<int>(std::min(std::max(fy, texY0), texY1));
      sample(tx, ty, d);
    }
  }
}
}  // namespace

int SoftwareRasterizer::firstPixelAt(float edge) { return saturatingCast<int>(std::ceil(snapEdge(edge) - 0.5f)); }

SoftwareRasterizer::SoftwareRasterizer(int width, int height) : target_(width, height) {}

void SoftwareRasterizer::draw(const DrawList& list) {
  ++frame_;
  const Rgba8 bg = bytesOf(list.background);
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(bg.r), static_cast<std::uint8_t>(bg.g),
                              static_cast<std::uint8_t>(bg.b), static_cast<std::uint8_t>(bg.a)};
  const std::size_t rowBytes = static_cast<std::size_t>(target_.width) * 4;
  if (target_.height > 0 && rowBytes > 0) {
    for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(&target_.rgba[i], px, 4);
    for (int y = 1; y < target_.height; ++y) std::memcpy(&target_.rgba[y * rowBytes], target_.rgba.data(), rowBytes);
  }
  clips_.clear();
  clip_ = {0, 0, target_.width, target_.height};
  for (const DrawCommand& cmd : list.commands()) {
    const bool visible = clip_.x0 < clip_.x1 && clip_.y0 < clip_.y1;
    if (const auto* q = std::get_if<DrawQuad>(&cmd)) {
      if (visible) drawQuad(*q);
    } else if (const auto* t = std::get_if<DrawText>(&cmd)) {
      if (visible) drawText(*t);
    } else if (const auto* p = std::get_if<DrawPolygon>(&cmd)) {
      if (visible) drawPolygon(*p);
    } else if (const auto* c = std::get_if<DrawClipPush>(&cmd)) {
      pushClip(c->rect);
    } else {
      popClip();
    }
  }
  ++target_.version;
  evictTexts();
}

void SoftwareRasterizer::drawQuad(const DrawQuad& q) {
  const Rgba8 c = bytesOf(q.color);
  if (c.a == 0) return;
  if (!q.picture) {
    rasterQuad(target_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, q.local, q.transform, Rect{0, 0, 1, 1},
               SolidSampler{1, 1, pack(c.r, c.g, c.b, 255), static_cast<std::uint32_t>(c.a)});
    return;
  }
  const Picture& pic = *q.picture;
  if (pic.width < 1 || pic.height < 1 || pic.rgba.size() != static_cast<std::size_t>(pic.width) * pic.height * 4) return;
  const bool rgbWhite = c.r == 255 && c.g == 255 && c.b == 255;
  if (rgbWhite && c.a == 255)
    rasterQuad(target_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, q.local, q.transform, q.source,
               PictureSampler<Tint::None>{pic.rgba.data(), pic.width, pic.height, c});
  else if (rgbWhite)
    rasterQuad(target_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, q.local, q.transform, q.source,
               PictureSampler<Tint::AlphaOnly>{pic.rgba.data(), pic.width, pic.height, c});
  else
    rasterQuad(target_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, q.local, q.transform, q.source,
               PictureSampler<Tint::Full>{pic.rgba.data(), pic.width, pic.height, c});
}

void SoftwareRasterizer::drawPolygon(const DrawPolygon& p) {
  const Rgba8 c = bytesOf(p.color);
  if (c.a == 0 || p.points.size() < 3) return;
  const float H = static_cast<float>(target_.height);
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  float minY = 1e30f, maxY = -1e30f;
  const std::size_t n = p.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = p.points[i], b = p.points[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    const float ay = H - a.y, by = H - b.y;
    if (ay == by) continue;
    edges.push_back({a.x, ay, b.x, by, by > ay ? 1 : -1});
    minY = std::min({minY, ay, by});
    maxY = std::max({maxY, ay, by});
  }
  if (edges.empty()) return;
  const int y0 = std::max(clip_.y0, saturatingCast<int>(std::floor(minY)));
  const int y1 = std::min(clip_.y1, saturatingCast<int>(std::ceil(maxY)));
  std::vector<std::pair<float, int>> crossings;
  for (int py = y0; py < y1; ++py) {
    const float cy = static_cast<float>(py) + 0.5f;
    crossings.clear();
    for (const Edge& e : edges) {
      if (cy < std::min(e.y0, e.y1) || cy >= std::max(e.y0, e.y1)) continue;
      crossings.emplace_back(e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].second;
      if (winding == 0) continue;
      const int xa = std::max(clip_.x0, saturatingCast<int>(std::ceil(crossings[k].first - 0.5f)));
      const int xb = std::min(clip_.x1, saturatingCast<int>(std::ceil(crossings[k + 1].first - 0.5f)));
      std::uint8_t* d = xa < xb ? target_.pixel(xa, py) : nullptr;
      const std::uint32_t word = pack(c.r, c.g, c.b, 255);
      for (int px = xa; px < xb; ++px, d += 4) blend(d, word, static_cast<std::uint32_t>(c.a));
    }
  }
}

std::string SoftwareRasterizer::textCacheKey(const DrawText& t, int pixelSize) {
  std::string key;
  key.reserve(t.text.size() + 8);
  key += t.face == FontFace::Bold ? 'b' : 'r';
  key += std::to_string(pixelSize);
  key += '\x1f';
  key += t.text;
  return key;
}

const SoftwareRasterizer::TextMask* SoftwareRasterizer::maskFor(const DrawText& t, int pixelSize) {
  const std::string key = textCacheKey(t, pixelSize);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = FontBackend::font(t.face, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    TextMask mask;
    if (argb) {
      mask.width = argb->w;
      mask.height = argb->h;
      mask.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) mask.alpha[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      if (argb != s) SDL_FreeSurface(argb);
      mask.rowStart.assign(static_cast<std::size_t>(mask.height) + 1, 0);
      for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* row = &mask.alpha[static_cast<std::size_t>(y) * mask.width];
        for (int x = 0; x < mask.width;) {
          if (row[x] == 0) {
            ++x;
            continue;
          }
          const int first = x;
          while (x < mask.width && row[x] != 0) ++x;
          mask.runs.push_back(first);
          mask.runs.push_back(x);
        }
        mask.rowStart[static_cast<std::size_t>(y) + 1] = static_cast<std::int32_t>(mask.runs.size() / 2);
      }
    }
    SDL_FreeSurface(s);
    if (mask.width < 1 || mask.height < 1) return nullptr;
    it = texts_.emplace(std::move(key), std::move(mask)).first;
  }
  it->second.lastFrame = frame_;
  return &it->second;
}

void SoftwareRasterizer::drawText(const DrawText& t) {
  if (t.text.empty() || !finite(t.transform) || !(t.fontSize > 0.0f)) return;
  const Rgba8 c = bytesOf(t.color);
  if (c.a == 0) return;
  Affine2 m = t.transform;
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const float exact = t.fontSize * scale;
  if (!(exact >= 0.5f) || !std::isfinite(exact)) return;
  const int pixelSize = std::clamp(saturatingCast<int>(std::nearbyint(exact)), 1, 512);
  const TextMask* mask = maskFor(t, pixelSize);
  if (!mask) return;
  const float k = t.fontSize / static_cast<float>(pixelSize);  // mask pixel -> local unit
  const Rect local{t.position.x, t.position.y - static_cast<float>(mask->height) * k,
                   static_cast<float>(mask->width) * k, static_cast<float>(mask->height) * k};
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
    // Upright: put the line's top-left on a pixel corner so glyphs stay crisp.
    const Vec2 topLeft = m.apply({local.x, local.y + local.height});
    m.tx += std::nearbyint(topLeft.x) - topLeft.x;
    m.ty += std::nearbyint(topLeft.y) - topLeft.y;
  }
  rasterQuad(target_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, local, m,
             Rect{0, 0, static_cast<float>(mask->width), static_cast<float>(mask->height)},
             MaskSampler{mask->alpha.data(), mask->width, mask->height, c, pack(c.r, c.g, c.b, 255), mask->runs.data(),
                         mask->rowStart.data()});
}

void SoftwareRasterizer::pushClip(Rect r) {
  clips_.push_back(clip_);
  const float H = static_cast<float>(target_.height);
  ClipRect next{0, 0, 0, 0};
  if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) {
    next.x0 = std::max(clip_.x0, saturatingCast<int>(std::floor(r.x)));
    next.x1 = std::min(clip_.x1, saturatingCast<int>(std::ceil(r.x + r.width)));
    next.y0 = std::max(clip_.y0, saturatingCast<int>(std::floor(H - (r.y + r.height))));
    next.y1 = std::min(clip_.y1, saturatingCast<int>(std::ceil(H - r.y)));
  }
  clip_ = next;
}

void SoftwareRasterizer::popClip() {
  if (clips_.empty()) return;  // an unbalanced pop changes nothing
  clip_ = clips_.back();
  clips_.pop_back();
}

void SoftwareRasterizer::evictTexts() {
  if (frame_ % 60 != 0 && texts_.size() <= kMaxTexts) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    const bool stale = it->second.lastFrame + kTextKeepFrames < frame_ ||
                       (texts_.size() > kMaxTexts && it->second.lastFrame != frame_);
    it = stale ? texts_.erase(it) : std::next(it);
  }
}

}  // namespace engine
