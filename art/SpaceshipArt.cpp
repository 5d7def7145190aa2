#include "art/SpaceshipArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "fleet/SpaceshipAssets.h"
#include "fleet/SpaceshipColliderPoints.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::PictureFormat;
using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// The table the battle and the hangar read: the mount points and the hit
// outlines, so the pictures line up with them by construction.
const SpaceshipAssets& tables() {
  static const SpaceshipAssets assets({}, {});
  return assets;
}

// The part of a closed outline on one side of the horizontal line at y
// (above it with `keepAbove`). Clipping against one line keeps a concave
// outline's notches, where a chord from the lowest to the highest point
// would paint across them; the pieces it joins along the line add no area.
std::vector<Vec2> clipAtY(const std::vector<Vec2>& outline, float y, bool keepAbove) {
  std::vector<Vec2> out;
  const auto inside = [&](Vec2 v) { return keepAbove ? v.y >= y : v.y <= y; };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const float t = (y - a.y) / (b.y - a.y);
      out.push_back({a.x + (b.x - a.x) * t, y});
    }
  }
  return out;
}

// How far the hull reaches towards the nose on the horizontal line at y, short of `limit`.
float noseAt(const std::vector<Vec2>& outline, float y, float limit) {
  float reach = -1e9f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    if ((a.y <= y && y <= b.y) || (b.y <= y && y <= a.y)) {
      const float x = a.y == b.y ? std::max(a.x, b.x) : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
      if (x <= limit) reach = std::max(reach, x);
    }
  }
  return reach;
}

// The hull colour of each type, close to its hit colour.
const std::array<Color, spaceshipart::SPACESHIP_TYPES> kHullColors{
    Color::rgba8(231, 170, 40),  Color::rgba8(82, 168, 60),   Color::rgba8(150, 196, 50),
    Color::rgba8(130, 144, 152), Color::rgba8(70, 190, 160),  Color::rgba8(160, 176, 92),
    Color::rgba8(196, 52, 46),   Color::rgba8(220, 200, 40),  Color::rgba8(150, 146, 160),
    Color::rgba8(236, 140, 40)};

const Color kRim = Color::rgba8(24, 30, 44);
const Color kSteel = Color::rgba8(150, 160, 172);
const Color kSteelDark = Color::rgba8(70, 78, 92);
const Color kGlass = Color::rgba8(140, 210, 245);

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color lighten(Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }

Vec2 toPicture(Vec2 p) { return {p.x + spaceshipart::HULL_WIDTH / 2.0f, p.y + spaceshipart::HULL_HEIGHT / 2.0f}; }

std::vector<Vec2> toPicture(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(toPicture(p));
  return out;
}

void paintHull(Painter& p, int type) {
  const Color body = kHullColors[static_cast<std::size_t>(type)];
  const std::vector<Vec2>& hull = SpaceshipColliderPoints::of(type);

  // Jets first, so the hull covers their inner end.
  for (Vec2 jet : tables().getJetPositions(type)) {
    const Vec2 j = toPicture(jet);
    p.fillRoundedRect({j.x - 2, j.y - 22, 46, 44}, 8, kRim);
    p.fillRoundedRect({j.x + 2, j.y - 18, 40, 36}, 6, kSteelDark);
  }
  // Gun barrels from inside the hull out to the mount: where a mount stands
  // beyond the nose, the barrel starts at the hull so it never floats.
  for (Vec2 gun : tables().getWeaponPositions(type)) {
    const float start = std::min(gun.x - 70, noseAt(hull, gun.y, gun.x) - 16);
    const Vec2 a = toPicture({start, gun.y});
    const Vec2 g = toPicture(gun);
    p.fillRect({a.x, g.y - 10, g.x - a.x, 20}, kRim);
    p.fillRect({a.x + 2, g.y - 6, g.x - a.x - 6, 12}, kSteel);
  }

  const std::vector<Vec2> outline = toPicture(hull);
  p.fillPolygon(outline, body);
  // The upper half lighter, for a simple light from above, and a darker band
  // along the middle line; both are the outline cut at a line, so they stay
  // inside the hull whatever its shape.
  const std::vector<Vec2> upper = toPicture(clipAtY(hull, 0, true));
  if (upper.size() >= 3) p.fillPolygon(upper, lighten(body, 0.25f));
  const std::vector<Vec2> band = toPicture(clipAtY(clipAtY(hull, 5, false), -5, true));
  if (band.size() >= 3) p.fillPolygon(band, shade(body, 0.7f));
  p.strokePolyline(outline, 8, kRim, true);

  for (Vec2 part : tables().getPartPositions(type)) {
    const Vec2 c = toPicture(part);
    p.fillCircle(c, 20, kRim);
    p.fillCircle(c, 15, shade(body, 0.6f));
  }
  const Vec2 cockpit = toPicture(tables().getCaptainPosition(type));
  p.fillEllipse(cockpit, {50, 40}, kRim);
  p.fillEllipse(cockpit, {44, 34}, kGlass);
  p.fillEllipse({cockpit.x - 14, cockpit.y + 12}, {14, 8}, Color::rgba8(230, 248, 255, 200));
}

// A pilot's helmet and visor; each dock has its own visor colour.
void paintCaptain(Painter& p, int dock) {
  static const std::array<Color, spaceshipart::CAPTAINS> visors{
      Color::rgba8(250, 180, 40), Color::rgba8(90, 200, 90),  Color::rgba8(80, 160, 240), Color::rgba8(230, 80, 80),
      Color::rgba8(190, 110, 230), Color::rgba8(60, 210, 200), Color::rgba8(240, 130, 40), Color::rgba8(200, 200, 60),
      Color::rgba8(150, 150, 170), Color::rgba8(240, 120, 170)};
  p.fillCircle({40, 40}, 34, kRim);
  p.fillCircle({40, 40}, 30, Color::rgba8(236, 238, 242));
  p.fillRoundedRect({22, 30, 44, 22}, 10, visors[static_cast<std::size_t>(dock)]);
  p.fillRoundedRect({28, 42, 14, 6}, 3, Color::rgba8(255, 255, 255, 180));
}

// In the hull's pixel space, like the hull: a shot is drawn at the hull's scale.
void paintBullet(Painter& p, int type) {
  const Color c = lighten(kHullColors[static_cast<std::size_t>(type)], 0.2f);
  p.fillEllipse({48, 20}, {46, 18}, kRim);
  p.fillEllipse({50, 20}, {40, 14}, shade(c, 0.8f));
  p.fillEllipse({56, 20}, {30, 10}, c);
  p.fillEllipse({64, 23}, {16, 5}, Color::rgba8(255, 255, 255, 230));
}

void paintExplosion(Painter& p) {
  const Vec2 c{128, 128};
  auto burst = [&](float outer, float inner, Color color) {
    std::vector<Vec2> points;
    for (int i = 0; i < 24; ++i) {
      const float r = (i % 2 == 0) ? outer : inner;
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 12.0f;
      points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.fillPolygon(points, color);
  };
  burst(124, 80, Color::rgba8(220, 60, 30, 230));
  burst(96, 60, Color::rgba8(250, 150, 40, 240));
  p.fillCircle(c, 48, Color::rgba8(255, 230, 120));
  p.fillCircle(c, 24, Color::rgba8(255, 255, 230));
}

// The part pictures: laser, cannon, poison, flamethrower, rocket, machine gun.
void paintPart(Painter& p, int type) {
  p.fillRoundedRect({6, 6, 116, 116}, 22, kRim);
  p.fillRoundedRect({12, 12, 104, 104}, 18, Color::rgba8(46, 58, 80));
  switch (type) {
    case 0:
      p.fillRect({20, 58, 44, 14}, kSteel);
      p.drawLine({64, 65}, {112, 65}, 8, Color::rgba8(255, 70, 70));
      p.drawLine({64, 65}, {112, 65}, 3, Color::rgba8(255, 220, 220));
      break;
    case 1:
      p.fillRoundedRect({18, 44, 54, 40}, 10, kSteelDark);
      p.fillRect({66, 54, 44, 20}, kSteel);
      p.fillCircle({40, 64}, 10, kSteel);
      break;
    case 2:
      p.fillCircle({64, 54}, 30, Color::rgba8(110, 200, 60));
      p.fillRect({56, 80, 16, 22}, Color::rgba8(200, 220, 200));
      p.fillCircle({54, 60}, 7, Color::rgba8(40, 90, 20));
      p.fillCircle({74, 48}, 5, Color::rgba8(40, 90, 20));
      break;
    case 3: {
      p.fillRect({18, 56, 48, 16}, kSteel);
      const std::array<Vec2, 5> flame{Vec2{66, 64}, Vec2{110, 92}, Vec2{96, 64}, Vec2{112, 38}, Vec2{66, 60}};
      p.fillPolygon(flame, Color::rgba8(250, 140, 30));
      break;
    }
    case 4: {
      p.fillRoundedRect({24, 54, 64, 20}, 9, Color::rgba8(220, 224, 230));
      const std::array<Vec2, 3> tip{Vec2{88, 54}, Vec2{110, 64}, Vec2{88, 74}};
      p.fillPolygon(tip, Color::rgba8(220, 60, 50));
      const std::array<Vec2, 3> fin{Vec2{24, 74}, Vec2{40, 74}, Vec2{20, 90}};
      p.fillPolygon(fin, Color::rgba8(220, 60, 50));
      break;
    }
    default:
      for (int i = 0; i < 3; ++i) p.fillRect({30, 44.0f + 14.0f * static_cast<float>(i), 76, 8}, kSteel);
      p.fillRoundedRect({18, 40, 26, 48}, 6, kSteelDark);
      break;
  }
}

}  // namespace

std::vector<Vec2> spaceshipHullOutline(int type) { return SpaceshipColliderPoints::of(type); }

void registerSpaceshipArt() {
  const std::string ships = "Textures/Game/Spaceships/";
  for (int type = 0; type < spaceshipart::SPACESHIP_TYPES; ++type) {
    engine::ArtRegistry::add(ships + "Spaceship_" + std::to_string(type),
                             PictureFormat{spaceshipart::HULL_WIDTH, spaceshipart::HULL_HEIGHT},
                             [type](Painter& p) { paintHull(p, type); });
    engine::ArtRegistry::add(ships + "Bullet_" + std::to_string(type), PictureFormat{96, 40},
                             [type](Painter& p) { paintBullet(p, type); });
  }
  for (int dock = 0; dock < spaceshipart::CAPTAINS; ++dock) {
    engine::ArtRegistry::add(ships + "Spaceship_Captain_" + std::to_string(dock), PictureFormat{80, 80},
                             [dock](Painter& p) { paintCaptain(p, dock); });
  }
  engine::ArtRegistry::add(ships + "Spaceships_Explosion", PictureFormat{256, 256}, paintExplosion);
  const std::string parts = "Textures/Game/Parts/";
  for (int type = 0; type < spaceshipart::PART_TYPES; ++type) {
    engine::ArtRegistry::add(parts + "Parts_" + std::to_string(type), PictureFormat{128, 128},
                             [type](Painter& p) { paintPart(p, type); });
  }
}

}  // namespace game
