// Draws a DrawList either into a window (created by WindowBackend, drawn by
// SDL's renderer for it) or into an offscreen picture that can be read back
// or saved as PNG. The offscreen kind draws on the CPU (SoftwareRasterizer)
// and needs no display. In a window, pictures are uploaded as textures once
// and again only when their version changes; in both, text lines are
// rasterised once and kept while they are drawn.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer {
 public:
  struct Impl;

  // Null (with a log line) when SDL cannot make the surface.
  static std::unique_ptr<Renderer> createOffscreen(int width, int height);

  explicit Renderer(std::unique_ptr<Impl> impl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const;
  int height() const;
  bool offscreen() const;

  // Clears to the list's background and draws every command in order.
  void draw(const DrawList& list);
  // Window: shows what was drawn. Offscreen: nothing to do.
  void present();

  // What the last draw produced, as straight RGBA rows from the top.
  Picture readPixels() const;
  // False (with a log line) when the file cannot be written.
  bool savePng(const std::string& path) const;

  // Uploaded pictures (window only) and rasterised text lines currently held.
  std::size_t cachedTextureCount() const;
  std::size_t cachedTextCount() const;

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
