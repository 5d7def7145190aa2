/*
 * Paints the planet scene's pictures in code: ground and sky edge, mines, workers, buildings,
 * clouds, buttons and gauges. registerPlanetArt gives the registry a name, a format and a paint
 * function for each, and one painter may serve several names through lambdas that fix a pose, a
 * variant or a seed. Painters lay shapes back to front, usually a translucent shadow first, in
 * coordinates with y pointing up. Many mix sizes taken from the Painter with fixed numbers, so a
 * registered size cannot be changed without checking its painter. Nothing here is random, so
 * repainting gives the same picture.
 */
#include "art/PlanetArt.h"

#include <algorithm>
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

const Color kSoil = Color::rgba8(150, 96, 70);
const Color kSoilDark = Color::rgba8(118, 72, 54);
const Color kSoilLight = Color::rgba8(184, 124, 92);
const Color kRoad = Color::rgba8(204, 160, 118);
const Color kRock = Color::rgba8(96, 84, 92);
const Color kRockLight = Color::rgba8(140, 126, 134);
const Color kWall = Color::rgba8(226, 230, 238);
const Color kWallShade = Color::rgba8(170, 178, 194);
const Color kRoof = Color::rgba8(70, 110, 170);
const Color kRoofDark = Color::rgba8(44, 74, 124);
const Color kWindow = Color::rgba8(120, 210, 250);
const Color kOutline = Color::rgba8(40, 36, 52);
const Color kOre = Color::rgba8(90, 220, 200);
const Color kOreDark = Color::rgba8(40, 150, 140);
const Color kSuit = Color::rgba8(250, 150, 40);
const Color kSuitDark = Color::rgba8(200, 104, 20);
const Color kVisor = Color::rgba8(70, 170, 230);
const Color kShadow = Color::rgba8(0, 0, 0, 70);
const Color kCloud = Color::rgba8(236, 240, 250, 250);
const Color kCloudShade = Color::rgba8(200, 210, 230, 250);

// The size as float, so that halves and quarters in the painters are not rounded down by integer
// division.
float w(const Painter& p) { return static_cast<float>(p.width()); }
float h(const Painter& p) { return static_cast<float>(p.height()); }

// Corners spaced evenly on an ellipse, counterclockwise from startDegrees, where 90 is straight
// up. A wobble above zero pushes corners in and out for a rough, stony outline; at zero the shape
// is regular.
std::vector<Vec2> polygon(Vec2 centre, Vec2 radii, int corners, float startDegrees, float wobble = 0.0f) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) *
                    std::numbers::pi_v<float> / 180.0f;
    // The factor stays within 1 - wobble and 1 + wobble, and depends on the corner number alone.
    // At wobble 0.12, corner 0 keeps factor 1, corner 1 gets about 1.09 and corner 2 about 0.88.
    // Callers should leave room for the larger radius.
    const float r = 1.0f + wobble * std::sin(static_cast<float>(i) * 2.3f);
    points.push_back({centre.x + radii.x * r * std::cos(a), centre.y + radii.y * r * std::sin(a)});
  }
  return points;
}

// The ground tile: flat soil, drawn in a small picture stretched by nine slices.
void paintGround(Painter& p) {
  // Radius 40 stays inside the slice border of 44, so the rounded corners keep their shape however
  // far the ground is stretched.
  p.fillRoundedRect({0, 0, w(p), h(p)}, 40, kSoil);
  p.fillRoundedRect({6, 6, w(p) - 12, h(p) - 12}, 36, Color::rgba8(160, 104, 76));
}

// The edge of the planet against the sky: a bright rim over the soil.
void paintHorizon(Painter& p) {
  p.fillRect({0, 0, w(p), h(p)}, kSoil);
  // Two strips over the soil, both ending at the top edge: in the 64 pixel picture the light one
  // covers y 44 to 64 and the brightest 56 to 64.
  p.fillRect({0, h(p) - 20, w(p), 20}, kSoilLight);
  p.fillRect({0, h(p) - 8, w(p), 8}, Color::rgba8(230, 170, 130));
}

void paintCrater(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  p.fillEllipse(c, {w(p) / 2 - 2, h(p) / 2 - 2}, kSoilLight);
  // Each inner ellipse shifts right and down, which makes the lip look lit from one side: at 120
  // pixels wide it shows 14 pixels on the left but 6 on the right.
  p.fillEllipse({c.x + 4, c.y - 3}, {w(p) / 2 - 12, h(p) / 2 - 10}, kSoilDark);
  p.fillEllipse({c.x + 8, c.y - 6}, {w(p) / 2 - 22, h(p) / 2 - 18}, Color::rgba8(132, 82, 62));
}

void paintRock(Painter& p) {
  p.fillEllipse({w(p) / 2, 10}, {w(p) / 2 - 4, 8}, kShadow);
  p.fillPolygon(polygon({w(p) / 2, h(p) / 2 + 4}, {w(p) / 2 - 6, h(p) / 2 - 10}, 7, 10, 0.12f), kRock);
  // The lighter face sits up and to the left of the rock's middle and is smaller, so the dark
  // stone remains as its shaded side.
  p.fillPolygon(polygon({w(p) / 2 - 6, h(p) / 2 + 10}, {w(p) / 4, h(p) / 5}, 6, 30, 0.1f), kRockLight);
}

void paintRoad(Painter& p) { p.fillRoundedRect({0, 0, w(p), h(p)}, 12, kRoad); }

void paintMeteoroid(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  // The largest factor is about 1.11, at corner 6. That corner lies at 240 degrees, some 16 pixels
  // left and 28 below the centre, so the outline stays inside the 64 pixel picture although the
  // radius of 29 grows past 32.
  p.fillPolygon(polygon(c, {w(p) / 2 - 3, h(p) / 2 - 3}, 9, 0, 0.12f), Color::rgba8(120, 110, 130));
  p.fillCircle({c.x - 10, c.y + 8}, 8, Color::rgba8(90, 82, 100));
  p.fillCircle({c.x + 12, c.y - 6}, 6, Color::rgba8(90, 82, 100));
  p.fillCircle({c.x - 4, c.y - 12}, 4, Color::rgba8(150, 140, 160));
}

// A mine: a rock mound with a timbered entrance at the top and rails in front.
void paintMine(Painter& p) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 34}, {cx - 6, 26}, kShadow);
  // The mound's centre is at y 96 with a radius of 80, and the wobble can take it to about 182 at
  // most, below the picture's height of 190.
  p.fillPolygon(polygon({cx, 96}, {cx - 14, 80}, 11, 0, 0.08f), kRock);
  p.fillPolygon(polygon({cx - 20, 118}, {cx - 60, 46}, 9, 20, 0.1f), kRockLight);
  p.fillRoundedRect({cx - 42, 62, 84, 84}, 40, Color::rgba8(30, 24, 34));
  p.fillRect({cx - 50, 60, 14, 90}, Color::rgba8(150, 100, 54));
  p.fillRect({cx + 36, 60, 14, 90}, Color::rgba8(150, 100, 54));
  // The beam comes after the posts and the dark opening: spanning y 140 to 156, it covers the
  // posts' ends at 150 and the top of the arch at 146.
  p.fillRect({cx - 56, 140, 112, 16}, Color::rgba8(176, 120, 64));
  p.fillRect({cx - 6, 18, 4, 46}, Color::rgba8(90, 80, 80));
  p.fillRect({cx + 2, 18, 4, 46}, Color::rgba8(90, 80, 80));
  // Sleepers at y 22, 33, 44 and 55, painted over the rails. The rails run to y 64, just past the
  // opening's lower edge at 62, so they seem to come out of the mine.
  for (int i = 0; i < 4; ++i) p.fillRect({cx - 12, 22.0f + 11.0f * static_cast<float>(i), 24, 4}, Color::rgba8(120, 84, 50));
}

// The storage bin in front of a mine, empty or heaped with ore.
void paintStorage(Painter& p, bool filled) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 10}, {cx - 4, 8}, kShadow);
  // The ore goes in before the bin, whose front then hides everything of the heap below y 44. Both
  // states are registered at the same size, so swapping them does not move the bin.
  if (filled) {
    p.fillEllipse({cx, 46}, {cx - 16, 22}, kOreDark);
    p.fillCircle({cx - 18, 50}, 12, kOre);
    p.fillCircle({cx + 10, 56}, 14, kOre);
    p.fillCircle({cx + 2, 44}, 10, Color::rgba8(160, 250, 236));
  }
  const std::array<Vec2, 4> bin{Vec2{10, 44}, Vec2{w(p) - 10, 44}, Vec2{w(p) - 20, 12}, Vec2{20, 12}};
  p.fillPolygon(bin, Color::rgba8(110, 120, 136));
  p.fillRect({14, 38, w(p) - 28, 6}, Color::rgba8(150, 160, 176));
  p.drawLine({34, 14}, {30, 42}, 3, Color::rgba8(80, 88, 102));
  p.drawLine({w(p) - 34, 14}, {w(p) - 30, 42}, 3, Color::rgba8(80, 88, 102));
}

void paintCoin(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  // The two radii differ by 4, which leaves a darker rim of that width.
  p.fillCircle(c, w(p) / 2 - 1, palette::GOLD_DARK);
  p.fillCircle(c, w(p) / 2 - 5, palette::GOLD);
  p.drawText("$", {0, 0, w(p), h(p)}, h(p) * 0.6f, palette::GOLD_DARK, engine::TextAlign::Center,
             engine::FontFace::Bold);
}

// A worker in an orange suit with a helmet; `step` swings the legs (-1, 0, 1).
void paintWorker(Painter& p, bool front, int step) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 6}, {16, 5}, kShadow);
  // Shifts the legs by 6 pixels in opposite directions: at step 1 they cross towards the middle,
  // at -1 they spread apart, at 0 they stand. The arms move up and down by half as much, also in
  // opposite directions.
  const float s = 6.0f * static_cast<float>(step);
  p.fillRoundedRect({cx - 13 + s, 4, 10, 26}, 4, kSuitDark);
  p.fillRoundedRect({cx + 3 - s, 4, 10, 26}, 4, kSuitDark);
  p.fillRoundedRect({cx - 17, 24, 34, 36}, 10, kSuit);
  p.fillRoundedRect({cx - 23, 28 + s / 2, 8, 26}, 4, kSuitDark);
  p.fillRoundedRect({cx + 15, 28 - s / 2, 8, 26}, 4, kSuitDark);
  p.fillCircle({cx, 70}, 15, Color::rgba8(250, 220, 190));
  p.fillEllipse({cx, 78}, {17, 10}, Color::rgba8(250, 210, 60));
  if (front) {
    // The eyes must follow the helmet, whose lower edge reaches down to about y 68 and would
    // otherwise cover most of them.
    p.fillCircle({cx - 5, 69}, 2.5f, kOutline);
    p.fillCircle({cx + 5, 69}, 2.5f, kOutline);
    p.fillRect({cx - 10, 44, 20, 5}, Color::rgba8(250, 220, 110));
  } else {
    // From behind, the hair covers the face and the helmet's lower part, and a pack lies over the
    // suit.
    p.fillEllipse({cx, 68}, {15, 12}, Color::rgba8(110, 70, 40));
    p.fillRoundedRect({cx - 12, 34, 24, 20}, 6, Color::rgba8(130, 90, 60));
  }
}

// A flying transporter seen from the side, its nose to the left.
void paintTransporter(Painter& p) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 8}, {cx - 30, 6}, kShadow);
  p.fillRoundedRect({24, 30, w(p) - 48, 44}, 20, kWall);
  p.fillRoundedRect({24, 30, w(p) - 48, 16}, 8, kWallShade);
  // The canopy is wider than the hull's rounded end: it spans x 18 to 70 while the hull starts at
  // 24, so it bulges out as the nose.
  p.fillEllipse({44, 62}, {26, 18}, kVisor);
  p.fillEllipse({40, 66}, {10, 6}, Color::rgba8(200, 240, 255));
  p.fillRect({w(p) - 40, 50, 22, 30}, kRoof);
  p.fillEllipse({w(p) - 20, 42}, {12, 12}, Color::rgba8(255, 150, 60));
  p.fillEllipse({w(p) - 14, 42}, {6, 6}, Color::rgba8(255, 230, 120));
  p.fillRect({60, 22, 70, 8}, kRoofDark);
}

void paintTransporterLoad(Painter& p) {
  // The lumps' tops, at y 32 and 33 in the 44 pixel picture, sit at about the height of the
  // mound's top at 32, which makes the heap uneven.
  p.fillEllipse({w(p) / 2, h(p) / 2 - 4}, {w(p) / 2 - 4, h(p) / 2 - 8}, kOreDark);
  p.fillCircle({w(p) / 2 - 12, h(p) / 2}, 10, kOre);
  p.fillCircle({w(p) / 2 + 10, h(p) / 2 + 2}, 9, kOre);
}

void paintMaterial(Painter& p) {
  p.fillPolygon(polygon({w(p) / 2, h(p) / 2}, {w(p) / 2 - 2, h(p) / 2 - 2}, 6, 15, 0.1f), kOre);
  p.fillCircle({w(p) / 2 - 3, h(p) / 2 + 3}, 3, Color::rgba8(200, 255, 246));
}

void paintBar(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, h(p) / 2, Color::rgba8(20, 24, 40, 230));
  // Inset and radius both shrink by 2, so the darker frame keeps the same width along the rounded
  // ends.
  p.fillRoundedRect({2, 2, w(p) - 4, h(p) - 4}, h(p) / 2 - 2, Color::rgba8(50, 60, 84, 230));
}

// A flat colour without corners or shading, so it can be stretched or cut to any length without
// looking distorted.
void paintBarFill(Painter& p) { p.fillRect({0, 0, w(p), h(p)}, Color::rgba8(120, 230, 110)); }

// The material terminal: a hangar with a landing pad in front.
void paintTerminal(Painter& p) {
  p.fillRoundedRect({20, 20, w(p) - 40, 90}, 10, kWallShade);
  // The wall covers the shaded block from y 40 upwards; what remains below, from 20 to 40, reads
  // as the building's base.
  p.fillRoundedRect({20, 40, w(p) - 40, 110}, 12, kWall);
  // The roof starts at y 140 and so hides the wall's rounded upper corners, which end at 150.
  const std::array<Vec2, 4> roof{Vec2{10, 140}, Vec2{w(p) - 10, 140}, Vec2{w(p) - 40, 190}, Vec2{40, 190}};
  p.fillPolygon(roof, kRoof);
  p.fillRect({40, 176, w(p) - 80, 10}, kRoofDark);
  p.fillRoundedRect({w(p) / 2 - 50, 40, 100, 80}, 6, Color::rgba8(60, 70, 90));
  // Door slats at y 48, 66, 84 and 102, each 8 high; the last ends at 110, inside the door's top
  // at 120.
  for (int i = 0; i < 4; ++i) p.fillRect({w(p) / 2 - 46, 48.0f + 18.0f * static_cast<float>(i), 92, 8}, Color::rgba8(90, 100, 120));
  p.fillRoundedRect({34, 90, 40, 30}, 5, kWindow);
  p.fillRoundedRect({w(p) - 74, 90, 40, 30}, 5, kWindow);
}

// Scales wholly with the picture, which lets the antenna's much smaller shadow use the same
// painter.
void paintTerminalShadow(Painter& p) { p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2 - 2, h(p) / 2 - 2}, kShadow); }

// The antenna dish turns about its foot (the picture's bottom centre).
void paintAntenna(Painter& p) {
  // The mast ends at 0.55 of the height and the dish begins at 0.52, so they overlap and no gap
  // can show between them.
  p.fillRect({w(p) / 2 - 3, 0, 6, h(p) * 0.55f}, kRoofDark);
  p.fillEllipse({w(p) / 2, h(p) * 0.72f}, {w(p) / 2 - 2, h(p) * 0.2f}, palette::STEEL);
  p.fillEllipse({w(p) / 2, h(p) * 0.75f}, {w(p) / 2 - 8, h(p) * 0.12f}, kWall);
  p.fillCircle({w(p) / 2, h(p) * 0.92f}, 4, Color::rgba8(250, 80, 70));
}

void paintPad(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 18, Color::rgba8(90, 96, 110));
  // The line's corner curves end 20 pixels from the edge, within the slice border of 22, so
  // stretching the pad lengthens only its straight parts.
  p.strokeRoundedRect({6, 6, w(p) - 12, h(p) - 12}, 14, 3, Color::rgba8(250, 210, 60));
}

void paintPilot(Painter& p) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 4}, {10, 3}, kShadow);
  p.fillRoundedRect({cx - 9, 4, 18, 26}, 6, Color::rgba8(60, 120, 200));
  p.fillCircle({cx, 36}, 9, Color::rgba8(250, 250, 250));
  p.fillEllipse({cx + 2, 37}, {6, 4}, kVisor);
}

void paintFootstep(Painter& p) { p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2 - 1, h(p) / 2 - 1}, Color::rgba8(90, 56, 40)); }

// The factory: a brick hall with a chimney, a gear window and a clock face.
void paintFactory(Painter& p) {
  p.fillRect({16, 20, w(p) - 32, 140}, Color::rgba8(176, 80, 64));
  p.fillRect({16, 20, w(p) - 32, 20}, Color::rgba8(140, 60, 48));
  for (int i = 0; i < 4; ++i) {
    // The hall's width is split into four roof teeth, each sloping up to a vertical right side. At
    // 260 pixels wide a tooth takes 57: they start at 16, 73, 130 and 187, and the last ends at
    // 244, flush with the wall.
    const float x = 16.0f + static_cast<float>(i) * (w(p) - 32) / 4;
    const std::array<Vec2, 3> tooth{Vec2{x, 160}, Vec2{x + (w(p) - 32) / 4, 160}, Vec2{x + (w(p) - 32) / 4, 196}};
    p.fillPolygon(tooth, Color::rgba8(150, 66, 54));
  }
  // Painted after the roof, so the chimney stands in front of the last tooth; its cap follows to
  // cover the top.
  p.fillRect({w(p) - 60, 150, 28, 86}, Color::rgba8(120, 110, 110));
  p.fillRect({w(p) - 64, 228, 36, 10}, Color::rgba8(90, 84, 84));
  p.fillRoundedRect({w(p) / 2 - 28, 20, 56, 70}, 8, Color::rgba8(70, 50, 46));
  // The face is bare, as the hand is a picture of its own. Its centre is at (120, 118), which is
  // 10 pixels left of and 2 below the middle of the 260 by 240 picture; moving it means moving
  // whatever is placed on it.
  p.fillCircle({w(p) / 2 - 10, 118}, 30, Color::rgba8(250, 240, 220));
  p.strokeCircle({w(p) / 2 - 10, 118}, 30, 5, Color::rgba8(90, 60, 50));
}

void paintFactoryShadow(Painter& p) { p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2 - 2, h(p) / 2 - 2}, kShadow); }

void paintGear(Painter& p) {
  const Vec2 c{w(p) / 2, h(p) / 2};
  std::vector<Vec2> outline;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 12.0f;
    // The integer division pairs the corners: two outside, two inside, in turn. Corners are 15
    // degrees apart, so four of them take 60 degrees and 24 give six teeth.
    const float r = (i / 2) % 2 == 0 ? w(p) / 2 - 1 : w(p) / 2 - 8;
    outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  p.fillPolygon(outline, palette::STEEL_DARK);
  p.fillCircle(c, w(p) / 2 - 12, palette::STEEL);
  p.fillCircle(c, 5, palette::STEEL_DARK);
}

// A clock hand pointing up from the picture's centre.
void paintClockHand(Painter& p) { p.fillRoundedRect({w(p) / 2 - 3, h(p) / 2, 6, h(p) / 2 - 2}, 3, kOutline); }

void paintCoinsFilled(Painter& p) {
  // Each coin is a dark ellipse with a light one 3 pixels higher, the difference showing as its
  // thickness. They are 16 apart but 24 wide, so each overlaps the one before; a brighter coin
  // then lies on top of the row.
  for (int i = 0; i < 5; ++i) {
    const float x = 14.0f + 16.0f * static_cast<float>(i);
    p.fillEllipse({x, 14}, {12, 6}, palette::GOLD_DARK);
    p.fillEllipse({x, 17}, {12, 6}, palette::GOLD);
  }
  p.fillEllipse({40, 26}, {12, 6}, palette::GOLD_DARK);
  p.fillEllipse({40, 29}, {12, 6}, palette::GOLD_LIGHT);
}

// The boss building: a tower with a wide window band the boss stands behind.
void paintBossBuilding(Painter& p) {
  p.fillRoundedRect({18, 16, w(p) - 36, h(p) - 40}, 14, Color::rgba8(80, 76, 110));
  p.fillRoundedRect({26, 24, w(p) - 52, h(p) - 56}, 10, Color::rgba8(110, 104, 150));
  // The dark band is 160 wide and 74 high at the registered size, the same height as the window
  // pane picture and twice its width of 80.
  p.fillRect({30, h(p) - 120, w(p) - 60, 74}, Color::rgba8(30, 40, 60));
  p.fillRoundedRect({w(p) / 2 - 26, 16, 52, 60}, 8, Color::rgba8(50, 46, 70));
  p.fillRect({10, h(p) - 30, w(p) - 20, 16}, palette::GOLD);
  p.fillCircle({w(p) / 2, h(p) - 12}, 10, palette::GOLD_LIGHT);
}

void paintBossWindow(Painter& p) {
  // Slightly translucent, so whatever is drawn behind the pane shows through faintly.
  p.fillRect({0, 0, w(p), h(p)}, Color::rgba8(120, 200, 240, 230));
  p.drawLine({8, 10}, {w(p) - 16, h(p) - 10}, 6, Color::rgba8(200, 240, 255, 200));
}

void paintBoss(Painter& p) {
  const float cx = w(p) / 2;
  // The body starts at the picture's bottom edge, with no legs and no shadow: the figure is cut
  // off at the chest as if seen through a window.
  p.fillRoundedRect({cx - 26, 0, 52, 40}, 12, Color::rgba8(40, 40, 56));
  p.fillRect({cx - 4, 18, 8, 22}, Color::rgba8(220, 40, 40));
  p.fillCircle({cx, 54}, 18, Color::rgba8(250, 214, 180));
  p.fillEllipse({cx, 68}, {18, 8}, Color::rgba8(90, 60, 40));
  p.fillRect({cx - 12, 50, 9, 4}, kOutline);
  p.fillRect({cx + 3, 50, 9, 4}, kOutline);
}

// A money carrier in a suit; with a bag, a sack of money on its back.
void paintCarrier(Painter& p, bool bag) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 5}, {14, 4}, kShadow);
  p.fillRoundedRect({cx - 10, 4, 8, 22}, 3, Color::rgba8(40, 44, 60));
  p.fillRoundedRect({cx + 2, 4, 8, 22}, 3, Color::rgba8(40, 44, 60));
  p.fillRoundedRect({cx - 14, 22, 28, 30}, 8, Color::rgba8(60, 64, 90));
  p.fillCircle({cx, 62}, 12, Color::rgba8(250, 214, 180));
  p.fillRect({cx - 13, 70, 26, 6}, Color::rgba8(40, 40, 40));
  if (bag) {
    p.fillCircle({cx + 14, 40}, 15, Color::rgba8(200, 170, 110));
    // The box starts at cx - 1 and is 30 wide and 28 high, which centres the sign on the bag at
    // (cx + 14, 40).
    p.drawText("$", {cx - 1, 26, 30, 28}, 20, palette::GOLD_DARK, engine::TextAlign::Center, engine::FontFace::Bold);
  }
}

// A cloud bank: overlapping puffs filling the picture, every puff inside it so no edge is cut straight.
void paintCloud(Painter& p, int seed) {
  const float W = w(p);
  const float H = h(p);
  const int columns = 5;
  const int rows = 4;
  // All the shaded puffs come before all the light ones. In one mixed pass, the shade of a later
  // puff would darken its neighbours; this way it shows only round the outside, mostly below.
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // A value from 0 to 1 that looks irregular but is fixed by seed, row and column. Both
        // passes compute the same value, so each light puff sits over its own shade. At seed 0 the
        // first puff gets 0.5, and in a 360 by 330 picture a radius of about 54.
        const float jitter = std::sin(static_cast<float>(seed * 7 + r * 5 + c * 3)) * 0.5f + 0.5f;
        const float radius = std::min(W, H) * (0.14f + 0.05f * jitter);
        // Spreads the centres from one radius inside the left edge to one radius inside the right,
        // so the puffs there touch the edge without crossing it. The divisor columns - 1 needs at
        // least two columns, and rows - 1 two rows.
        const float x = radius + (W - 2.0f * radius) * static_cast<float>(c) / (columns - 1);
        const float y = radius + (H - 2.0f * radius) * static_cast<float>(r) / (rows - 1);
        p.fillCircle({x, y - (pass == 0 ? radius * 0.12f : 0.0f)}, radius - (pass == 0 ? 0.0f : 2.0f),
                     pass == 0 ? kCloudShade : kCloud);
      }
    }
    // The middle filled solid, so the bank reads as one cloud.
    const float inset = std::min(W, H) * 0.16f;
    // Only in the second pass, after the light puffs. The inset of 0.16 lies between the puffs'
    // radii of 0.14 to 0.19, so the block's edge runs close to the outer centres and leaves their
    // rounded outer halves as the rim.
    if (pass == 1) p.fillRoundedRect({inset, inset, W - 2 * inset, H - 2 * inset}, inset, kCloud);
  }
}

void paintLock(Painter& p) {
  // A full ring; the body painted next covers its lower half, leaving the arch of the shackle.
  p.strokeCircle({w(p) / 2, h(p) * 0.62f}, w(p) * 0.26f, 9, palette::STEEL_DARK);
  p.fillRoundedRect({w(p) * 0.14f, 4, w(p) * 0.72f, h(p) * 0.52f}, 10, palette::GOLD);
  p.fillCircle({w(p) / 2, h(p) * 0.32f}, 7, palette::GOLD_DARK);
  p.fillRect({w(p) / 2 - 3, h(p) * 0.14f, 6, h(p) * 0.16f}, palette::GOLD_DARK);
}

// A ruin: broken walls and rubble, one of three shapes.
void paintRuin(Painter& p, int variant) {
  const float cx = w(p) / 2;
  p.fillEllipse({cx, 26}, {cx - 8, 20}, kShadow);
  p.fillPolygon(polygon({cx, 40}, {cx - 20, 26}, 9, 0, 0.1f), Color::rgba8(130, 100, 90));
  const float left = variant == 1 ? 50.0f : 40.0f;
  // As the variant rises the left wall grows and the right one shrinks: tops at y 100, 114 and 128
  // on the left, 104, 94 and 84 on the right. Variant 2 nearly fills the 130 pixel height, so a
  // fourth shape needs its own numbers.
  p.fillRect({left, 40, 24, 60.0f + 14.0f * static_cast<float>(variant)}, Color::rgba8(170, 160, 160));
  p.fillRect({w(p) - left - 24, 40, 24, 44.0f + 10.0f * static_cast<float>(2 - variant)}, Color::rgba8(150, 140, 140));
  p.fillRect({left, 96, 70, 12}, Color::rgba8(120, 110, 110));
  p.fillCircle({cx + 20, 36}, 12, kRock);
  p.fillCircle({cx - 26, 32}, 9, kRockLight);
}

void paintSleep(Painter& p) {
  p.drawText("z", {0, 0, w(p), h(p)}, h(p) * 0.9f, Color::white(), engine::TextAlign::Center, engine::FontFace::Bold);
}

void paintBuyButton(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 22, Color::rgba8(30, 110, 40));
  // Starting 6 pixels higher leaves the dark layer visible as a lower edge, which gives the button
  // depth.
  p.fillRoundedRect({0, 6, w(p), h(p) - 6}, 22, Color::rgba8(70, 190, 80));
  p.fillRoundedRect({6, h(p) / 2, w(p) - 12, h(p) / 2 - 8}, 16, Color::rgba8(110, 220, 120));
}

void paintUpgradeButton(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 18, Color::rgba8(160, 100, 10));
  p.fillRoundedRect({0, 5, w(p), h(p) - 5}, 18, palette::GOLD);
  // The triangle points up: at 72 by 64 its base is at y 30 and its tip at 48.
  const std::array<Vec2, 3> arrow{Vec2{w(p) / 2 - 16, h(p) / 2 - 2}, Vec2{w(p) / 2 + 16, h(p) / 2 - 2},
                                  Vec2{w(p) / 2, h(p) / 2 + 16}};
  p.fillPolygon(arrow, Color::rgba8(120, 70, 10));
}

void paintConstruction(Painter& p) {
  p.fillEllipse({w(p) / 2, 30}, {w(p) / 2 - 8, 24}, kSoilDark);
  for (int i = 0; i < 5; ++i) {
    // Five posts need four gaps, hence the division by 4: in a 200 pixel picture they stand at x
    // 20, 60, 100, 140 and 180.
    const float x = 20.0f + static_cast<float>(i) * (w(p) - 40) / 4;
    p.fillRect({x - 4, 30, 8, 50}, Color::rgba8(250, 200, 40));
    p.fillRect({x - 4, 60, 8, 10}, kOutline);
  }
}

void paintBubble(Painter& p) {
  p.fillRoundedRect({0, 14, w(p), h(p) - 14}, 22, Color::white());
  // The tail reaches y 16 while the body starts at 14, so no seam shows. It spans x 34 to 62,
  // between the slice borders at 30 and 66, so it widens when the bubble is stretched sideways.
  const std::array<Vec2, 3> tail{Vec2{w(p) / 2 - 14, 16}, Vec2{w(p) / 2 + 14, 16}, Vec2{w(p) / 2, 0}};
  p.fillPolygon(tail, Color::white());
}

void paintFinger(Painter& p) {
  // This hand points up, with the finger rising from a palm at the bottom edge. The finger's foot
  // lies inside the palm, so the two shapes join.
  p.fillRoundedRect({w(p) / 2 - 12, h(p) * 0.35f, 24, h(p) * 0.62f}, 12, Color::rgba8(255, 226, 200));
  p.fillRoundedRect({w(p) / 2 - 26, 0, 52, h(p) * 0.5f}, 18, Color::rgba8(255, 226, 200));
  p.strokeRoundedRect({w(p) / 2 - 12, h(p) * 0.35f, 24, h(p) * 0.62f}, 12, 3, kOutline);
}

void paintElixirGenerator(Painter& p) {
  p.fillEllipse({w(p) / 2, 16}, {w(p) / 2 - 10, 12}, kShadow);
  // The glass is translucent, so contents drawn behind it show through; the frame and the cap are
  // then painted solid over its edges.
  p.fillRoundedRect({30, 20, w(p) - 60, h(p) - 40}, 20, Color::rgba8(200, 206, 220, 200));
  p.strokeRoundedRect({30, 20, w(p) - 60, h(p) - 40}, 20, 6, palette::STEEL_DARK);
  p.fillRect({24, h(p) - 34, w(p) - 48, 20}, palette::STEEL_DARK);
}

void paintElixirFill(Painter& p) { p.fillRect({0, 0, w(p), h(p)}, Color::rgba8(196, 72, 214)); }
void paintElixirSurface(Painter& p) { p.fillEllipse({w(p) / 2, h(p) / 2}, {w(p) / 2, h(p) / 2}, Color::rgba8(234, 140, 246)); }

// Shortcut for pictures of fixed size with the default pivot; sliced pictures and the antenna,
// which sets its own pivot, go to the registry directly.
void add(const char* name, int width, int height, engine::ArtRegistry::PaintFunction paint) {
  engine::ArtRegistry::add(name, PictureFormat{width, height}, std::move(paint));
}

}  // namespace

// Names, sizes and painters meet here. Painters that take a pose, a flag or a number besides the
// Painter are wrapped in lambdas that fix it.
void registerPlanetArt() {
  using namespace planetart;
  engine::ArtRegistry::add(GROUND, PictureFormat::sliced(128, 128, 44), paintGround);
  add(HORIZON, 64, 64, paintHorizon);
  add(CRATER, 120, 70, paintCrater);
  add(ROCK, 64, 56, paintRock);
  engine::ArtRegistry::add(ROAD, PictureFormat::sliced(32, 32, 12), paintRoad);
  add(METEOROID, 64, 64, paintMeteoroid);
  // paintMine takes its width from the picture but uses fixed heights, so another height here
  // would crop it or leave space above.
  add(MINE, 220, 190, paintMine);
  add(STORAGE, 110, 70, [](Painter& p) { paintStorage(p, false); });
  add(STORAGE_FILLED, 110, 70, [](Painter& p) { paintStorage(p, true); });
  add(COIN, 40, 40, paintCoin);
  // All worker poses share one size and one foot height, so switching between them for a walk does
  // not make the figure jump.
  add(WORKER_FRONT, 56, 92, [](Painter& p) { paintWorker(p, true, 0); });
  add(WORKER_FRONT_WALK_1, 56, 92, [](Painter& p) { paintWorker(p, true, 1); });
  add(WORKER_FRONT_WALK_2, 56, 92, [](Painter& p) { paintWorker(p, true, -1); });
  add(WORKER_BACK, 56, 92, [](Painter& p) { paintWorker(p, false, 0); });
  add(WORKER_BACK_WALK_1, 56, 92, [](Painter& p) { paintWorker(p, false, 1); });
  add(WORKER_BACK_WALK_2, 56, 92, [](Painter& p) { paintWorker(p, false, -1); });
  add(TRANSPORTER, 180, 96, paintTransporter);
  add(TRANSPORTER_LOAD, 72, 44, paintTransporterLoad);
  add(MATERIAL, 28, 28, paintMaterial);
  engine::ArtRegistry::add(BAR, PictureFormat::sliced(64, 24, 11), paintBar);
  add(BAR_FILL, 120, 14, paintBarFill);
  add(TERMINAL, 280, 200, paintTerminal);
  add(TERMINAL_SHADOW, 300, 80, paintTerminalShadow);
  PictureFormat antenna{48, 96};
  // The pivot is set before the format is handed over: half the width and the very bottom, where
  // the mast stands, so turning the picture swings the dish about its foot.
  antenna.pivot = {0.5f, 0.0f};
  engine::ArtRegistry::add(ANTENNA, antenna, paintAntenna);
  add(ANTENNA_SHADOW, 60, 24, paintTerminalShadow);
  engine::ArtRegistry::add(PAD, PictureFormat::sliced(64, 64, 22), paintPad);
  add(PILOT, 28, 48, paintPilot);
  add(FOOTSTEP, 10, 16, paintFootstep);
  add(FACTORY, 260, 240, paintFactory);
  add(FACTORY_SHADOW, 280, 70, paintFactoryShadow);
  add(GEAR, 56, 56, paintGear);
  add(CLOCK_HAND, 12, 52, paintClockHand);
  add(COINS_FILLED, 80, 40, paintCoinsFilled);
  add(BOSS_BUILDING, 220, 260, paintBossBuilding);
  add(BOSS_WINDOW, 80, 74, paintBossWindow);
  add(BOSS, 72, 80, paintBoss);
  add(CARRIER, 48, 80, [](Painter& p) { paintCarrier(p, false); });
  add(CARRIER_BAG, 48, 80, [](Painter& p) { paintCarrier(p, true); });
  // The number is the seed that varies the puffs, while puff size follows the shorter side; the
  // four banks differ in both shape and pattern.
  add(CLOUD_0, 360, 330, [](Painter& p) { paintCloud(p, 0); });
  add(CLOUD_1, 440, 300, [](Painter& p) { paintCloud(p, 1); });
  add(CLOUD_2, 420, 300, [](Painter& p) { paintCloud(p, 2); });
  add(CLOUD_3, 300, 440, [](Painter& p) { paintCloud(p, 3); });
  add(LOCK, 64, 72, paintLock);
  add(RUIN_0, 200, 130, [](Painter& p) { paintRuin(p, 0); });
  add(RUIN_1, 200, 130, [](Painter& p) { paintRuin(p, 1); });
  add(RUIN_2, 200, 130, [](Painter& p) { paintRuin(p, 2); });
  add(SLEEP, 32, 32, paintSleep);
  engine::ArtRegistry::add(BUY_BUTTON, PictureFormat::sliced(96, 64, 24), paintBuyButton);
  add(UPGRADE_BUTTON, 72, 64, paintUpgradeButton);
  add(CONSTRUCTION, 200, 90, paintConstruction);
  add(DRILL_WORKER, 56, 92, [](Painter& p) { paintWorker(p, true, 1); });
  engine::ArtRegistry::add(BUBBLE, PictureFormat::sliced(96, 80, 30), paintBubble);
  add(FINGER, 64, 96, paintFinger);
  add(ELIXIR_GENERATOR, 160, 200, paintElixirGenerator);
  add(ELIXIR_FILL, 80, 40, paintElixirFill);
  add(ELIXIR_SURFACE, 80, 20, paintElixirSurface);
}

}  // namespace game
