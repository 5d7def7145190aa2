/*
 * Draws the battle screens' pictures in code and hands each painter, with its name and pixel
 * format, to engine::ArtRegistry. registerBattleArt() is the one way in; the painters are local to
 * this file and run when the registry calls them with a Painter. They measure largely by shares of
 * the picture's width and height, with y growing upwards, but rims, insets and corner radii are
 * often fixed pixels, so a changed format needs a look at its painter. Later shapes cover earlier
 * ones, so the order of calls matters. Painters share no changing state, and stars and rock
 * corners come from a fixed hash, so they repeat exactly.
 */
#include "art/BattleArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtPalette.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::Color;
using engine::Painter;
using engine::PictureFormat;
using engine::Rect;
using engine::Vec2;

// The two ends of the backdrop's blend, kNight at the bottom and kDeep at the top; kDeep is higher
// in each channel, so the sky brightens upwards.
const Color kNight = Color::rgba8(10, 14, 36);
const Color kDeep = Color::rgba8(22, 30, 70);
const Color kRim = Color::rgba8(24, 30, 44);
// With alpha 235 of 255, about 8% of the edge colour mixes in, because paintPanel lays the fill
// over a full-size shape in kPanelEdge.
const Color kPanel = Color::rgba8(30, 40, 72, 235);
const Color kPanelEdge = Color::rgba8(96, 120, 190);

float w(const Painter& p) { return static_cast<float>(p.width()); }
float h(const Painter& p) { return static_cast<float>(p.height()); }

// A cheap repeatable hash for star positions (the art must not touch the game's random streams).
float hash01(int i, int salt) {
  // Unsigned on purpose: the products overflow and wrap, which is well defined for std::uint32_t
  // but would not be for int. The salt gives one index several unrelated values.
  std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  // Keeps the low 16 bits, so the result lies between 0 and 1 with both ends possible: 0xFFFF
  // gives exactly 1.
  return static_cast<float>(x & 0xFFFFu) / 65535.0f;
}

void paintBackdrop(Painter& p) {
  // Bands from a deep blue top to a near-black bottom.
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    // Divided by kBands - 1 so that the last band reaches kDeep in full: i = 0 gives 0 and i = 23
    // gives 1.
    const float t = static_cast<float>(i) / (kBands - 1);
    const Color c{kNight.r + (kDeep.r - kNight.r) * t, kNight.g + (kDeep.g - kNight.g) * t,
                  kNight.b + (kDeep.b - kNight.b) * t, 1.0f};
    // Each band is one unit taller than its share (23.5 instead of 22.5 at 540), so no gap shows
    // where two bands meet at a fraction of a pixel; the next band covers the surplus.
    p.fillRect({0, h(p) * static_cast<float>(i) / kBands, w(p), h(p) / kBands + 1}, c);
  }
  // A faint nebula.
  p.fillEllipse({w(p) * 0.22f, h(p) * 0.7f}, {w(p) * 0.2f, h(p) * 0.16f}, Color::rgba8(90, 50, 140, 40));
  p.fillEllipse({w(p) * 0.78f, h(p) * 0.3f}, {w(p) * 0.22f, h(p) * 0.14f}, Color::rgba8(40, 90, 150, 40));
  for (int i = 0; i < 220; ++i) {
    // Salts 1 to 4 stand for x, y, radius and brightness. Sharing a salt would tie two of them
    // together, for instance putting all stars on the diagonal.
    const Vec2 c{hash01(i, 1) * w(p), hash01(i, 2) * h(p)};
    const float r = 0.6f + 1.6f * hash01(i, 3);
    // The alpha runs from 90 to 250 and so fits the 8-bit cast; a larger factor could pass 255.
    p.fillCircle(c, r, Color::rgba8(255, 255, 255, static_cast<std::uint8_t>(90 + 160 * hash01(i, 4))));
  }
}

void paintPlanet(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  // At 256 pixels r is 124 and the halo 127, which leaves one pixel free at the picture's edge.
  const float r = w(p) / 2 - 4;
  p.fillCircle(c, r + 3, Color::rgba8(110, 170, 255, 70));
  p.fillCircle(c, r, Color::rgba8(60, 110, 190));
  p.fillEllipse({c.x - r * 0.2f, c.y + r * 0.35f}, {r * 0.55f, r * 0.18f}, Color::rgba8(90, 150, 220));
  p.fillEllipse({c.x + r * 0.25f, c.y - r * 0.25f}, {r * 0.45f, r * 0.14f}, Color::rgba8(80, 140, 110));
  p.fillEllipse({c.x - r * 0.35f, c.y - r * 0.5f}, {r * 0.3f, r * 0.1f}, Color::rgba8(90, 150, 220));
  // The night side.
  std::vector<Vec2> shadow;
  // The outer limb of the shadow, from the bottom pole (-90 degrees) over the right side to the
  // top pole, on the planet's own radius.
  for (int i = 0; i <= 48; ++i) {
    const float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 48;
    shadow.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  // Runs back from the top pole to the bottom one, so both arcs form one closed outline. Its x
  // radius is only 0.45 r, which makes a crescent: at 256 pixels and mid height it spans x = 183.8
  // to 252.
  for (int i = 48; i >= 0; --i) {
    const float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 48;
    shadow.push_back({c.x + r * 0.45f * std::cos(a), c.y + r * std::sin(a)});
  }
  p.fillPolygon(shadow, Color::rgba8(8, 12, 40, 150));
}

void paintMoon(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  p.fillCircle(c, w(p) / 2 - 2, Color::rgba8(180, 184, 196));
  // The craters' offsets and radii are pixels chosen to lie inside the disc of a 64-pixel picture
  // (radius 30); they do not scale with the format.
  p.fillCircle({c.x - 10, c.y + 8}, 9, Color::rgba8(140, 144, 158));
  p.fillCircle({c.x + 12, c.y - 10}, 6, Color::rgba8(140, 144, 158));
}

void paintAsteroid(Painter& p) {
  std::vector<Vec2> rock;
  for (int i = 0; i < 11; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 11;
    // Corners lie 0.38 to 0.48 of the width and height from the centre, so the rock stays inside
    // the picture. Salt 7 is not used by the stars.
    const float r = 0.38f + 0.1f * hash01(i, 7);
    rock.push_back({w(p) / 2 + w(p) * r * std::cos(a), h(p) / 2 + h(p) * r * std::sin(a)});
  }
  p.fillPolygon(rock, Color::rgba8(110, 94, 84));
  p.fillCircle({w(p) * 0.4f, h(p) * 0.55f}, w(p) * 0.08f, Color::rgba8(80, 68, 60));
  p.fillCircle({w(p) * 0.62f, h(p) * 0.38f}, w(p) * 0.06f, Color::rgba8(80, 68, 60));
}

void paintSatellite(Painter& p) {
  // The two panels end at 0.34 and start at 0.66 of the width while the body spans 0.36 to 0.64,
  // leaving a gap of about two pixels on each side at 96 wide.
  p.fillRect({0, h(p) * 0.3f, w(p) * 0.34f, h(p) * 0.4f}, Color::rgba8(60, 110, 200));
  p.fillRect({w(p) * 0.66f, h(p) * 0.3f, w(p) * 0.34f, h(p) * 0.4f}, Color::rgba8(60, 110, 200));
  p.fillRoundedRect({w(p) * 0.36f, h(p) * 0.2f, w(p) * 0.28f, h(p) * 0.6f}, 6, palette::STEEL);
  p.drawLine({w(p) * 0.5f, h(p) * 0.8f}, {w(p) * 0.5f, h(p)}, 3, palette::STEEL_DARK);
}

void paintDock(Painter& p) {
  // Two translucent ellipses, the smaller on top, so the glow is stronger in the middle. The fixed
  // insets need a picture wider than 32 and higher than 20.
  p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2 - 2, h(p) / 2 - 2}, Color::rgba8(60, 200, 255, 40));
  p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2 - 16, h(p) / 2 - 10}, Color::rgba8(60, 200, 255, 60));
}

// Draws a pill: the edge colour over the whole picture, the fill inset by 2, then a faint white
// shine from 0.55 to 0.8 of the height. The picture must be higher than 4 for any fill to remain;
// the 8-high speed bar keeps 4.
void paintBar(Painter& p, Color fill, Color edge) {
  const Rect all{0, 0, w(p), h(p)};
  p.fillRoundedRect(all, h(p) / 2, edge);
  p.fillRoundedRect({2, 2, w(p) - 4, h(p) - 4}, h(p) / 2 - 2, fill);
  p.fillRoundedRect({4, h(p) * 0.55f, w(p) - 8, h(p) * 0.25f}, h(p) * 0.12f, Color{1, 1, 1, 0.25f});
}

// The edge is no ring but a full shape under the fill, which leaves a 4-pixel rim. The radius must
// be above 3, since the inner corners are rounded by 3 less.
void paintPanel(Painter& p, Color fill, Color edge, float radius) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, radius, edge);
  p.fillRoundedRect({4, 4, w(p) - 8, h(p) - 8}, radius - 3, fill);
}

void paintHit(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  std::vector<Vec2> star;
  for (int i = 0; i < 16; ++i) {
    // Even corners are tips and odd ones notches, 22.5 degrees apart, which gives eight spikes. At
    // 64 pixels they alternate between 30 and 12.8, and the core of radius 10.7 stays inside the
    // notches.
    const float r = (i % 2 == 0) ? w(p) / 2 - 2 : w(p) / 5;
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8;
    star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  p.fillPolygon(star, Color::rgba8(255, 200, 80, 220));
  p.fillCircle(c, w(p) / 6, Color::rgba8(255, 250, 220));
}

void paintSpark(Painter& p) { p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 1, Color::white()); }

void paintHeader(Painter& p, Color top, Color bottom) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 40, kRim);
  p.fillRoundedRect({6, 6, w(p) - 12, h(p) - 12}, 34, bottom);
  p.fillRoundedRect({6, h(p) * 0.5f, w(p) - 12, h(p) * 0.5f - 6}, 34, top);
  // The upper half is a rounded shape of its own; this square strip fills in its lower corners,
  // where the bottom colour would otherwise show at both sides of the dividing line.
  p.fillRect({6, h(p) * 0.5f, w(p) - 12, 20}, top);
}

void paintTile(Painter& p) {
  paintPanel(p, Color::rgba8(44, 58, 104), kPanelEdge, 26);
  // The darker well is drawn after the panel, as paintPanel fills the whole picture and would
  // cover it.
  p.fillRoundedRect({14, h(p) * 0.2f, w(p) - 28, h(p) * 0.6f}, 18, Color::rgba8(30, 40, 76));
}

void paintButton(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 30, Color::rgba8(24, 90, 40));
  // Inset by 8 below but only 4 above, so the dark base shows as a thicker lip at the bottom edge.
  p.fillRoundedRect({4, 8, w(p) - 8, h(p) - 12}, 26, Color::rgba8(70, 190, 90));
  p.fillRoundedRect({14, h(p) * 0.55f, w(p) - 28, h(p) * 0.3f}, 14, Color::rgba8(130, 225, 140));
}

void paintCloseButton(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  p.fillCircle(c, w(p) / 2 - 1, Color::rgba8(120, 24, 24));
  p.fillCircle(c, w(p) / 2 - 6, Color::rgba8(220, 70, 60));
  // Half the cross's extent along each axis: 19.2 at 96 pixels, so its arms reach about 27 from
  // the centre, well inside the red disc of radius 42.
  const float d = w(p) * 0.2f;
  p.drawLine({c.x - d, c.y - d}, {c.x + d, c.y + d}, w(p) * 0.1f, Color::white());
  p.drawLine({c.x - d, c.y + d}, {c.x + d, c.y - d}, w(p) * 0.1f, Color::white());
}

void paintFlag(Painter& p) {
  p.fillRect({w(p) * 0.2f, 4, 6, h(p) - 8}, palette::STEEL);
  // A triangle whose last point repeats the first to close it. It starts at 0.2 of the width plus
  // 6, the right edge of the 6-wide pole, so a new pole width must be changed here too.
  const std::array<Vec2, 4> cloth{Vec2{w(p) * 0.2f + 6, h(p) - 6}, Vec2{w(p) - 6, h(p) * 0.8f},
                                  Vec2{w(p) * 0.2f + 6, h(p) * 0.5f}, Vec2{w(p) * 0.2f + 6, h(p) - 6}};
  p.fillPolygon(cloth, Color::rgba8(230, 70, 60));
}

void paintMagnifier(Painter& p) {
  p.strokeCircle({w(p) * 0.42f, h(p) * 0.58f}, w(p) * 0.28f, w(p) * 0.09f, palette::STEEL);
  p.fillCircle({w(p) * 0.42f, h(p) * 0.58f}, w(p) * 0.24f, Color::rgba8(140, 210, 245, 120));
  // The handle starts 0.2 right of and 0.2 below the lens centre, about 0.283 of the width away,
  // which is where the ring of radius 0.28 runs.
  p.drawLine({w(p) * 0.62f, h(p) * 0.38f}, {w(p) * 0.9f, h(p) * 0.1f}, w(p) * 0.12f, palette::STEEL_DARK);
}

void paintWaiting(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    // Opacity rises by 0.1 a dot, from 0.3 at the right to 1.0 for the eighth, counter-clockwise.
    // The dots reach 0.43 of the width from the centre, so the ring can be turned without leaving
    // the picture.
    p.fillCircle({c.x + w(p) * 0.36f * std::cos(a), c.y + w(p) * 0.36f * std::sin(a)}, w(p) * 0.07f,
                 Color{1, 1, 1, 0.3f + 0.7f * static_cast<float>(i) / 7});
  }
}

void paintMoneyIcon(Painter& p) {
  p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 2, palette::GOLD_DARK);
  p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 8, palette::GOLD);
  // The text box is the whole picture, which centres the sign on the coin; the sign is a percent
  // sign, not a currency's.
  p.drawText("%", {0, 0, w(p), h(p)}, h(p) * 0.5f, Color::rgba8(120, 70, 10), engine::TextAlign::Center,
             engine::FontFace::Bold);
}

void paintSpeedIcon(Painter& p) {
  p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 2, Color::rgba8(30, 90, 160));
  p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 8, Color::rgba8(70, 160, 240));
  // The corners go down the left edge to the tip at (0.42, 0.14) and back up the right; in another
  // order the outline would cross itself.
  const std::array<Vec2, 6> bolt{Vec2{w(p) * 0.56f, h(p) * 0.86f}, Vec2{w(p) * 0.3f, h(p) * 0.46f},
                                 Vec2{w(p) * 0.5f, h(p) * 0.46f}, Vec2{w(p) * 0.42f, h(p) * 0.14f},
                                 Vec2{w(p) * 0.72f, h(p) * 0.56f}, Vec2{w(p) * 0.52f, h(p) * 0.56f}};
  p.fillPolygon(bolt, Color::white());
}

void paintMarker(Painter& p) { paintPanel(p, Color::rgba8(40, 30, 70, 230), Color::rgba8(230, 80, 70), 24); }
void paintMarkerWon(Painter& p) { paintPanel(p, Color::rgba8(30, 70, 40, 230), Color::rgba8(90, 210, 100), 24); }
void paintMarkerBackground(Painter& p) {
  p.fillCircle({w(p) / 2, h(p) / 2}, w(p) / 2 - 2, Color::rgba8(230, 80, 70, 90));
}

}  // namespace

// Painters that need colours or a radius are wrapped in lambdas, because the registry passes a
// painter nothing but the Painter.
void registerBattleArt() {
  using namespace battleart;
  engine::ArtRegistry::add(BACKDROP, PictureFormat{960, 540}, paintBackdrop);
  engine::ArtRegistry::add(PLANET, PictureFormat{256, 256}, paintPlanet);
  engine::ArtRegistry::add(MOON, PictureFormat{64, 64}, paintMoon);
  engine::ArtRegistry::add(ASTEROID, PictureFormat{64, 56}, paintAsteroid);
  engine::ArtRegistry::add(SATELLITE, PictureFormat{96, 60}, paintSatellite);
  engine::ArtRegistry::add(DOCK, PictureFormat{200, 48}, paintDock);
  // Two borders must stay below the height to leave a middle to stretch: here 28 - 2 * 12 = 4 rows
  // remain, and for the speed bar 8 - 2 * 3 = 2.
  engine::ArtRegistry::add(BAR_BACK, PictureFormat::sliced(64, 28, 12),
                           [](Painter& p) { paintBar(p, Color::rgba8(16, 20, 34), Color::rgba8(70, 80, 110)); });
  engine::ArtRegistry::add(BAR_HEALTH, PictureFormat::sliced(64, 20, 9),
                           [](Painter& p) { paintBar(p, Color::rgba8(80, 210, 90), Color::rgba8(30, 110, 40)); });
  engine::ArtRegistry::add(BAR_SPEED, PictureFormat::sliced(32, 8, 3),
                           [](Painter& p) { paintBar(p, Color::rgba8(80, 180, 255), Color::rgba8(30, 90, 160)); });
  engine::ArtRegistry::add(SIDE_BAR_BACK, PictureFormat::sliced(96, 34, 16),
                           [](Painter& p) { paintBar(p, Color::rgba8(16, 20, 34), Color::rgba8(90, 100, 140)); });
  engine::ArtRegistry::add(SIDE_BAR_PLAYER, PictureFormat::sliced(96, 24, 11),
                           [](Painter& p) { paintBar(p, Color::rgba8(80, 170, 255), Color::rgba8(30, 80, 160)); });
  engine::ArtRegistry::add(SIDE_BAR_ENEMY, PictureFormat::sliced(96, 24, 11),
                           [](Painter& p) { paintBar(p, Color::rgba8(240, 90, 80), Color::rgba8(140, 30, 30)); });
  engine::ArtRegistry::add(INFO_PANEL, PictureFormat::sliced(96, 96, 30),
                           [](Painter& p) { paintPanel(p, kPanel, kPanelEdge, 26); });
  engine::ArtRegistry::add(HIT, PictureFormat{64, 64}, paintHit);
  engine::ArtRegistry::add(SPARK, PictureFormat{16, 16}, paintSpark);
  engine::ArtRegistry::add(PANEL, PictureFormat::sliced(128, 128, 44),
                           [](Painter& p) { paintPanel(p, Color::rgba8(26, 34, 66, 245), kPanelEdge, 40); });
  // The border of 48 is wider than the header's corner radius of 40, so the rounded corners lie
  // wholly inside the unstretched corner pieces.
  engine::ArtRegistry::add(WON_HEADER, PictureFormat::sliced(256, 128, 48), [](Painter& p) {
    paintHeader(p, palette::GOLD_LIGHT, palette::GOLD_DARK);
  });
  engine::ArtRegistry::add(LOST_HEADER, PictureFormat::sliced(256, 128, 48), [](Painter& p) {
    paintHeader(p, Color::rgba8(200, 90, 90), Color::rgba8(120, 30, 40));
  });
  engine::ArtRegistry::add(TILE, PictureFormat::sliced(128, 128, 40), paintTile);
  // The border of 36 holds both the corners of radius 30 and the rounded ends of the highlight,
  // which lie 14 to 28 pixels in from the sides.
  engine::ArtRegistry::add(BUTTON, PictureFormat::sliced(128, 96, 36), paintButton);
  engine::ArtRegistry::add(BUTTON_CLOSE, PictureFormat{96, 96}, paintCloseButton);
  engine::ArtRegistry::add(LOADING_HEADER, PictureFormat::sliced(256, 128, 48), [](Painter& p) {
    paintHeader(p, Color::rgba8(70, 100, 190), Color::rgba8(36, 50, 110));
  });
  engine::ArtRegistry::add(MAGNIFIER, PictureFormat{96, 96}, paintMagnifier);
  engine::ArtRegistry::add(FLAG, PictureFormat{96, 96}, paintFlag);
  engine::ArtRegistry::add(WAITING, PictureFormat{96, 96}, paintWaiting);
  engine::ArtRegistry::add(ICON_MONEY, PictureFormat{128, 128}, paintMoneyIcon);
  engine::ArtRegistry::add(ICON_SPEED, PictureFormat{128, 128}, paintSpeedIcon);
  engine::ArtRegistry::add(MARKER, PictureFormat::sliced(128, 128, 40), paintMarker);
  engine::ArtRegistry::add(MARKER_WON, PictureFormat::sliced(128, 128, 40), paintMarkerWon);
  engine::ArtRegistry::add(MARKER_BACKGROUND, PictureFormat{128, 128}, paintMarkerBackground);
}

}  // namespace game
