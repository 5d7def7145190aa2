// Pictures live in memory as RGBA pixels: the game draws its own art at
// start-up (no image files exist), and the renderer uploads them as needed.
// A sprite is a rectangle of a picture with a pivot; sprites are looked up
// by name in the registry, where the art drawn at start-up is put.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  std::uint64_t version = 0;       // bumped on change, so renderers re-upload

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Picture> picture;
  Rect rect;                    // in picture pixels (x, y from the top-left)
  Vec2 pivot{0.5f, 0.5f};       // fraction of rect, from the bottom-left
  float pixelsPerUnit = 100.0f; // world sprites: pixels per world unit
  // Nine-slice borders in pixels (left, bottom, right, top); zero: stretched whole.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  Vec2 size() const { return {rect.width, rect.height}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteRegistry {
 public:
  static void add(SpritePtr sprite);  // replaces a sprite of the same name
  // nullptr when no sprite has that name (callers draw nothing then).
  static SpritePtr get(std::string_view name);
  static bool has(std::string_view name);
  static std::vector<std::string> names();
  static void clear();
  // Grows with every add and clear, so a table built from the registry can
  // tell that the pictures it holds are no longer the registry's.
  static std::uint64_t generation();
};

// A sprite covering a whole picture.
SpritePtr makeSprite(std::string name, std::shared_ptr<Picture> picture, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
