/*
 * Draws the hangar screens' pictures from plain shapes: small painter functions fill a canvas, and
 * registerHangarArt pairs each with a sprite name and a canvas size. Registration only hands the
 * painters over; they run later, when the registry draws its pictures, so they may rely on nothing
 * but their canvas, file constants and values captured by copy. Y grows upwards, and a later shape
 * covers an earlier one, so the order of calls inside a painter is part of the picture. Several
 * painters use fixed pixels or scale by width alone, so they fit just the size they are registered
 * with.
 */
#include "art/HangarArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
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

const Color kWhite = Color::white();
const Color kEdge = Color::rgba8(190, 190, 190);
const Color kInk = Color::rgba8(40, 48, 60);

// The full canvas as a rectangle, for shapes that must reach the picture's edge.
Rect whole(const Painter& p) { return {0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())}; }

// The rim is the dark rectangle left showing around a lighter one inset by 6. The inner radius is
// 4 smaller so that the corners follow each other.
void paintSteelSide(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 24, palette::STEEL_DARK);
  p.fillRoundedRect({6, 6, all.width - 12, all.height - 12}, 20, palette::STEEL);
  // Rivets sit in mirrored pairs 20 pixels from either side. At the registered height of 256 the
  // rows fall at y 40, 100, 160 and 220; the limit of 236 keeps a row from touching the top edge.
  for (float y = 40; y < all.height - 20; y += 60) {
    p.fillCircle({20, y}, 5, palette::STEEL_DARK);
    p.fillCircle({all.width - 20, y}, 5, palette::STEEL_DARK);
  }
}

// At 640 by 140 the outer ellipse has half-axes 318 and 68 and the inner one 304 and 60, which
// leaves a dark rim between them.
void paintDockFloor(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillEllipse({w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, Color::rgba8(60, 80, 110));
  p.fillEllipse({w / 2, h / 2}, {w / 2 - 16, h / 2 - 10}, Color::rgba8(84, 108, 142));
  // Twelve lamps, 30 degrees apart, run along the middle of that rim: 311 lies halfway between 304
  // and 318, and 64 between 60 and 68. With radius 4 a lamp just fills the rim where it is
  // narrowest, so the insets of 9 and 6 must follow any change to the ellipses.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6.0f;
    p.fillCircle({w / 2 + (w / 2 - 9) * std::cos(a), h / 2 + (h / 2 - 6) * std::sin(a)}, 4, palette::GOLD_LIGHT);
  }
}

// A 3 pixel border made by covering the edge colour with white; 26 less 3 gives the inner radius,
// so the border keeps its width round the corners.
void paintPanel(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 26, kEdge);
  p.fillRoundedRect({3, 3, all.width - 6, all.height - 6}, 23, kWhite);
}

// The white face starts 6 pixels up and reaches the top and both sides, so the edge colour shows
// only as a lip along the bottom, which makes the button look raised.
void paintButton(Painter& p) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 18, kEdge);
  p.fillRoundedRect({0, 6, all.width, all.height - 6}, 18, kWhite);
}

// The white disc is shifted up by 3 to give a thicker lower lip. With r = 60 the edge spans y 1 to
// 119 and the face y 8 to 118, so 7 pixels show below and 1 above.
void paintRoundButton(Painter& p) {
  const float r = static_cast<float>(p.width()) / 2.0f;
  p.fillCircle({r, r}, r - 1, kEdge);
  p.fillCircle({r, r + 3}, r - 5, kWhite);
}

// One open polyline of three points forms the chevron. The right arrow mirrors the left by taking
// 1 minus each x factor (0.72 becomes 0.28, 0.22 becomes 0.78), so a change to one list needs the
// same change in the other.
void paintArrow(Painter& p, bool left) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  std::vector<Vec2> tip = left ? std::vector<Vec2>{{w * 0.72f, h * 0.12f}, {w * 0.22f, h * 0.5f}, {w * 0.72f, h * 0.88f}}
                               : std::vector<Vec2>{{w * 0.28f, h * 0.12f}, {w * 0.78f, h * 0.5f}, {w * 0.28f, h * 0.88f}};
  p.strokePolyline(tip, w * 0.2f, kWhite);
}

// Both axes are measured by the width, so the canvas must be square for the disc and cross to be
// centred.
void paintClose(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 1, Color::rgba8(170, 50, 40));
  p.fillCircle({w / 2, w / 2}, w / 2 - 6, Color::rgba8(226, 84, 62));
  p.drawLine({w * 0.32f, w * 0.32f}, {w * 0.68f, w * 0.68f}, w * 0.12f, kWhite);
  p.drawLine({w * 0.32f, w * 0.68f}, {w * 0.68f, w * 0.32f}, w * 0.12f, kWhite);
}

// Four tiles of 24 pixels start at 8 and 38, so the last ends at 62 and leaves the same margin of
// 8 on the far side of the 70 pixel canvas.
void paintOverview(Painter& p) {
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      p.fillRoundedRect({8.0f + col * 30.0f, 8.0f + row * 30.0f, 24, 24}, 5, kWhite);
}

// Two arrows in opposite directions. Each shaft runs 4 pixels into its head (to x 52 where the
// right-hand head begins at 48), so no gap can open at the joint.
void paintPositioning(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.drawLine({10, w * 0.35f}, {w - 18, w * 0.35f}, 6, kWhite);
  p.fillPolygon(std::vector<Vec2>{{w - 22, w * 0.2f}, {w - 6, w * 0.35f}, {w - 22, w * 0.5f}}, kWhite);
  p.drawLine({18, w * 0.68f}, {w - 10, w * 0.68f}, 6, kWhite);
  p.fillPolygon(std::vector<Vec2>{{22, w * 0.53f}, {6, w * 0.68f}, {22, w * 0.83f}}, kWhite);
}

// Two discs make the lobes of the heart and a triangle pointing down makes the rest. All share one
// opaque colour, so the overlaps leave no seam. The coordinates are fixed for a 64 pixel canvas.
void paintHealth(Painter& p) {
  const Color red = Color::rgba8(226, 64, 72);
  p.fillCircle({20, 42}, 13, red);
  p.fillCircle({44, 42}, 13, red);
  p.fillPolygon(std::vector<Vec2>{{8, 36}, {56, 36}, {32, 8}}, red);
}

// The lighter polygon covers only the right half, from the centre line at x 32 outwards, so the
// shield looks folded down the middle and lit from one side.
void paintShield(Painter& p) {
  const Color blue = Color::rgba8(70, 140, 220);
  p.fillPolygon(std::vector<Vec2>{{32, 60}, {58, 50}, {54, 26}, {32, 4}, {10, 26}, {6, 50}}, blue);
  p.fillPolygon(std::vector<Vec2>{{32, 52}, {50, 45}, {47, 28}, {32, 13}}, Color::rgba8(130, 190, 250));
}

// A gun sight: the lightning bolt stands for strength on every screen, so
// damage has a mark of its own.
void paintDamage(Painter& p) {
  const Color red = Color::rgba8(214, 70, 48);
  const Color light = Color::rgba8(250, 136, 96);
  // The thin light stroke shares the radius of the thick red one and so runs along its middle. The
  // four ticks come afterwards and cross the ring from x or y 2 to 17, stopping short of the
  // centre dot, which starts at 26.
  p.strokeCircle({32, 32}, 21, 6, red);
  p.strokeCircle({32, 32}, 21, 2, light);
  for (const auto& [from, to] : {std::pair<Vec2, Vec2>{{32, 2}, {32, 17}}, {{32, 47}, {32, 62}}, {{2, 32}, {17, 32}},
                                 {{47, 32}, {62, 32}}})
    p.drawLine(from, to, 6, red);
  p.fillCircle({32, 32}, 6, red);
  p.fillCircle({31, 31}, 2.5f, light);
}

// The three streaks start at x 6, 10 and 14 but all end at 40, where the arrowhead's flat side
// begins, so they join it without a gap.
void paintSpeed(Painter& p) {
  const Color green = Color::rgba8(70, 190, 110);
  for (int i = 0; i < 3; ++i) p.drawLine({6.0f + i * 4.0f, 18.0f + i * 14.0f}, {40.0f, 18.0f + i * 14.0f}, 6, green);
  p.fillPolygon(std::vector<Vec2>{{40, 8}, {60, 32}, {40, 56}}, green);
}

// The lightning bolt of the strength counter, in the same colours.
void paintStrength(Painter& p) {
  // The dark bolt is the outline: the smaller core below is set inside it point by point in the
  // same order, so moving a corner here means moving its partner there.
  const std::vector<Vec2> bolt{{38, 61}, {14, 30}, {30, 30}, {23, 3}, {51, 38}, {34, 38}, {44, 61}};
  p.fillPolygon(bolt, Color::rgba8(196, 84, 18));
  const std::vector<Vec2> core{{38.5f, 57}, {18.5f, 32.5f}, {33, 32.5f}, {28, 11}, {46.5f, 35.5f}, {31, 35.5f}, {40, 57}};
  p.fillPolygon(core, Color::rgba8(255, 170, 50));
}

// The plus is drawn in the rim's colour on the white face, so one tint over the picture keeps the
// two in step.
void paintAddPosition(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 1, kEdge);
  p.fillCircle({w / 2, w / 2}, w / 2 - 6, kWhite);
  p.drawLine({w * 0.3f, w / 2}, {w * 0.7f, w / 2}, w * 0.12f, kEdge);
  p.drawLine({w / 2, w * 0.3f}, {w / 2, w * 0.7f}, w * 0.12f, kEdge);
}

// An empty docking bay seen from above: a lit landing pad with guide marks,
// the dashed outline of the spaceship that is missing, a plus badge and the
// dock's number on a small plate below.
void paintEmptyPosition(Painter& p, int position) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The pad sits slightly off the middle of the height. At 520 by 360 the centre is (260, 169.2),
  // and the largest halo ellipse has a half-width of 239.2 + 20 = 259.2, which just fits the 260
  // available. The halo's alphas run 26, 22, 18, 14, 10, 6; because the ellipses overlap, they add
  // up towards the pad and fade outwards.
  const Vec2 c{w / 2, h * 0.47f};
  const Color glow = Color::rgba8(110, 170, 240);
  // The pad: a soft halo, a dark rim and the lit deck.
  for (int i = 0; i < 6; ++i)
    p.fillEllipse(c, {w * 0.46f + 4.0f * static_cast<float>(i), h * 0.36f + 3.0f * static_cast<float>(i)},
                  Color::rgba8(110, 170, 240, static_cast<std::uint8_t>(26 - 4 * i)));
  // This opaque rim hides the halo's stacked middle, so it has to come after the loop.
  p.fillEllipse(c, {w * 0.46f, h * 0.36f}, Color::rgba8(36, 54, 86));
  p.fillEllipse(c, {w * 0.42f, h * 0.32f}, Color::rgba8(58, 82, 122));
  // Same width as the deck below it but less height, so the darker deck colour stays visible along
  // the top and bottom.
  p.fillEllipse(c, {w * 0.42f, h * 0.25f}, Color::rgba8(66, 92, 134));
  // Landing lights around the deck.
  for (int i = 0; i < 16; ++i) {
    // Steps of 22.5 degrees. The factors 0.44 and 0.34 lie halfway between the rim's 0.46 and 0.36
    // and the deck's 0.42 and 0.32, which puts the lamps on the rim.
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8.0f;
    const Vec2 at{c.x + w * 0.44f * std::cos(a), c.y + h * 0.34f * std::sin(a)};
    // The wide translucent disc is the glow, and it goes under the small solid lamp.
    p.fillCircle(at, 6, Color::rgba8(255, 217, 96, 90));
    p.fillCircle(at, 3.5f, palette::GOLD_LIGHT);
  }
  // Guide chevrons pointing into the bay from both sides.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // Side is -1 or 1 and mirrors the row. On the right the tips stand at x 447.2, 425.2 and
      // 403.2, stepping inwards while their alpha drops from 200 to 150 and 100. Because d has the
      // sign of side, the arms reach outwards and the tips point at the centre.
      const float x = c.x + static_cast<float>(side) * (w * 0.36f - 22.0f * static_cast<float>(i));
      const float d = static_cast<float>(side) * 14.0f;
      p.strokePolyline(std::vector<Vec2>{{x + d, c.y - 18}, {x, c.y}, {x + d, c.y + 18}}, 5,
                       Color::rgba8(255, 217, 96, static_cast<std::uint8_t>(200 - 50 * i)));
    }
  // The missing spaceship: a faint outline of a hull on the deck.
  const std::vector<Vec2> hull{{c.x - 120, c.y - 58}, {c.x + 118, c.y}, {c.x - 120, c.y + 58}, {c.x - 86, c.y}};
  // The last hull point is the notch in the stern. The fill and the closed outline stay
  // translucent so the deck shows through, and the badge drawn next covers their middle.
  p.fillPolygon(hull, Color::rgba8(140, 180, 235, 36));
  p.strokePolyline(hull, 4, Color::rgba8(170, 200, 240, 150), true);
  // The plus badge in the middle of the bay.
  p.fillCircle(c, 40, Color::rgba8(30, 60, 110));
  p.fillCircle(c, 35, glow);
  p.drawLine({c.x - 18, c.y}, {c.x + 18, c.y}, 9, Color::white());
  p.drawLine({c.x, c.y - 18}, {c.x, c.y + 18}, 9, Color::white());
  // The dock's number on a plate under the pad.
  const Rect plate{w / 2 - 46, h - 62, 92, 50};
  p.fillRoundedRect(plate, 14, Color::rgba8(24, 36, 62));
  p.strokeRoundedRect(plate, 14, 3, glow);
  // Positions count from 0 in code but from 1 on the plate: position 0 shows "1" and position 4
  // shows "5".
  p.drawText(std::to_string(position + 1), plate, 38, Color::rgba8(230, 238, 250), engine::TextAlign::Center,
             engine::FontFace::Bold);
}

// A soft ring, brightest at its middle line: tinted, it marks a position.
void paintHighlightRing(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Eight outlines, each inset one pixel further than the last, overlap because their strokes are
  // 3 wide. Alpha climbs 60, 105, 150, 195 to a peak of 240 at i = 4, then falls 195, 150, 105.
  // Other steps must keep the result within 0 to 255, or the cast to a byte wraps.
  for (int i = 0; i < 8; ++i) {
    const float grow = 2.0f * static_cast<float>(i);
    p.strokeRoundedRect({4 + grow * 0.5f, 4 + grow * 0.5f, w - 8 - grow, h - 8 - grow}, 20, 3,
                        Color::rgba8(255, 255, 255, static_cast<std::uint8_t>(i < 4 ? 60 + 45 * i : 240 - 45 * (i - 4))));
  }
  // A faint fill inside the ring, so the marked area gets some of the tint as well.
  p.fillRoundedRect({14, 14, w - 28, h - 28}, 14, Color::rgba8(255, 255, 255, 40));
}

// A radius of half the height turns the short sides into half circles. On the square 64 pixel
// slider pictures the same call gives a full disc.
void paintBar(Painter& p, Color color) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, all.height / 2, color);
}

void paintLock(Painter& p) {
  const float w = static_cast<float>(p.width());
  // The shackle goes first: it reaches down to 0.45 of the width while the body rises to 0.62, so
  // the body hides its lower end and the two look joined.
  p.strokeRoundedRect({w * 0.28f, w * 0.45f, w * 0.44f, w * 0.5f}, w * 0.2f, w * 0.09f, palette::STEEL_DARK);
  p.fillRoundedRect({w * 0.14f, w * 0.06f, w * 0.72f, w * 0.56f}, 18, palette::GOLD_DARK);
  p.fillRoundedRect({w * 0.18f, w * 0.1f, w * 0.64f, w * 0.48f}, 14, palette::GOLD);
  p.fillCircle({w / 2, w * 0.38f}, w * 0.07f, kInk);
  // The slot ends at 0.38, the centre of the round hole above it, so both merge into one keyhole.
  p.fillRect({w / 2 - w * 0.025f, w * 0.22f, w * 0.05f, w * 0.16f}, kInk);
}

// Width measures both axes here too, and the lighter triangle lies within the gold shard as a
// glint.
void paintLockPiece(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillPolygon(std::vector<Vec2>{{w * 0.1f, w * 0.2f}, {w * 0.8f, 0}, {w, w * 0.7f}, {w * 0.3f, w}}, palette::GOLD);
  p.fillPolygon(std::vector<Vec2>{{w * 0.3f, w * 0.3f}, {w * 0.7f, w * 0.2f}, {w * 0.8f, w * 0.6f}}, palette::GOLD_LIGHT);
}

// The disc is translucent, so what lies behind the slot shows through while the ring stays solid.
void paintPartSlot(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.fillCircle({w / 2, w / 2}, w / 2 - 1, Color::rgba8(255, 255, 255, 160));
  p.strokeCircle({w / 2, w / 2}, w / 2 - 4, 3, kEdge);
}

void paintTab(Painter& p, Color color) {
  const Rect all = whole(p);
  p.fillRoundedRect(all, 20, color);
}

// Both variants share one geometry, a 4 pixel border with radius 26 outside and 22 inside, and
// differ only in colour, so swapping one card for the other does not shift its edges.
void paintCard(Painter& p, bool filled) {
  const Rect all = whole(p);
  if (filled) {
    p.fillRoundedRect(all, 26, Color::rgba8(206, 196, 178));
    p.fillRoundedRect({4, 4, all.width - 8, all.height - 8}, 22, Color::rgba8(250, 247, 240));
  } else {
    p.fillRoundedRect(all, 26, Color::rgba8(200, 200, 192));
    p.fillRoundedRect({4, 4, all.width - 8, all.height - 8}, 22, Color::rgba8(222, 223, 215));
  }
}

// A pilot in a helmet, the suit in the colour of the position.
void paintCreateModeCaptain(Painter& p, int position) {
  // Built once, on the first call. The array is sized by POSITIONS, so lowering that constant
  // below five stops the build, and raising it needs another colour here.
  static const Color suits[hangarart::POSITIONS] = {Color::rgba8(214, 90, 70), Color::rgba8(70, 150, 214),
                                                    Color::rgba8(96, 184, 96), Color::rgba8(226, 170, 60),
                                                    Color::rgba8(150, 110, 210)};
  // The remainder wraps a position past the end, so 5 takes the first suit again. It does not help
  // with a negative position, which would index before the array.
  const Color suit = suits[position % hangarart::POSITIONS];
  const float w = static_cast<float>(p.width());
  // Painted from back to front. The shoulders' ellipse reaches below the canvas, so only its upper
  // part shows; the neck, from 0.33 to 0.45, bridges the suit's top at 0.38 and the helmet's
  // bottom at 0.37.
  p.fillEllipse({w / 2, w * 0.08f}, {w * 0.42f, w * 0.3f}, suit);
  p.fillRect({w * 0.42f, w * 0.33f, w * 0.16f, w * 0.12f}, Color::rgba8(230, 190, 160));
  p.fillCircle({w / 2, w * 0.62f}, w * 0.25f, palette::STEEL);
  p.fillCircle({w / 2, w * 0.6f}, w * 0.19f, Color::rgba8(240, 204, 172));
  // The visor begins at 0.6, above the eyes at 0.54, so it reads as pushed up and leaves the face
  // free.
  p.fillRoundedRect({w * 0.3f, w * 0.6f, w * 0.4f, w * 0.1f}, w * 0.05f, Color::rgba8(60, 90, 130, 220));
  p.fillCircle({w * 0.43f, w * 0.54f}, w * 0.02f, kInk);
  p.fillCircle({w * 0.57f, w * 0.54f}, w * 0.02f, kInk);
  p.drawLine({w * 0.45f, w * 0.48f}, {w * 0.55f, w * 0.48f}, w * 0.015f, kInk);
}

}  // namespace

// Builds the name for both registration and lookup, so the two cannot drift apart; position 3
// gives "UI/Hangar/CreateModeCaptain3". The range is not checked, and only 0 to 4 are registered.
std::string hangarart::createModeCaptain(int position) { return "UI/Hangar/CreateModeCaptain" + std::to_string(position); }

std::string hangarart::emptyPosition(int position) { return "UI/Hangar/EmptyPosition" + std::to_string(position); }

// Must run before the registry draws its pictures. The sizes given here are the canvases the
// painters' fixed coordinates were laid out for, so change them together.
void registerHangarArt() {
  using engine::ArtRegistry;
  ArtRegistry::add(hangarart::STEEL_SIDE, PictureFormat::sliced(128, 256, 40), paintSteelSide);
  ArtRegistry::add(hangarart::DOCK_FLOOR, PictureFormat{640, 140}, paintDockFloor);
  ArtRegistry::add(hangarart::PANEL, PictureFormat::sliced(96, 96, 34), paintPanel);
  ArtRegistry::add(hangarart::BUTTON, PictureFormat::sliced(64, 64, 22), paintButton);
  ArtRegistry::add(hangarart::ROUND_BUTTON, PictureFormat{120, 120}, paintRoundButton);
  // The lambda binds the extra argument, since the registry calls a painter with the canvas alone.
  ArtRegistry::add(hangarart::ARROW_LEFT, PictureFormat{64, 96}, [](Painter& p) { paintArrow(p, true); });
  ArtRegistry::add(hangarart::ARROW_RIGHT, PictureFormat{64, 96}, [](Painter& p) { paintArrow(p, false); });
  ArtRegistry::add(hangarart::CLOSE, PictureFormat{96, 96}, paintClose);
  ArtRegistry::add(hangarart::ICON_OVERVIEW, PictureFormat{70, 70}, paintOverview);
  ArtRegistry::add(hangarart::ICON_POSITIONING, PictureFormat{70, 70}, paintPositioning);
  ArtRegistry::add(hangarart::ICON_HEALTH, PictureFormat{64, 64}, paintHealth);
  ArtRegistry::add(hangarart::ICON_SHIELD, PictureFormat{64, 64}, paintShield);
  ArtRegistry::add(hangarart::ICON_DAMAGE, PictureFormat{64, 64}, paintDamage);
  ArtRegistry::add(hangarart::ICON_SPEED, PictureFormat{64, 64}, paintSpeed);
  ArtRegistry::add(hangarart::ICON_STRENGTH, PictureFormat{64, 64}, paintStrength);
  ArtRegistry::add(hangarart::ADD_POSITION, PictureFormat{100, 100}, paintAddPosition);
  // The index is captured by copy because the painter runs after this loop has ended; a reference
  // would point to a dead variable.
  for (int i = 0; i < hangarart::POSITIONS; ++i)
    ArtRegistry::add(hangarart::emptyPosition(i), PictureFormat{520, 360}, [i](Painter& p) { paintEmptyPosition(p, i); });
  for (int i = 0; i < hangarart::POSITIONS; ++i)
    ArtRegistry::add(hangarart::createModeCaptain(i), PictureFormat{300, 300},
                     [i](Painter& p) { paintCreateModeCaptain(p, i); });
  // The ends are half circles of radius 16, and a slice of 15 leaves just 2 of the 32 rows between
  // the borders to stretch.
  ArtRegistry::add(hangarart::BAR_BACK, PictureFormat::sliced(64, 32, 15), [](Painter& p) { paintBar(p, Color::rgba8(40, 48, 60)); });
  ArtRegistry::add(hangarart::BAR_FILL, PictureFormat{480, 24}, [](Painter& p) { paintBar(p, Color::rgba8(90, 200, 110)); });
  ArtRegistry::add(hangarart::BAR_PREVIEW, PictureFormat{480, 24}, [](Painter& p) { paintBar(p, Color::rgba8(200, 240, 200, 150)); });
  ArtRegistry::add(hangarart::SLIDER_BACK, PictureFormat::sliced(64, 64, 30), [](Painter& p) { paintBar(p, Color::rgba8(210, 214, 220)); });
  ArtRegistry::add(hangarart::SLIDER_HIGHLIGHT, PictureFormat::sliced(64, 64, 30), [](Painter& p) { paintBar(p, Color::rgba8(238, 120, 50)); });
  ArtRegistry::add(hangarart::LOCK, PictureFormat{240, 240}, paintLock);
  ArtRegistry::add(hangarart::LOCK_PIECE, PictureFormat{60, 60}, paintLockPiece);
  ArtRegistry::add(hangarart::PART_SLOT, PictureFormat{48, 48}, paintPartSlot);
  ArtRegistry::add(hangarart::TAB_GLASS, PictureFormat::sliced(80, 80, 24), [](Painter& p) { paintTab(p, Color::rgba8(255, 255, 255, 120)); });
  ArtRegistry::add(hangarart::TAB_ACTIVE, PictureFormat::sliced(80, 80, 24), [](Painter& p) { paintTab(p, kWhite); });
  ArtRegistry::add(hangarart::TAB_CIRCLE, PictureFormat{64, 64}, [](Painter& p) { p.fillCircle({32, 32}, 31, kWhite); });
  ArtRegistry::add(hangarart::CARD_EMPTY, PictureFormat::sliced(96, 96, 34), [](Painter& p) { paintCard(p, false); });
  ArtRegistry::add(hangarart::HIGHLIGHT_RING, PictureFormat{140, 104}, paintHighlightRing);
  ArtRegistry::add(hangarart::CARD_FILL, PictureFormat::sliced(96, 96, 34), [](Painter& p) { paintCard(p, true); });
}

}  // namespace game
