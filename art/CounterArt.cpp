/*
 * Paints the currency counters' pictures and registers them under the names in counterart. The
 * icons share a 128x128 canvas and are mostly drawn from fixed points on it, with y upwards; the
 * frame and the two elixir bars follow the Painter's size instead. Each icon is built from back to
 * front, a dark outline shape first and lighter ones over it.
 */
#include "art/CounterArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtPalette.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::PictureFormat;
using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// Not a free setting: the coin and the screw take their centre from it, but their radii and the
// other icons' points are plain numbers for 128. As a constexpr it may also stand in float brace
// lists, where a variable int would be rejected as narrowing.
constexpr int kIcon = 128;

const Color kGold = palette::GOLD;
const Color kGoldDark = palette::GOLD_DARK;
const Color kGoldLight = palette::GOLD_LIGHT;
const Color kSteel = palette::STEEL;
const Color kSteelDark = palette::STEEL_DARK;
// Shared by the flask and its fill bar, so that both change together.
const Color kElixir = Color::rgba8(196, 72, 214);
const Color kElixirLight = Color::rgba8(234, 140, 246);

void paintCounterFrame(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 30, Color::rgba8(110, 150, 200, 230));
  p.fillRoundedRect({3, 3, w - 6, h - 6}, 27, Color::rgba8(16, 26, 46, 230));
}

void paintCash(Painter& p) {
  const Vec2 c{kIcon / 2.0f, kIcon / 2.0f};
  p.fillCircle(c, 60, kGoldDark);
  p.fillCircle(c, 54, kGold);
  p.strokeCircle(c, 42, 5, kGoldLight);
  p.drawText("$", {0, 0, kIcon, kIcon}, 70, kGoldDark, engine::TextAlign::Center, engine::FontFace::Bold);
}

// Corner i lies at startDegrees + 360 * i / corners, counter-clockwise from the right. For the
// screw's rim (centre 64, radius 60, 6 corners, start 0) the first two are (124, 64) and about
// (94, 116). With corners = 0 the loop does not run and the list is empty, so nothing is divided
// by zero.
std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int corners, float startDegrees) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) *
                    std::numbers::pi_v<float> / 180.0f;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

// The head of a screw seen from above: a hexagon with a cross slot.
void paintScrew(Painter& p) {
  const Vec2 c{kIcon / 2.0f, kIcon / 2.0f};
  p.fillPolygon(regularPolygon(c, 60, 6, 0), kSteelDark);
  p.fillPolygon(regularPolygon(c, 53, 6, 0), kSteel);
  p.fillCircle(c, 36, Color::rgba8(150, 160, 172));
  // The slots reach 26 from the centre and stay inside the disc of radius 36.
  p.drawLine({c.x - 26, c.y}, {c.x + 26, c.y}, 12, kSteelDark);
  p.drawLine({c.x, c.y - 26}, {c.x, c.y + 26}, 12, kSteelDark);
}

void paintDiamond(Painter& p) {
  const std::array<Vec2, 5> outline{Vec2{14, 84}, Vec2{40, 112}, Vec2{88, 112}, Vec2{114, 84}, Vec2{64, 14}};
  p.fillPolygon(outline, Color::rgba8(40, 150, 200));
  // The facets below reuse these corners: the table starts from (42, 107) and (86, 107), the left
  // facet from (20, 84) and (64, 22). Move one and the facets must follow, or they stick out over
  // the rim.
  const std::array<Vec2, 5> inner{Vec2{20, 84}, Vec2{42, 107}, Vec2{86, 107}, Vec2{108, 84}, Vec2{64, 22}};
  p.fillPolygon(inner, Color::rgba8(86, 210, 240));
  const std::array<Vec2, 4> table{Vec2{42, 107}, Vec2{86, 107}, Vec2{76, 84}, Vec2{52, 84}};
  p.fillPolygon(table, Color::rgba8(170, 240, 255));
  const std::array<Vec2, 3> left{Vec2{20, 84}, Vec2{52, 84}, Vec2{64, 22}};
  p.fillPolygon(left, Color::rgba8(60, 180, 225));
}

// A round flask of elixir with a narrow neck.
void paintElixir(Painter& p) {
  // The neck goes first so that the flask, whose top is at y = 94, and the stopper from y = 104
  // cover its ends; only the part between them stays visible.
  p.fillRect({50, 78, 28, 34}, Color::rgba8(210, 200, 226));
  p.fillRoundedRect({42, 104, 44, 14}, 5, Color::rgba8(150, 120, 90));
  p.fillCircle({64, 50}, 44, Color::rgba8(120, 36, 140));
  p.fillCircle({64, 50}, 39, kElixir);
  p.fillEllipse({50, 64}, {12, 8}, Color::rgba8(255, 255, 255, 120));
}

void paintElixirBar(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, h / 2, kElixir);
  p.fillRoundedRect({4, h * 0.5f, w - 8, h * 0.35f}, h * 0.17f, kElixirLight);
}

void paintElixirBarBack(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, h / 2, Color::rgba8(0, 0, 0, 150));
}

// A shield with a star.
void paintLeague(Painter& p) {
  const std::array<Vec2, 5> shield{Vec2{16, 116}, Vec2{112, 116}, Vec2{112, 62}, Vec2{64, 8}, Vec2{16, 62}};
  p.fillPolygon(shield, Color::rgba8(40, 70, 150));
  const std::array<Vec2, 5> inner{Vec2{24, 108}, Vec2{104, 108}, Vec2{104, 64}, Vec2{64, 19}, Vec2{24, 64}};
  p.fillPolygon(inner, Color::rgba8(74, 124, 226));
  std::vector<Vec2> star;
  // Starting at 90 degrees puts a tip straight up, at (64, 102), just under the inner shield's top
  // edge at 108. Tips at 32 and notches at 13 alternate every 36 degrees, which makes five points.
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    const float r = i % 2 == 0 ? 32.0f : 13.0f;
    star.push_back({64 + r * std::cos(a), 70 + r * std::sin(a)});
  }
  p.fillPolygon(star, kGoldLight);
}

// A lightning bolt.
void paintStrength(Painter& p) {
  const std::array<Vec2, 7> bolt{Vec2{76, 122}, Vec2{28, 60}, Vec2{60, 60}, Vec2{46, 6},
                                 Vec2{102, 76}, Vec2{68, 76}, Vec2{88, 122}};
  p.fillPolygon(bolt, Color::rgba8(196, 84, 18));
  // The same seven corners in the same order as the bolt, drawn inwards, so the dark shape remains
  // as an outline; change both together.
  const std::array<Vec2, 7> core{Vec2{77, 114}, Vec2{37, 65}, Vec2{66, 65}, Vec2{56, 22},
                                 Vec2{93, 71}, Vec2{62, 71}, Vec2{80, 114}};
  p.fillPolygon(core, Color::rgba8(255, 170, 50));
}

}  // namespace

void registerCounterArt() {
  PictureFormat frame{96, 96};
  // A border of 36 takes in the frame's corners of radius 30 and leaves 96 - 72 = 24 pixels in the
  // middle to stretch.
  frame.borderLeft = frame.borderBottom = frame.borderRight = frame.borderTop = 36;
  engine::ArtRegistry::add(counterart::FRAME, frame, paintCounterFrame);
  engine::ArtRegistry::add(counterart::CASH, PictureFormat{kIcon, kIcon}, paintCash);
  engine::ArtRegistry::add(counterart::SCREW, PictureFormat{kIcon, kIcon}, paintScrew);
  engine::ArtRegistry::add(counterart::DIAMOND, PictureFormat{kIcon, kIcon}, paintDiamond);
  engine::ArtRegistry::add(counterart::ELIXIR, PictureFormat{kIcon, kIcon}, paintElixir);
  // The fill bar is cropped, never stretched, so it is drawn at the width it shows.
  engine::ArtRegistry::add(counterart::ELIXIR_BAR, PictureFormat{360, 28}, paintElixirBar);
  PictureFormat back{64, 28};
  // Equal to the radius of the round ends (28 / 2), so the ends keep their shape while the 36
  // pixels between them stretch.
  back.borderLeft = back.borderRight = 14;
  engine::ArtRegistry::add(counterart::ELIXIR_BAR_BACK, back, paintElixirBarBack);
  engine::ArtRegistry::add(counterart::LEAGUE, PictureFormat{kIcon, kIcon}, paintLeague);
  engine::ArtRegistry::add(counterart::STRENGTH, PictureFormat{kIcon, kIcon}, paintStrength);
}

}  // namespace game
