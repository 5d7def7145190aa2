/*
 * Paints the start-up pictures from shapes and registers them under the names in LoadingArt.
 * registerLoadingArt fills in a format per picture, with borders where it is to be stretched, and
 * passes it on with the painter, which runs later when the registry draws. The painters share only
 * the constant palette and work with y growing upwards, laying shapes from back to front. The star
 * field comes from a local number sequence, so the result is the same at each start.
 */
#include "art/LoadingArt.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// The palette of the start-up screens.
const Color kSpaceDeep = Color::rgba8(8, 12, 30);
const Color kSpaceHigh = Color::rgba8(24, 36, 78);
const Color kPlanet = Color::rgba8(58, 110, 137);
const Color kPlanetLight = Color::rgba8(96, 160, 186);
const Color kPlanetDark = Color::rgba8(44, 81, 101);
const Color kAccent = Color::rgba8(255, 184, 60);
const Color kAccentLight = Color::rgba8(255, 218, 120);
// An alpha of 235 lets a little of the scene show through the bar's frame.
const Color kFrame = Color::rgba8(16, 22, 40, 235);
const Color kFrameEdge = Color::rgba8(120, 150, 190);
const Color kHull = Color::rgba8(205, 212, 224);
const Color kHullEdge = Color::rgba8(60, 72, 96);

// A fixed sequence for the star field, so the picture is the same on every
// start and no random stream of the game is touched.
std::uint32_t nextStar(std::uint32_t& state) {
  // A linear congruential step; unsigned arithmetic wraps at 32 bits, which is well defined and
  // gives the same numbers on every platform. The low bits of such a sequence repeat quickly, so
  // the lowest 8 are dropped before callers take a remainder.
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

void paintBackground(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Sky in bands from deep at the bottom to lighter at the top.
  const int bands = 24;
  // Dividing by bands - 1 makes t reach exactly 0 on the first band and 1 on the last, so both end
  // colours appear unmixed.
  for (int i = 0; i < bands; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
    const Color c{kSpaceDeep.r + (kSpaceHigh.r - kSpaceDeep.r) * t, kSpaceDeep.g + (kSpaceHigh.g - kSpaceDeep.g) * t,
                  kSpaceDeep.b + (kSpaceHigh.b - kSpaceDeep.b) * t, 1.0f};
    // A band is 540 / 24 = 22.5 pixels high, so its edges can fall inside a pixel row. The extra
    // pixel of height overlaps the next band, which is painted over it, and no seam shows.
    p.fillRect({0.0f, h * static_cast<float>(i) / bands, w, h / bands + 1.0f}, c);
  }
  std::uint32_t seed = 20240611u;
  // Each star takes four numbers in a fixed order: x, y, radius, alpha. They are drawn in separate
  // statements because the order of evaluation inside one call is not guaranteed. One more or one
  // fewer draw would move all the stars that follow.
  for (int i = 0; i < 160; ++i) {
    const float x = static_cast<float>(nextStar(seed) % 10000u) / 10000.0f * w;
    const float y = static_cast<float>(nextStar(seed) % 10000u) / 10000.0f * h;
    // Radii run from 0.6 to just under 2 pixels.
    const float r = 0.6f + static_cast<float>(nextStar(seed) % 100u) / 100.0f * 1.4f;
    // The remainder is at most 134, so alpha stays within 120 to 254 and fits the byte.
    const auto alpha = static_cast<std::uint8_t>(120 + nextStar(seed) % 135u);
    p.fillCircle({x, y}, r, Color::rgba8(230, 236, 255, alpha));
  }
  // A planet rising from the lower left, with a ring and two continents.
  const Vec2 centre{w * 0.18f, -h * 0.18f};
  // At a height of 540 the radius is 334.8 and the centre lies 97.2 below the picture, so only a
  // cap up to y 237.6 is seen. The wider translucent disc goes first and leaves a 10 pixel haze
  // around the edge.
  const float radius = h * 0.62f;
  p.fillCircle(centre, radius + 10.0f, Color::rgba8(96, 160, 186, 60));
  p.fillCircle(centre, radius, kPlanet);
  // The patches are placed in fractions of the radius and stay inside the disc, so nothing needs
  // clipping at the planet's edge.
  p.fillEllipse({centre.x + radius * 0.25f, centre.y + radius * 0.55f}, {radius * 0.3f, radius * 0.14f}, kPlanetLight);
  p.fillEllipse({centre.x - radius * 0.35f, centre.y + radius * 0.72f}, {radius * 0.18f, radius * 0.08f}, kPlanetLight);
  p.fillEllipse({centre.x + radius * 0.55f, centre.y + radius * 0.2f}, {radius * 0.16f, radius * 0.1f}, kPlanetDark);
  // A small moon and a distant ship on the right.
  p.fillCircle({w * 0.82f, h * 0.74f}, h * 0.06f, Color::rgba8(190, 196, 214));
  p.fillCircle({w * 0.835f, h * 0.755f}, h * 0.018f, Color::rgba8(150, 156, 176));
  const float sx = w * 0.66f;
  const float sy = h * 0.52f;
  const float s = h * 0.05f;
  // Four points around (sx, sy) in units of s: two stern corners, the nose at 1.4 and a notch in
  // the stern, so s alone scales the ship and its exhaust.
  const std::vector<Vec2> ship = {{sx - s, sy - s * 0.5f}, {sx + s * 1.4f, sy}, {sx - s, sy + s * 0.5f}, {sx - s * 0.5f, sy}};
  p.fillPolygon(ship, kHull);
  p.strokePolyline(ship, 2.0f, kHullEdge, true);
  p.fillEllipse({sx - s * 1.25f, sy}, {s * 0.35f, s * 0.14f}, kAccent);
}

void paintBarFrame(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({1.0f, 1.0f, w - 2.0f, h - 2.0f}, 10.0f, kFrame);
  // The outline is inset one pixel more than the fill, so its 2 pixel stroke straddles a line just
  // inside the fill's edge and covers the rim.
  p.strokeRoundedRect({2.0f, 2.0f, w - 4.0f, h - 4.0f}, 9.0f, 2.0f, kFrameEdge);
}

void paintBarFill(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRect({0.0f, 0.0f, w, h}, kAccent);
  // The lighter colour takes the upper 45 percent as a sheen, under the stripes.
  p.fillRect({0.0f, h * 0.55f, w, h * 0.45f}, kAccentLight);
  // Slanted stripes; the bar crops the picture, so they never stretch.
  for (float x = -h; x < w; x += 2.0f * h) {
    const std::vector<Vec2> stripe = {{x, 0.0f}, {x + h * 0.8f, 0.0f}, {x + h * 1.8f, h}, {x + h, h}};
    p.fillPolygon(stripe, Color::rgba8(255, 255, 255, 46));
  }
  // Last, so the shadow line along the bottom also crosses the stripes.
  p.fillRect({0.0f, 0.0f, w, 3.0f}, Color::rgba8(190, 120, 20));
}

void paintNoConnection(Painter& p) {
  const float w = static_cast<float>(p.width());
  const Vec2 c{w * 0.5f, w * 0.5f};
  p.fillCircle(c, w * 0.47f, Color::rgba8(20, 24, 40, 220));
  p.strokeCircle(c, w * 0.45f, w * 0.04f, Color::rgba8(244, 75, 40));
  // The signal: a dot and two arcs above it.
  const Vec2 base{c.x, w * 0.26f};
  p.fillCircle(base, w * 0.06f, Color::white());
  // Both arcs share the dot's centre and sweep a quarter circle from 45 to 135 degrees, symmetric
  // about straight up.
  for (float r : {w * 0.2f, w * 0.34f}) {
    std::vector<Vec2> arc;
    // Inclusive bound: 16 segments need 17 points, and the last one closes the sweep at 135
    // degrees.
    for (int i = 0; i <= 16; ++i) {
      const float a = 0.785398f + 1.570796f * static_cast<float>(i) / 16.0f;
      arc.push_back({base.x + r * std::cos(a), base.y + r * std::sin(a)});
    }
    p.strokePolyline(arc, w * 0.06f, Color::white());
  }
  // Drawn last so that the slash crosses the signal; its ends stay inside the ring.
  p.drawLine({w * 0.22f, w * 0.22f}, {w * 0.78f, w * 0.78f}, w * 0.08f, Color::rgba8(244, 75, 40));
}

void paintRetryButton(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The darker shape starts at y 2 and the face at 8, while both end 2 below the top, so a 6 pixel
  // lip remains at the bottom. The colours repeat the planet's numbers but are written out, so a
  // palette change does not reach them.
  p.fillRoundedRect({2.0f, 2.0f, w - 4.0f, h - 4.0f}, 22.0f, Color::rgba8(44, 81, 101));
  p.fillRoundedRect({2.0f, 8.0f, w - 4.0f, h - 10.0f}, 22.0f, Color::rgba8(58, 110, 137));
  p.fillRoundedRect({10.0f, h * 0.55f, w - 20.0f, h * 0.3f}, 14.0f, Color::rgba8(255, 255, 255, 36));
}

void paintWaitingSpaceship(Painter& p) {
  const float w = static_cast<float>(p.width());
  const Vec2 c{w * 0.5f, w * 0.5f};
  // Pointing up; the overlay turns it.
  const std::vector<Vec2> hull = {{c.x, w * 0.94f}, {c.x + w * 0.16f, w * 0.5f}, {c.x + w * 0.34f, w * 0.22f},
                                  {c.x + w * 0.12f, w * 0.16f}, {c.x, w * 0.06f},  {c.x - w * 0.12f, w * 0.16f},
                                  {c.x - w * 0.34f, w * 0.22f}, {c.x - w * 0.16f, w * 0.5f}};
  p.fillPolygon(hull, kHull);
  p.strokePolyline(hull, 3.0f, kHullEdge, true);
  p.fillEllipse({c.x, w * 0.58f}, {w * 0.06f, w * 0.1f}, Color::rgba8(90, 170, 230));
  // The engine lights overlap the tail and come after the hull, or it would hide them.
  p.fillCircle({c.x - w * 0.1f, w * 0.12f}, w * 0.045f, kAccent);
  p.fillCircle({c.x + w * 0.1f, w * 0.12f}, w * 0.045f, kAccent);
}

}  // namespace

// Call this before the registry draws, so that the names resolve to finished pictures.
void registerLoadingArt() {
  engine::PictureFormat background{960, 540};
  engine::ArtRegistry::add(LoadingArt::BACKGROUND, background, paintBackground);

  engine::PictureFormat frame{64, 48};
  // The 16 pixel borders hold the rounded corners of radius 10, which therefore keep their shape
  // when the frame is stretched; the part between them is 32 by 16.
  frame.borderLeft = frame.borderRight = 16;
  frame.borderTop = frame.borderBottom = 16;
  engine::ArtRegistry::add(LoadingArt::BAR_FRAME, frame, paintBarFrame);

  // No borders here: the picture is made wide because the bar crops it rather than stretching it.
  engine::PictureFormat fill{2048, 40};
  engine::ArtRegistry::add(LoadingArt::BAR_FILL, fill, paintBarFill);

  engine::ArtRegistry::add(LoadingArt::NO_CONNECTION, engine::PictureFormat{96, 96}, paintNoConnection);

  engine::PictureFormat button{96, 96};
  // 30 is more than the corner radius of 22 plus its inset of 2, so the curves stay out of the
  // stretched middle.
  button.borderLeft = button.borderRight = button.borderTop = button.borderBottom = 30;
  engine::ArtRegistry::add(LoadingArt::RETRY_BUTTON, button, paintRetryButton);

  engine::ArtRegistry::add(LoadingArt::WAITING_SPACESHIP, engine::PictureFormat{128, 128}, paintWaitingSpaceship);
}

}  // namespace game
