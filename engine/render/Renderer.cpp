/*
 * Turns a DrawList into pixels in one of two ways: an Impl with a SoftwareRasterizer hands the
 * whole list to it, and one with an SDL renderer goes through the commands itself. In the SDL case
 * a frame resets the clip, clears, runs the commands in order, flushes and then evicts unused
 * cache entries. Picture textures are cached by address and checked against owner, size and
 * version; text textures are cached by a key and stamped with the frame that last used them.
 * Commands use y up while SDL uses y down, so positions are flipped with the current output
 * height.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/render/Triangulator.h"
#include "engine/ui/FontBackend.h"
#include "engine/render/internal/RendererImpl.h"

namespace engine {
namespace {
// Text lines not drawn for this many frames give back their textures.
constexpr std::uint64_t kTextKeepFrames = 120;
// A soft limit: above it evict drops lines the current frame did not draw, but a frame that itself
// draws more keeps them all.
constexpr std::size_t kMaxTexts = 4096;
// Limits offscreen targets and uploaded pictures alike, and keeps a row of width * 4 bytes at
// 65536 or less.
constexpr int kMaxSide = 16384;
// Corners bottom-left, bottom-right, top-right, top-left, split along the
// bl-tr diagonal's other one. SDL's software renderer turns the split
// {0,1,2, 0,2,3} of a quarter-turned quad into a plain copy and loses the
// turn; this split draws it as triangles.
constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};

std::uint8_t toByte(float v) { return saturatingCast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
// Guards the draw methods: a NaN or infinite transform would otherwise reach the pixel arithmetic
// through the corners.
bool finite(const Affine2& t) {
  return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) && std::isfinite(t.tx) &&
         std::isfinite(t.ty);
}
}  // namespace

// ---- Renderer -------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    Log::error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return nullptr;
  }
  // The null renderer and surface mark an Impl without SDL; present() and the Impl's destructor
  // test for them.
  auto impl = std::make_unique<Impl>(nullptr, nullptr, width, height);
  impl->software = std::make_unique<SoftwareRasterizer>(width, height);
  return std::make_unique<Renderer>(std::move(impl));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here rather than in the header because unique_ptr can only delete Impl where its type is
// complete.
Renderer::~Renderer() = default;

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
bool Renderer::offscreen() const { return impl_->software != nullptr; }

void Renderer::draw(const DrawList& list) {
  if (impl_->software) impl_->software->draw(list);
  else impl_->draw(list);
}

void Renderer::present() {
  if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

// Returns a copy, so later draws do not change it. If SDL cannot read the window, the error is
// logged and a new Picture of the same size comes back instead of a partly filled one.
Picture Renderer::readPixels() const {
  if (impl_->software) return impl_->software->target();
  Picture p(impl_->width, impl_->height);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), impl_->width * 4) != 0) {
    Log::error(std::string("render: cannot read pixels: ") + SDL_GetError());
    return Picture(impl_->width, impl_->height);
  }
  ++p.version;
  return p;
}

bool Renderer::savePng(const std::string& path) const {
  Picture p = readPixels();
  // The surface only borrows p's bytes, so p has to live until the surface is freed; freeing it
  // leaves the bytes alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error(std::string("render: cannot wrap pixels for saving: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::error("render: cannot save " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::size_t Renderer::cachedTextureCount() const { return impl_->textures.size(); }
// The two kinds keep their text in different places: offscreen in the rasterizer, in a window in
// the Impl.
std::size_t Renderer::cachedTextCount() const {
  return impl_->software ? impl_->software->cachedTextCount() : impl_->texts.size();
}

// ---- Impl -----------------------------------------------------------------

Renderer::Impl::Impl(SDL_Renderer* r, SDL_Surface* s, int w, int h) : renderer(r), surface(s), width(w), height(h) {
  // Applies to plain fills and geometry without a texture; textures carry their own blend mode,
  // set when they are made. Without this, translucent plain quads would overwrite what lies below
  // them.
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Owns both pointers. The textures go first because they belong to the renderer, and the renderer
// goes before the surface it may be drawing into.
Renderer::Impl::~Impl() {
  for (auto& [k, e] : textures) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

// The output size can change between frames, for example when a window is resized. On a failure or
// a zero size the last good values stay, since the y flip and the outermost clip depend on them.
void Renderer::Impl::refreshSize() {
  if (!renderer) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
    width = w;
    height = h;
  }
}

// The order at the start matters: the frame number goes up before text entries are stamped with
// it, and the size is refreshed before anything is flipped or clipped. Emptying the clip stack
// keeps a push without a pop in one list from affecting the next.
void Renderer::Impl::draw(const DrawList& list) {
  ++frame;
  refreshSize();
  clips.clear();
  clippedOut = false;
  SDL_RenderSetClipRect(renderer, nullptr);
  const SDL_Color bg = toSdl(list.background);
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer);
  for (const DrawCommand& cmd : list.commands()) {
    if (const auto* q = std::get_if<DrawQuad>(&cmd)) {
      if (!clippedOut) drawQuad(*q);
    } else if (const auto* t = std::get_if<DrawText>(&cmd)) {
      if (!clippedOut) drawText(*t);
    } else if (const auto* p = std::get_if<DrawPolygon>(&cmd)) {
      if (!clippedOut) drawPolygon(*p);
    } else if (const auto* c = std::get_if<DrawClipPush>(&cmd)) {
      // Pushes and pops run even while everything is clipped out; otherwise the pop that ends the
      // empty clip would be missed and the stack would lose its balance.
      pushClip(c->rect);
    } else {
      popClip();
    }
  }
  clips.clear();
  SDL_RenderSetClipRect(renderer, nullptr);
  // SDL queues the commands; run them now so the frame is done when draw() returns.
  SDL_RenderFlush(renderer);
  // Comes after the commands, so lines drawn in this frame already carry its number and survive.
  evict();
}

// Finds or makes the texture of a picture and uploads the pixels if the version differs. Whoever
// changes a picture's pixels in place must therefore raise its version, or the old image stays on
// screen. Returns null when the size is out of range or the byte count does not match it, which
// also keeps the upload from reading past the buffer.
SDL_Texture* Renderer::Impl::textureFor(const std::shared_ptr<const Picture>& picture, int* w, int* h) {
  const Picture& pic = *picture;
  if (pic.width < 1 || pic.height < 1 || pic.width > kMaxSide || pic.height > kMaxSide ||
      pic.rgba.size() != static_cast<std::size_t>(pic.width) * pic.height * 4)
    return nullptr;
  auto it = textures.find(&pic);
  if (it != textures.end()) {
    TextureEntry& e = it->second;
    // The key is a bare address, which a new picture may get after the old one is gone; comparing
    // the weak owner tells the two apart. A changed size needs a new texture because a texture's
    // size is fixed.
    if (e.owner.lock() != picture || e.width != pic.width || e.height != pic.height) {
      SDL_DestroyTexture(e.texture);
      textures.erase(it);
      it = textures.end();
    }
  }
  if (it == textures.end()) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pic.width, pic.height);
    if (!t) {
      Log::error(std::string("render: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    TextureEntry e;
    e.owner = picture;
    e.texture = t;
    e.version = pic.version + 1;  // forces the first upload below
    e.width = pic.width;
    e.height = pic.height;
    it = textures.emplace(&pic, e).first;
  }
  TextureEntry& e = it->second;
  if (e.version != pic.version) {
    // Picture bytes are in R, G, B, A order while the texture is ARGB8888, so the pixels are
    // converted through a temporary buffer.
    std::vector<std::uint8_t> argb(pic.rgba.size());
    SDL_ConvertPixels(pic.width, pic.height, SDL_PIXELFORMAT_RGBA32, pic.rgba.data(), pic.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pic.width * 4);
    SDL_UpdateTexture(e.texture, nullptr, argb.data(), pic.width * 4);
    e.version = pic.version;
  }
  *w = e.width;
  *h = e.height;
  return e.texture;
}

// Upright quads become whole-pixel fills or copies; turned, skewed or mirrored ones are drawn as
// two triangles. A picture that cannot become a texture draws nothing, not a plain coloured quad.
void Renderer::Impl::drawQuad(const DrawQuad& q) {
  const Rect& l = q.local;
  const Affine2& T = q.transform;
  if (!finite(T) || !(l.width != 0.0f) || !(l.height != 0.0f)) return;
  const SDL_Color col = toSdl(q.color);
  if (col.a == 0) return;
  SDL_Texture* tex = nullptr;
  int pw = 0, ph = 0;
  if (q.picture) {
    tex = textureFor(q.picture, &pw, &ph);
    if (!tex) return;
  }
  const Vec2 corners[4] = {T.apply({l.x, l.y}), T.apply({l.x + l.width, l.y}), T.apply({l.x + l.width, l.y + l.height}),
                           T.apply({l.x, l.y + l.height})};
  const bool axisAligned = std::fabs(T.b) < 1e-6f && std::fabs(T.c) < 1e-6f;
  // Negative sizes, in the quad or in its source, mean mirroring. They go to the triangle path,
  // where swapped corners or texture coordinates produce the flip.
  const bool upright = axisAligned && T.a > 0 && T.d > 0 && l.width > 0 && l.height > 0 &&
                       (!tex || (q.source.width > 0 && q.source.height > 0));
  if (upright) {
    // Whole pixels, each edge placed on its own: SDL would truncate the
    // position and the size apart, so the slices of one image could stop a
    // pixel short of each other. This is the offscreen renderer's rule too.
    const int x0 = SoftwareRasterizer::firstPixelAt(corners[3].x);
    const int x1 = SoftwareRasterizer::firstPixelAt(corners[1].x);
    // Corner 3 is the top left and corner 1 the bottom right. In a target 1080 high, a quad from y
    // 100 to 300 spans target rows 780 to 980.
    const int y0 = SoftwareRasterizer::firstPixelAt(static_cast<float>(height) - corners[3].y);
    const int y1 = SoftwareRasterizer::firstPixelAt(static_cast<float>(height) - corners[1].y);
    // A quad too thin to reach a pixel under the rounding rule draws nothing.
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0)};
    if (!tex) {
      SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(renderer, &dst);
      return;
    }
    // At least one texel is copied: a source at x 3.7 with width 0.3 starts at texel 3 and gets
    // width 1 instead of 0.
    const SDL_Rect src{saturatingCast<int>(std::floor(q.source.x)), saturatingCast<int>(std::floor(q.source.y)),
                       std::max(1, saturatingCast<int>(std::nearbyint(q.source.width))),
                       std::max(1, saturatingCast<int>(std::nearbyint(q.source.height)))};
    // The texture is shared by all quads with this picture, so the tint is set before each copy
    // and nothing relies on an earlier value.
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyF(renderer, tex, &src, &dst);
    return;
  }
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  if (tex) {
    // Texture coordinates run from 0 to 1: in a picture 64 wide, a source at x 16 of width 32
    // gives u from 0.25 to 0.75.
    u0 = q.source.x / static_cast<float>(pw);
    u1 = (q.source.x + q.source.width) / static_cast<float>(pw);
    v0 = q.source.y / static_cast<float>(ph);  // top of the source
    v1 = (q.source.y + q.source.height) / static_cast<float>(ph);
    // The colour travels in the vertices here, so the tint an earlier upright draw left on the
    // texture is set back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  // Same order as the corners. The bottom corners take v1, because v grows downwards from the top
  // of the picture.
  const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{toTarget(corners[i]), col, uv[i]};
  SDL_RenderGeometry(renderer, tex, v, 4, kQuadIndices, 6);
}

void Renderer::Impl::drawPolygon(const DrawPolygon& p) {
  const SDL_Color col = toSdl(p.color);
  if (col.a == 0 || p.points.size() < 3) return;
  for (const Vec2& pt : p.points)
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return;
  const auto tris = Triangulator::triangulate(p.points);
  if (tris.empty()) return;
  vertices.clear();
  indices.clear();
  // The triangles refer to points by index, so there must be exactly one vertex per point, in the
  // same order. Both buffers are members, which lets their memory be reused from one polygon to
  // the next.
  for (const Vec2& pt : p.points) vertices.push_back(SDL_Vertex{toTarget(pt), col, SDL_FPoint{0, 0}});
  for (const auto& t : tris) indices.insert(indices.end(), t.begin(), t.end());
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Returns the cached texture of a line at this pixel size, rendering it on first use. A failure is
// not remembered, so the next draw tries again. The pointer leads into the cache; drawText uses it
// at once, and evict runs only after all commands.
Renderer::Impl::TextEntry* Renderer::Impl::textFor(const DrawText& t, int pixelSize) {
  const std::string key = SoftwareRasterizer::textCacheKey(t, pixelSize);
  auto it = texts.find(key);
  if (it == texts.end()) {
    TTF_Font* font = FontBackend::font(t.face, pixelSize);
    if (!font) return nullptr;
    // White, so the text colour can be applied while drawing by modulation or through the
    // vertices.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    TextEntry e;
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    e.texture = tex;
    it = texts.emplace(std::move(key), e).first;
  }
  // Stamped on hits as well as on new entries; this is what keeps a line that is still drawn from
  // being evicted.
  it->second.lastFrame = frame;
  return &it->second;
}

void Renderer::Impl::drawText(const DrawText& t) {
  if (t.text.empty() || !finite(t.transform) || !(t.fontSize > 0.0f)) return;
  const SDL_Color col = toSdl(t.color);
  if (col.a == 0) return;
  const Affine2& T = t.transform;
  // The square root of the determinant is the mean scale of the transform, unaffected by rotation.
  // Font size 16 scaled by 2 both ways has determinant 4 and scale 2, so glyphs are rendered at 32
  // pixels and stay sharp.
  const float scale = std::sqrt(std::fabs(T.a * T.d - T.b * T.c));
  const float exact = t.fontSize * scale;
  // Text under half a pixel high is left out; the negated test also stops NaN.
  if (!(exact >= 0.5f)) return;
  const int pixelSize = std::clamp(saturatingCast<int>(std::nearbyint(exact)), 1, 512);
  TextEntry* e = textFor(t, pixelSize);
  if (!e) return;
  const float k = t.fontSize / static_cast<float>(pixelSize);  // texel -> local unit
  // position is the top-left corner of the line, so the box reaches downwards from it.
  const Rect l{t.position.x, t.position.y - static_cast<float>(e->height) * k, static_cast<float>(e->width) * k,
               static_cast<float>(e->height) * k};
  SDL_SetTextureColorMod(e->texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(e->texture, col.a);
  const bool upright = std::fabs(T.b) < 1e-6f && std::fabs(T.c) < 1e-6f && T.a > 0 && T.d > 0;
  if (upright) {
    const Vec2 topLeft = T.apply({l.x, l.y + l.height});
    float w = l.width * T.a, h = l.height * T.d;
    // Drawn at its own size when that is what the transform asks for: no resampling blur.
    if (std::fabs(w - static_cast<float>(e->width)) < 0.5f) w = static_cast<float>(e->width);
    if (std::fabs(h - static_cast<float>(e->height)) < 0.5f) h = static_cast<float>(e->height);
    const SDL_FRect dst{std::nearbyint(topLeft.x), std::nearbyint(static_cast<float>(height) - topLeft.y), w, h};
    SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
    return;
  }
  const Vec2 corners[4] = {T.apply({l.x, l.y}), T.apply({l.x + l.width, l.y}), T.apply({l.x + l.width, l.y + l.height}),
                           T.apply({l.x, l.y + l.height})};
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{toTarget(corners[i]), col, uv[i]};
  SDL_SetTextureColorMod(e->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e->texture, 255);
  SDL_RenderGeometry(renderer, e->texture, v, 4, kQuadIndices, 6);
}

// Stores the intersection with the clip around it, so nested clips can only shrink. Edges are
// rounded outwards to keep partly covered pixels: in a target 1080 high, y 100.5 with height 200
// gives rows 779 up to 980. A rectangle with a NaN or infinite value stays at zeros and clips
// everything out.
void Renderer::Impl::pushClip(Rect r) {
  const float H = static_cast<float>(height);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) {
    x0 = saturatingCast<int>(std::floor(r.x));
    x1 = saturatingCast<int>(std::ceil(r.x + r.width));
    y0 = saturatingCast<int>(std::floor(H - (r.y + r.height)));
    y1 = saturatingCast<int>(std::ceil(H - r.y));
  }
  const SDL_Rect outer = clips.empty() ? SDL_Rect{0, 0, width, height} : clips.back();
  x0 = std::max(x0, outer.x);
  y0 = std::max(y0, outer.y);
  x1 = std::min(x1, outer.x + outer.w);
  y1 = std::min(y1, outer.y + outer.h);
  clips.push_back(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void Renderer::Impl::popClip() {
  if (clips.empty()) return;  // an unbalanced pop changes nothing
  // Each entry is already cut to the ones below it, so the one now on top can be used as it is.
  clips.pop_back();
  applyClip();
}

void Renderer::Impl::applyClip() {
  if (clips.empty()) {
    clippedOut = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  const SDL_Rect& c = clips.back();
  // An empty clip is kept as a flag and not passed to SDL. SDL still holds the previous rectangle
  // then, which has no effect because draw() skips drawing commands while the flag is set.
  clippedOut = c.w <= 0 || c.h <= 0;
  if (!clippedOut) SDL_RenderSetClipRect(renderer, &c);
}

// Runs on every 60th frame, or at once when there are too many lines. With a limit of 120 frames,
// an unused line therefore goes 121 to 180 frames after its last use.
void Renderer::Impl::evict() {
  if (frame % 60 != 0 && texts.size() <= kMaxTexts) return;
  for (auto it = texts.begin(); it != texts.end();) {
    // The size is read again for each entry, so the stricter rule stops as soon as the count is
    // back at the limit.
    const bool stale = it->second.lastFrame + kTextKeepFrames < frame ||
                       (texts.size() > kMaxTexts && it->second.lastFrame != frame);
    if (stale) {
      SDL_DestroyTexture(it->second.texture);
      it = texts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    // A picture's texture lives as long as the picture does, drawn or not. The weak owner lets
    // this cache notice the end without keeping the picture alive.
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
