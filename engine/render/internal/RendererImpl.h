// Internal to engine/render (names SDL types): the state behind Renderer.
// WindowBackend builds one on its window's SDL renderer; createOffscreen one
// around a SoftwareRasterizer, which needs no SDL renderer at all.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

struct Renderer::Impl {
  struct TextureEntry {
    std::weak_ptr<const Picture> owner;  // tells a reused address from the picture uploaded
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
  };

  SDL_Renderer* renderer = nullptr;  // the window's; null offscreen
  SDL_Surface* surface = nullptr;    // unused by the kinds above; freed when set
  std::unique_ptr<SoftwareRasterizer> software;  // offscreen
  int width = 0;
  int height = 0;
  std::uint64_t frame = 0;
  std::unordered_map<const Picture*, TextureEntry> textures;
  std::unordered_map<std::string, TextEntry> texts;
  std::vector<SDL_Rect> clips;
  bool clippedOut = false;
  std::vector<SDL_Vertex> vertices;  // scratch for polygons
  std::vector<int> indices;

  // Takes ownership of renderer (and surface, when given).
  Impl(SDL_Renderer* r, SDL_Surface* s, int w, int h);
  ~Impl();

  void draw(const DrawList& list);
  void refreshSize();

 private:
  SDL_Texture* textureFor(const std::shared_ptr<const Picture>& picture, int* w, int* h);
  TextEntry* textFor(const DrawText& t, int pixelSize);
  void drawQuad(const DrawQuad& q);
  void drawPolygon(const DrawPolygon& p);
  void drawText(const DrawText& t);
  void pushClip(Rect screen);
  void popClip();
  void applyClip();
  void evict();
  SDL_FPoint toTarget(Vec2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
};

}  // namespace engine
