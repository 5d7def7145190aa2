// Pixel reading for the drawing tests, in the engine's space (origin
// bottom-left, y up), so expectations read like the code that draws.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "engine/core/Sprite.h"

namespace rendertest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba at(const engine::Picture& p, int x, int y) {
  const std::uint8_t* px = p.pixel(x, p.height - 1 - y);
  return {px[0], px[1], px[2], px[3]};
}

inline bool near(Rgba c, Rgba want, int tolerance = 3) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance && std::abs(c.a - want.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgba c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

}  // namespace rendertest
