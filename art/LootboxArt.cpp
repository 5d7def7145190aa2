/*
 * Paints the lootbox screens' pictures from layered shapes and registers each painter with its
 * sprite name and size. Shared painters take colours, and for the chests an emblem number, bound
 * by small lambdas at registration, so variants keep one geometry. The painters run later, when
 * the registry draws; they keep no state and read only their canvas and the constants. Y grows
 * upwards and later shapes cover earlier ones.
 */
#include "art/LootboxArt.h"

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

// The chests scale with their canvas, but the emblems on them are laid out in pixels for this
// size, so another value means redrawing those.
constexpr int kBox = 256;
constexpr int kIcon = 96;

const Color kWhite = Color::rgba8(255, 255, 255);
const Color kFrame = Color::rgba8(110, 150, 200);
// Not quite opaque: over the frame colour it takes on a slight blue.
const Color kFace = Color::rgba8(24, 38, 66, 235);
const Color kGreen = Color::rgba8(84, 186, 80);
const Color kGreenLight = Color::rgba8(120, 214, 110);
const Color kBlue = Color::rgba8(52, 120, 200);
const Color kBlueLight = Color::rgba8(86, 156, 232);
const Color kRed = Color::rgba8(214, 66, 58);
const Color kPurple = Color::rgba8(150, 90, 210);
const Color kPurpleDark = Color::rgba8(98, 54, 150);
const Color kTeal = Color::rgba8(60, 170, 170);
const Color kTealDark = Color::rgba8(30, 110, 116);
const Color kOrange = Color::rgba8(232, 120, 40);
const Color kOrangeDark = Color::rgba8(160, 70, 20);

float width(const Painter& p) { return static_cast<float>(p.width()); }
float height(const Painter& p) { return static_cast<float>(p.height()); }

// The frame is what remains visible around the face: a 4 pixel rim, with the inner radius reduced
// from 30 to 26 to match.
void paintPanel(Painter& p) {
  p.fillRoundedRect({0, 0, width(p), height(p)}, 30, kFrame);
  p.fillRoundedRect({4, 4, width(p) - 8, height(p) - 8}, 26, kFace);
}

// The radius of 26 equals that of the panel's face, so the strip can lie in its upper corners
// without sticking out.
void paintPanelTop(Painter& p) { p.fillRoundedRect({0, 0, width(p), height(p)}, 26, kWhite); }

// Same radius, size and slicing as the panel, so a shadow stretched to the panel's size has the
// same outline.
void paintShadow(Painter& p) { p.fillRoundedRect({0, 0, width(p), height(p)}, 30, Color::rgba8(0, 0, 0, 110)); }

// The caller supplies a pair of shades. The light one covers the upper half and stops 8 pixels
// from the edge; at a height of 96 it spans y 48 to 88, which leaves 4 pixels of the face around
// it.
void paintButton(Painter& p, Color face, Color light) {
  p.fillRoundedRect({0, 0, width(p), height(p)}, 24, Color::rgba8(230, 240, 250));
  p.fillRoundedRect({4, 4, width(p) - 8, height(p) - 8}, 20, face);
  p.fillRoundedRect({8, height(p) * 0.5f, width(p) - 16, height(p) * 0.5f - 8}, 16, light);
}

// Discs inset by 1 and 6 leave a 5 pixel rim. The cross runs from 0.6 to 1.4 of the radius on both
// axes, 28.8 to 67.2 on a 96 pixel canvas, and needs that canvas to be square.
void paintClose(Painter& p) {
  const float r = width(p) / 2.0f;
  p.fillCircle({r, r}, r - 1, Color::rgba8(230, 240, 250));
  p.fillCircle({r, r}, r - 6, kRed);
  p.drawLine({r * 0.6f, r * 0.6f}, {r * 1.4f, r * 1.4f}, r * 0.22f, kWhite);
  p.drawLine({r * 0.6f, r * 1.4f}, {r * 1.4f, r * 0.6f}, r * 0.22f, kWhite);
}

// A chest: body, lid, band and lock, in the type's colours, with the type's
// emblem on the front so the three boxes differ by more than colour.
void paintBox(Painter& p, Color body, Color dark, int emblem) {
  const float w = width(p);
  const float h = height(p);
  // Body first, then the lid: the lid starts at 0.58 while the body reaches 0.62, so it overlaps
  // and no gap shows. It is also wider by 0.03 on either side, which gives the overhang.
  p.fillRoundedRect({w * 0.1f, h * 0.12f, w * 0.8f, h * 0.5f}, 18, dark);
  p.fillRoundedRect({w * 0.13f, h * 0.15f, w * 0.74f, h * 0.44f}, 14, body);
  p.fillRoundedRect({w * 0.07f, h * 0.58f, w * 0.86f, h * 0.26f}, 22, dark);
  p.fillRoundedRect({w * 0.1f, h * 0.61f, w * 0.8f, h * 0.2f}, 18, body);
  // The band runs the full height of the chest, from 0.12 to 0.84, over both parts.
  p.fillRect({w * 0.44f, h * 0.12f, w * 0.12f, h * 0.72f}, palette::GOLD);
  p.fillRect({w * 0.07f, h * 0.55f, w * 0.86f, h * 0.05f}, palette::GOLD_DARK);
  // The lock comes after the band and the seam because it sits on their crossing.
  p.fillRoundedRect({w * 0.41f, h * 0.46f, w * 0.18f, h * 0.18f}, 8, palette::GOLD_LIGHT);
  // The emblem's centre is at y 76.8 on a 256 pixel chest. The tallest emblem rises 30 above it to
  // 106.8, which stays below the lock's lower edge at 117.8.
  const Vec2 c{w * 0.5f, h * 0.3f};
  // 0 draws a ship, 1 two cards, and any other number the coin with a gem, so a new type needs its
  // own branch before the last one.
  if (emblem == 0) {
    // The fourth point is pulled up between the two lower corners, which turns the triangle into a
    // dart with a notched tail.
    const std::array<Vec2, 4> ship{Vec2{c.x - 34, c.y - 22}, Vec2{c.x, c.y + 30}, Vec2{c.x + 34, c.y - 22},
                                   Vec2{c.x, c.y - 8}};
    p.fillPolygon(ship, kWhite);
  } else if (emblem == 1) {
    p.fillRoundedRect({c.x - 30, c.y - 26, 36, 50}, 6, kWhite);
    // The second card is shifted by 24 and 4 and is slightly darker, so its edge stands out
    // against the white one.
    p.fillRoundedRect({c.x - 6, c.y - 22, 36, 50}, 6, Color::rgba8(220, 230, 245));
  } else {
    p.fillCircle({c.x - 14, c.y - 4}, 20, palette::GOLD_LIGHT);
    // The gem starts at c.x and the coin ends at c.x + 6, so they overlap and the gem, drawn
    // later, lies in front.
    const std::array<Vec2, 4> gem{Vec2{c.x + 20, c.y + 24}, Vec2{c.x + 40, c.y}, Vec2{c.x + 20, c.y - 26},
                                  Vec2{c.x, c.y}};
    p.fillPolygon(gem, Color::rgba8(120, 220, 250));
  }
}

void paintContentSpaceship(Painter& p) {
  const float w = width(p);
  // The hull lies on its side with the longer taper to the left. Width is used for both axes, as
  // in the two icons below, so they rely on the square icon size.
  const std::array<Vec2, 6> hull{Vec2{w * 0.1f, w * 0.5f}, Vec2{w * 0.3f, w * 0.66f}, Vec2{w * 0.8f, w * 0.64f},
                                 Vec2{w * 0.94f, w * 0.5f}, Vec2{w * 0.8f, w * 0.36f}, Vec2{w * 0.3f, w * 0.34f}};
  p.fillPolygon(hull, palette::STEEL);
  p.fillEllipse({w * 0.7f, w * 0.54f}, {w * 0.1f, w * 0.06f}, Color::rgba8(90, 190, 240));
}

void paintContentCards(Painter& p) {
  const float w = width(p);
  // The back card goes first; the front one starts at 0.4, inside the back card's extent up to
  // 0.58, and so hides part of it.
  p.fillRoundedRect({w * 0.12f, w * 0.16f, w * 0.46f, w * 0.62f}, 8, palette::STEEL_DARK);
  p.fillRoundedRect({w * 0.4f, w * 0.22f, w * 0.46f, w * 0.62f}, 8, kWhite);
  p.fillRoundedRect({w * 0.46f, w * 0.3f, w * 0.34f, w * 0.3f}, 6, kBlue);
}

void paintContentObjects(Painter& p) {
  const float w = width(p);
  p.fillCircle({w * 0.36f, w * 0.44f}, w * 0.26f, palette::GOLD_DARK);
  // The smaller, brighter disc leaves the darker gold as the coin's rim.
  p.fillCircle({w * 0.36f, w * 0.44f}, w * 0.2f, palette::GOLD);
  const std::array<Vec2, 4> gem{Vec2{w * 0.72f, w * 0.9f}, Vec2{w * 0.94f, w * 0.62f}, Vec2{w * 0.72f, w * 0.3f},
                                Vec2{w * 0.5f, w * 0.62f}};
  p.fillPolygon(gem, Color::rgba8(120, 220, 250));
}

// A capsule with a 3 pixel rim: at a height of 40 the radii are 20 and 17, and both ends stay true
// half circles.
void paintBarBackground(Painter& p) {
  p.fillRoundedRect({0, 0, width(p), height(p)}, height(p) / 2, kFrame);
  p.fillRoundedRect({3, 3, width(p) - 6, height(p) - 6}, height(p) / 2 - 3, Color::rgba8(6, 10, 22));
}

// Square corners and no border, with a light stripe from 0.55 to 0.85 of the height.
void paintBarFill(Painter& p) {
  p.fillRect({0, 0, width(p), height(p)}, kGreen);
  p.fillRect({0, height(p) * 0.55f, width(p), height(p) * 0.3f}, kGreenLight);
}

// White under the run-time tint; the rim stays lighter than the face.
void paintBadge(Painter& p) {
  // At 64 pixels the discs have radii 31 and 25, so the rim is 6 wide. The grey face is what makes
  // it come out darker than the rim once both are multiplied by the same tint.
  const float r = width(p) / 2.0f;
  p.fillCircle({r, r}, r - 1, Color::rgba8(255, 255, 255));
  p.fillCircle({r, r}, r - 7, Color::rgba8(150, 150, 150));
}

// Rays from the centre, fading out, behind a new spaceship and the intro's box.
void paintShine(Painter& p) {
  const float r = width(p) / 2.0f;
  constexpr int kRays = 12;
  // Each ray starts 30 degrees after the last and is 9 degrees wide (15 times 0.6), which leaves
  // 21 degrees of gap. The factor 0.6 sets the width; at 2 the rays would touch.
  for (int i = 0; i < kRays; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
    const float b = a + std::numbers::pi_v<float> / kRays * 0.6f;
    const std::array<Vec2, 3> ray{Vec2{r, r}, Vec2{r + r * std::cos(a), r + r * std::sin(a)},
                                  Vec2{r + r * std::cos(b), r + r * std::sin(b)}};
    p.fillPolygon(ray, Color::rgba8(255, 230, 140, 90));
  }
  // The translucent disc is laid over the rays, so the middle is brighter than their outer ends.
  p.fillCircle({r, r}, r * 0.45f, Color::rgba8(255, 240, 180, 70));
}

// One flat colour, so 16 by 16 is enough and stretching it loses nothing.
void paintBackdrop(Painter& p) { p.fillRect({0, 0, width(p), height(p)}, Color::rgba8(12, 20, 40)); }

}  // namespace

// Run this before the registry draws. The sizes must suit the painters: square where they measure
// by width alone, and with slices wider than the corner radii, as with 44 against 30 on the panel.
void registerLootboxArt() {
  using engine::ArtRegistry;
  ArtRegistry::add(lootboxart::PANEL, PictureFormat::sliced(128, 128, 44), paintPanel);
  ArtRegistry::add(lootboxart::PANEL_TOP, PictureFormat::sliced(96, 96, 34), paintPanelTop);
  ArtRegistry::add(lootboxart::PANEL_SHADOW, PictureFormat::sliced(128, 128, 44), paintShadow);
  // The three chests differ only in the colours and the emblem number passed here. Those are
  // constants, so the lambdas need no captures and stay valid however late they run.
  ArtRegistry::add(lootboxart::BOX_SPACESHIP, PictureFormat{kBox, kBox},
                   [](Painter& p) { paintBox(p, kPurple, kPurpleDark, 0); });
  ArtRegistry::add(lootboxart::BOX_CARDS, PictureFormat{kBox, kBox},
                   [](Painter& p) { paintBox(p, kTeal, kTealDark, 1); });
  ArtRegistry::add(lootboxart::BOX_OBJECTS, PictureFormat{kBox, kBox},
                   [](Painter& p) { paintBox(p, kOrange, kOrangeDark, 2); });
  ArtRegistry::add(lootboxart::CONTENT_SPACESHIP, PictureFormat{kIcon, kIcon}, paintContentSpaceship);
  ArtRegistry::add(lootboxart::CONTENT_CARDS, PictureFormat{kIcon, kIcon}, paintContentCards);
  ArtRegistry::add(lootboxart::CONTENT_OBJECTS, PictureFormat{kIcon, kIcon}, paintContentObjects);
  ArtRegistry::add(lootboxart::BUTTON_GREEN, PictureFormat::sliced(96, 96, 40),
                   [](Painter& p) { paintButton(p, kGreen, kGreenLight); });
  ArtRegistry::add(lootboxart::BUTTON_BLUE, PictureFormat::sliced(96, 96, 40),
                   [](Painter& p) { paintButton(p, kBlue, kBlueLight); });
  ArtRegistry::add(lootboxart::BUTTON_CLOSE, PictureFormat{96, 96}, paintClose);
  // A slice of 19 on a height of 40 leaves 2 rows between the borders, about as much as the
  // half-round ends allow.
  ArtRegistry::add(lootboxart::BAR_BACKGROUND, PictureFormat::sliced(64, 40, 19), paintBarBackground);
  ArtRegistry::add(lootboxart::BAR_FILL, PictureFormat{256, 32}, paintBarFill);
  ArtRegistry::add(lootboxart::BADGE, PictureFormat{64, 64}, paintBadge);
  ArtRegistry::add(lootboxart::SHINE, PictureFormat{256, 256}, paintShine);
  ArtRegistry::add(lootboxart::BACKDROP, PictureFormat{16, 16}, paintBackdrop);
}

}  // namespace game
