/*
 * Paints the pictures of the planet's pop-ups from simple shapes and hands the painters to the art
 * registry. `registerPlanetPopUpArt` ties each name to a size and a painter, and the registry
 * calls the painter with a canvas of that size. Painters layer from back to front, so the order of
 * calls within one decides what stays visible. The origin is the bottom left corner and y grows
 * upwards. The painters keep no state between calls and share only the colours and `whole`.
 */
#include "art/PlanetPopUpArt.h"

#include <array>
#include <cmath>
#include <numbers>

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

const Color kWhite = Color::white();
// Grey rather than a colour, so that a tint laid over the picture keeps its hue here and only
// turns darker than on the white.
const Color kEdge = Color::rgba8(196, 196, 196);
const Color kShade = Color::rgba8(178, 178, 178);
const Color kSteel = palette::STEEL;
const Color kSteelDark = palette::STEEL_DARK;
const Color kGold = palette::GOLD;
const Color kGoldDark = palette::GOLD_DARK;
const Color kTeal = Color::rgba8(58, 110, 137);
const Color kTealDark = Color::rgba8(44, 81, 101);
const Color kGreen = Color::rgba8(92, 184, 92);
const Color kGreenDark = Color::rgba8(58, 132, 58);
const Color kRed = Color::rgba8(214, 84, 60);

// The full canvas in floats. Painters that inset it by n on each side start at n and take 2n off
// the width and height.
Rect whole(const Painter& p) { return {0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())}; }

void paintBox(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 20, kEdge);
  // The inner radius is the outer one less the inset, 20 - 2 = 18, which keeps the rim equally
  // wide round the corners.
  p.fillRoundedRect({2, 2, all.width - 4, all.height - 4}, 18, kWhite);
}

void paintSelector(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 24, Color::rgba8(150, 160, 168));
  p.fillRoundedRect({3, 3, all.width - 6, all.height - 6}, 21, Color::rgba8(222, 226, 228));
}

void paintSelectorMarker(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 22, kTealDark);
  // Starts 4 pixels up but still ends at the top edge, so the dark layer shows only as a lip along
  // the bottom.
  p.fillRoundedRect({0, 4, all.width, all.height - 4}, 22, kTeal);
}

void paintBar(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 14, kSteelDark);
  p.fillRoundedRect({3, 3, all.width - 6, all.height - 6}, 11, Color::rgba8(70, 78, 88));
}

void paintBarFill(Painter& p, Color light, Color dark) {
  const Rect all = whole(p);
  p.fillRect(all, dark);
  // Covers the upper 55%: at a height of 32 the light part starts at y = 14.4 and the dark one
  // stays visible below it.
  p.fillRect({0, all.height * 0.45f, all.width, all.height * 0.55f}, light);
}

void paintMineIcon(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 2, Color::rgba8(120, 86, 60));
  p.fillRect({w * 0.22f, w * 0.18f, w * 0.56f, w * 0.36f}, Color::rgba8(60, 44, 32));
  // Rounds the rectangle into an arch: the circle spans x from 0.22w to 0.78w, just as the
  // rectangle does, and its centre lies on the rectangle's top edge at 0.54w.
  p.fillCircle({w / 2, w * 0.54f}, w * 0.28f, Color::rgba8(60, 44, 32));
  // Pickaxe across the entrance.
  p.drawLine({w * 0.25f, w * 0.78f}, {w * 0.75f, w * 0.28f}, w * 0.07f, kSteel);
  p.drawLine({w * 0.55f, w * 0.82f}, {w * 0.85f, w * 0.52f}, w * 0.09f, kSteelDark);
}

void paintCollectorIcon(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 2, kTeal);
  p.fillRoundedRect({w * 0.2f, w * 0.2f, w * 0.6f, w * 0.34f}, w * 0.05f, kSteel);
  p.fillRect({w * 0.46f, w * 0.54f, w * 0.08f, w * 0.2f}, kSteelDark);
  p.fillCircle({w / 2, w * 0.78f}, w * 0.07f, kGold);
}

void paintGeneratorIcon(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 2, Color::rgba8(70, 60, 120));
  p.fillRoundedRect({w * 0.36f, w * 0.16f, w * 0.28f, w * 0.66f}, w * 0.12f, Color::rgba8(150, 230, 255));
  // Shares the left, bottom and width of the pale tube, so it reads as its contents, filled to
  // 0.34 of 0.66, about half.
  p.fillRoundedRect({w * 0.36f, w * 0.16f, w * 0.28f, w * 0.34f}, w * 0.12f, Color::rgba8(60, 180, 230));
}

void paintBossIcon(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 2, kGoldDark);
  p.fillCircle({w / 2, w * 0.62f}, w * 0.17f, Color::rgba8(250, 214, 170));
  p.fillRoundedRect({w * 0.26f, w * 0.14f, w * 0.48f, w * 0.3f}, w * 0.1f, Color::rgba8(40, 50, 70));
  p.fillPolygon(std::array<Vec2, 3>{Vec2{w * 0.46f, w * 0.44f}, Vec2{w * 0.54f, w * 0.44f}, Vec2{w * 0.5f, w * 0.2f}},
                kRed);
}

// A speedometer: half dial with a needle.
void paintSpeed(Painter& p) {
  const float w = static_cast<float>(p.width());
  // The centre lies at the height of the white dial's radius, 0.38w, so that dial just touches the
  // bottom of the picture.
  const Vec2 c{w / 2, w * 0.38f};
  p.fillCircle(c, w * 0.46f, kTealDark);
  p.fillCircle(c, w * 0.38f, kWhite);
  for (int i = 0; i <= 4; ++i) {
    // Runs from pi at the left (i = 0) through pi / 2 straight up (i = 2) to 0 at the right (i =
    // 4), a mark every 45 degrees.
    const float a = std::numbers::pi_v<float> * (1.0f - static_cast<float>(i) / 4.0f);
    const Vec2 d{std::cos(a), std::sin(a)};
    p.drawLine(c + d * (w * 0.28f), c + d * (w * 0.36f), w * 0.04f, kTealDark);
  }
  // About 50 degrees, to the right of straight up, so the needle points into the faster part of
  // the scale.
  const float needle = std::numbers::pi_v<float> * 0.28f;
  p.drawLine(c, c + Vec2{std::cos(needle), std::sin(needle)} * (w * 0.32f), w * 0.06f, kRed);
  p.fillCircle(c, w * 0.07f, kTealDark);
}

void paintCheck(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 2, kGreenDark);
  p.fillCircle({w / 2, w / 2}, w / 2 - 7, kGreen);
  // The middle point is the lowest, as y grows upwards: down from 0.52w to 0.34w, then up to
  // 0.68w.
  p.strokePolyline(
      std::array<Vec2, 3>{Vec2{w * 0.27f, w * 0.52f}, Vec2{w * 0.44f, w * 0.34f}, Vec2{w * 0.74f, w * 0.68f}}, w * 0.1f,
      kWhite);
}

void paintChest(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Coins spilling over the rim.
  for (int i = 0; i < 5; ++i) p.fillCircle({w * (0.25f + 0.125f * static_cast<float>(i)), h * 0.66f}, w * 0.1f, kGold);
  // Painted after the coins to hide their lower parts. Its top is at 0.64h and their centres at
  // 0.66h, so a little more than their upper halves stick out.
  p.fillRoundedRect({w * 0.08f, h * 0.06f, w * 0.84f, h * 0.58f}, w * 0.06f, Color::rgba8(128, 78, 40));
  p.fillRect({w * 0.08f, h * 0.36f, w * 0.84f, h * 0.06f}, Color::rgba8(90, 52, 26));
  p.fillRect({w * 0.2f, h * 0.06f, w * 0.06f, h * 0.58f}, kGoldDark);
  p.fillRect({w * 0.74f, h * 0.06f, w * 0.06f, h * 0.58f}, kGoldDark);
  p.fillRoundedRect({w * 0.43f, h * 0.28f, w * 0.14f, h * 0.16f}, w * 0.03f, kGold);
}

void paintClock(Painter& p) {
  const float w = static_cast<float>(p.width());
  const Vec2 c{w / 2, w / 2};
  p.fillCircle(c, w / 2 - 2, kTealDark);
  p.fillCircle(c, w / 2 - 8, kWhite);
  // The long hand points up and the short one right, which reads as three o'clock.
  p.drawLine(c, c + Vec2{0, w * 0.3f}, w * 0.07f, kTealDark);
  p.drawLine(c, c + Vec2{w * 0.22f, 0}, w * 0.07f, kTealDark);
  p.fillCircle(c, w * 0.06f, kTealDark);
}

// The unit's button on the map: a raised steel plate.
void paintUpgradeButton(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 20, Color::rgba8(24, 40, 52));
  p.fillRoundedRect({3, 3, all.width - 6, all.height - 6}, 17, kTealDark);
  // Leaves a 6 pixel lip of the darker layer below it, from y = 3 to 9, while both layers end 3
  // pixels under the top.
  p.fillRoundedRect({3, 9, all.width - 6, all.height - 12}, 17, kTeal);
}

void paintGoalPanel(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 22, Color::rgba8(16, 24, 36, 210));
  p.strokeRoundedRect({2, 2, all.width - 4, all.height - 4}, 20, 3, Color::rgba8(254, 188, 42, 200));
}

void paintSpeechBubble(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 22, kEdge);
  p.fillRoundedRect({2, 2, all.width - 4, all.height - 4}, 20, kWhite);
}

// Drawn apart from the bubble so that stretching the bubble keeps it pointed;
// its top overlaps the bubble's edge.
void paintSpeechBubbleTail(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillPolygon(std::array<Vec2, 3>{Vec2{0, h}, Vec2{w, h}, Vec2{w / 2, 0}}, kEdge);
  // The base runs along the top edge without a grey line, so the white flows into the bubble and
  // the grey shows only on the two slanted sides.
  p.fillPolygon(std::array<Vec2, 3>{Vec2{3, h}, Vec2{w - 3, h}, Vec2{w / 2, 4}}, kWhite);
}

}  // namespace

// Only stores the painters under their names, so it must run before the registry draws its
// pictures.
void registerPlanetPopUpArt() {
  using namespace planetpopupart;
  // The icons, like SPEED, CHECK and CLOCK, must stay square: their painters measure both
  // directions by the width alone.
  engine::ArtRegistry::add(UNIT_ICON_MINE, PictureFormat{128, 128}, paintMineIcon);
  engine::ArtRegistry::add(UNIT_ICON_COLLECTOR, PictureFormat{128, 128}, paintCollectorIcon);
  engine::ArtRegistry::add(UNIT_ICON_GENERATOR, PictureFormat{128, 128}, paintGeneratorIcon);
  engine::ArtRegistry::add(UNIT_ICON_BOSS, PictureFormat{128, 128}, paintBossIcon);
  // The last number is the border that keeps its size when the picture is stretched. It exceeds
  // the corner radius, here 24 against 20, so the rounding is not distorted.
  engine::ArtRegistry::add(BOX, PictureFormat::sliced(64, 64, 24), paintBox);
  engine::ArtRegistry::add(SELECTOR, PictureFormat::sliced(64, 64, 26), paintSelector);
  engine::ArtRegistry::add(SELECTOR_MARKER, PictureFormat::sliced(64, 64, 24), paintSelectorMarker);
  engine::ArtRegistry::add(BAR, PictureFormat::sliced(64, 40, 16), paintBar);
  // The lambda supplies the two colours, as the registry passes a painter nothing but the canvas.
  // The preview below reuses the same shape in paler greens, so both line up on the same bar.
  engine::ArtRegistry::add(BAR_FILL, PictureFormat{256, 32}, [](Painter& p) { paintBarFill(p, kGreen, kGreenDark); });
  engine::ArtRegistry::add(BAR_PREVIEW, PictureFormat{256, 32}, [](Painter& p) {
    paintBarFill(p, Color::rgba8(160, 226, 160), Color::rgba8(120, 190, 120));
  });
  engine::ArtRegistry::add(SPEED, PictureFormat{128, 128}, paintSpeed);
  engine::ArtRegistry::add(CHECK, PictureFormat{128, 128}, paintCheck);
  engine::ArtRegistry::add(CHEST, PictureFormat{256, 200}, paintChest);
  engine::ArtRegistry::add(CLOCK, PictureFormat{96, 96}, paintClock);
  // The border of 26 is just enough: the top layer starts at y = 9 and its corner radius is 17. A
  // higher lip or a rounder corner needs a larger border.
  engine::ArtRegistry::add(UPGRADE_BUTTON, PictureFormat::sliced(96, 72, 26), paintUpgradeButton);
  engine::ArtRegistry::add(GOAL_PANEL, PictureFormat::sliced(96, 96, 30), paintGoalPanel);
  engine::ArtRegistry::add(SPEECH_BUBBLE, PictureFormat::sliced(96, 96, 30), paintSpeechBubble);
  engine::ArtRegistry::add(SPEECH_BUBBLE_TAIL, PictureFormat{68, 44}, paintSpeechBubbleTail);
}

}  // namespace game
