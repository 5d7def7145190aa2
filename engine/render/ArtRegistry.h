// Where the game's pictures come from: a painter function is registered for
// each sprite name, and all of them are drawn once at start-up into the
// SpriteRegistry, under the names the game's code looks up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Painter;

struct PictureFormat {
  int width = 64;   // picture pixels
  int height = 64;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  // Nine-slice borders in pixels (left, bottom, right, top).
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  // A nine-sliced picture with the same border on every side.
  static PictureFormat sliced(int width, int height, float border) {
    PictureFormat format{width, height};
    format.borderLeft = format.borderBottom = format.borderRight = format.borderTop = border;
    return format;
  }
};

class ArtRegistry {
 public:
  using PaintFunction = std::function<void(Painter& painter)>;

  // Replaces a painter of the same name.
  static void add(std::string spriteName, PictureFormat format, PaintFunction paint);
  static bool has(std::string_view spriteName);
  static std::vector<std::string> names();

  // Draws every registered painter into a fresh picture and puts the sprite
  // into the SpriteRegistry. An PictureFormat with a size below 1 pixel is skipped with
  // a log line. Returns how many sprites were drawn.
  static int drawAll();
  // Draws one (false, with a log line, when none has that name).
  static bool draw(std::string_view spriteName);

  static void clear();  // tests
};

}  // namespace engine
