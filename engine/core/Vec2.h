// Small value types shared by every engine module.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Plain pair of floats, passed by value; a default one is the origin.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Component by component, not the dot product: (2, 3) * (4, 5) is (8, 15).
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact float comparison with no tolerance, so results of different calculations can differ by a
  // rounding step.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is 1.
  // Zero means parallel, or a zero vector.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  Vec2 normalized() const {
    const float l = length();
    // A zero vector stays zero instead of becoming NaN, so callers that need a real direction must
    // test for it, as ParticleSystem::setDirection does.
    return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // t is not clamped: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0).
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Sprite::rect uses this type with y counted from the top of the picture, so there y is the top
// edge.
struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  // All four edges count as inside, so two rects that share an edge both contain a point on it. A
  // negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Dividing by 255 maps 255 to exactly 1, and 51 to 0.2.
  static constexpr Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; false (and *out untouched) on anything else.
  static bool fromHex(const char* text, Color* out);
};

}  // namespace engine
