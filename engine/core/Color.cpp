/*
 * Parses a colour written as # plus six or eight hex digits, and writes the output only after
 * every digit has proved valid.
 */
#include <cstring>

#include "engine/core/Vec2.h"

namespace engine {
namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::fromHex(const char* text, Color* out) {
  if (text == nullptr || out == nullptr || text[0] != '#') return false;
  const std::size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour.
  int bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < n / 2; ++i) {
    const int hi = hexDigit(text[1 + 2 * i]);
    const int lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    // For "#FF8000" this yields 15 * 16 + 15 = 255, then 128, then 0.
    bytes[i] = hi * 16 + lo;
  }
  *out = rgba8(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
               static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
  return true;
}

}  // namespace engine
