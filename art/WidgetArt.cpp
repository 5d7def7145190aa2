/*
 * Paints the shared widget pictures in code and registers each under its asset name.
 * registerWidgetArt pairs a name with a picture size and a painter, and the registry hands that
 * painter a Painter to draw on. Coordinates are pixels from the lower left corner with y growing
 * upwards, and later shapes cover earlier ones, so the order of fills matters. The card and bar
 * painters read their size from the Painter, while the icons, stars, coin, diamond and clock use
 * fixed coordinates that fit only the sizes they are registered with.
 */
#include "art/WidgetArt.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Shared by the frame, shadow and highlight, so the three card layers have the same proportions
// and line up when stacked.
constexpr int kCardWidth = 200;
constexpr int kCardHeight = 260;
// The star painters' centre and radii are fixed numbers chosen for this size; changing it alone
// would leave the star off centre or cut off.
constexpr int kStar = 128;

const Color kGold = palette::GOLD;
const Color kGoldDark = palette::GOLD_DARK;

// Walks ten corners anticlockwise in steps of 36 degrees from straight up, with even corners on
// the outer radius and odd ones on the inner. For centre (64, 60) and radii 62 and 27 the first is
// (64, 122) and the second about (48, 82). The lower tips reach only about y = 10, which is why
// the callers put the centre slightly below the picture's middle. The first point is not repeated
// at the end.
std::vector<Vec2> starOutline(Vec2 c, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// The frame is drawn in greys: the rarity tint multiplies it, so the rim
// comes out in the full rarity colour and the inside a darker shade of it.
void paintCardFrame(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 22, Color::white());
  // Two nested fills leave an 8 pixel white rim, a 4 pixel darker line and the inside. A tint
  // channel of 200 stays 200 on the rim, becomes about 94 on the line and about 118 inside.
  p.fillRoundedRect({8, 8, w - 16, h - 16}, 16, Color::rgba8(120, 120, 120));
  p.fillRoundedRect({12, 12, w - 24, h - 24}, 13, Color::rgba8(150, 150, 150));
}

void paintCardShadow(Painter& p) {
  // Same size and corner radius as the frame, so the two outlines match exactly.
  p.fillRoundedRect({0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())}, 22,
                    Color::rgba8(0, 0, 0, 110));
}

// A soft gloss over the upper part of the frame's inside: it fades out
// towards the middle, so the picture in front of it shows no hard edge.
void paintCardHighlight(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // For a height of 260 the fade runs from about 109 up to 246, in 48 bands each about 2.85 pixels
  // apart.
  const float top = h - 14.0f;
  const float bottom = h * 0.42f;
  constexpr int kBands = 48;
  for (int i = 0; i < kBands; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kBands);  // 0 at the fade's end, 1 at the top
    const float y = bottom + (top - bottom) * t;
    // The extra half pixel makes neighbouring bands overlap, so rounding leaves no gaps between
    // them.
    const float band = (top - bottom) / static_cast<float>(kBands) + 0.5f;
    // The power keeps the lower part faint: alpha is 0 at the first band, 21 halfway up and 62 at
    // the last.
    const auto alpha = static_cast<std::uint8_t>(std::lround(64.0 * std::pow(static_cast<double>(t), 1.6)));
    // Follow the inner frame's rounded top corners.
    const float corner = std::max(0.0f, y - (top - 13.0f));
    // Below y = 233 corner is 0 and the inset is a plain 14. Above it the inset follows a circle
    // of radius 13: the last band, at about y = 243, starts about 19 pixels in. The inner max
    // keeps the square root's argument from going negative.
    const float inset = 14.0f + 13.0f - std::sqrt(std::max(0.0f, 169.0f - corner * corner));
    p.fillRect({inset, y, w - 2.0f * inset, band}, Color::rgba8(255, 255, 255, alpha));
  }
  // A thin bright rim along the top, as light catches the frame's edge.
  p.fillRoundedRect({20, top - 6, w - 40, 4}, 2, Color::rgba8(255, 255, 255, 110));
}

void paintCheckMark(Painter& p) {
  p.fillCircle({32, 32}, 30, Color::rgba8(30, 110, 40));
  p.fillCircle({32, 32}, 26, Color::rgba8(90, 200, 80));
  // The stroke runs from the left down to the low point at (28, 20), then up to the right.
  const std::array<Vec2, 3> tick{Vec2{16, 34}, Vec2{28, 20}, Vec2{50, 46}};
  p.strokePolyline(tick, 7, Color::white());
}

void paintCoin(Painter& p) {
  // The smaller gold disc leaves a 7 pixel dark edge, and the lighter ring lies inside it. The
  // text box is the whole picture, so the sign is centred on the discs.
  p.fillCircle({64, 64}, 60, kGoldDark);
  p.fillCircle({64, 64}, 53, kGold);
  p.strokeCircle({64, 64}, 42, 5, Color::rgba8(255, 217, 96));
  p.drawText("$", {0, 0, 128, 128}, 70, kGoldDark, engine::TextAlign::Center, engine::FontFace::Bold);
}

void paintDiamond(Painter& p) {
  const std::array<Vec2, 5> outline{Vec2{14, 84}, Vec2{40, 112}, Vec2{88, 112}, Vec2{114, 84}, Vec2{64, 14}};
  p.fillPolygon(outline, Color::rgba8(40, 150, 200));
  // The same shape pulled in by a few pixels, so the darker fill beneath shows as an outline. The
  // facet drawn next shares its top edge and ends at y = 84, the height of the widest points.
  const std::array<Vec2, 5> inner{Vec2{20, 84}, Vec2{42, 107}, Vec2{86, 107}, Vec2{108, 84}, Vec2{64, 22}};
  p.fillPolygon(inner, Color::rgba8(86, 210, 240));
  const std::array<Vec2, 4> table{Vec2{42, 107}, Vec2{86, 107}, Vec2{76, 84}, Vec2{52, 84}};
  p.fillPolygon(table, Color::rgba8(170, 240, 255));
}

// White, so Star::setTint gives it any colour.
void paintStar(Painter& p) { p.fillPolygon(starOutline({64, 60}, 62, 27), Color::white()); }

void paintStarShadow(Painter& p) { p.fillPolygon(starOutline({64, 60}, 62, 27), Color::rgba8(40, 30, 10, 150)); }

void paintStarHighlight(Painter& p) {
  p.fillEllipse({52, 84}, {10, 6}, Color::rgba8(255, 255, 255, 150));
  // Radii slightly smaller than the star's 62 and 27 keep most of the 3 pixel stroke on the star
  // rather than outside it.
  p.strokePolyline(starOutline({64, 60}, 60, 26), 3, Color::rgba8(0, 0, 0, 60), true);
}

void paintBarBackground(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, h / 2, Color::rgba8(10, 18, 34));
  // The radius shrinks by the same 2 pixels as the inset, so the rim keeps an even width round the
  // ends.
  p.fillRoundedRect({2, 2, w - 4, h - 4}, h / 2 - 2, Color::rgba8(40, 52, 74));
}

void paintBarGreen(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, h / 2, Color::rgba8(60, 170, 60));
  // The lighter upper half stops 4 pixels short of the top and sides: at 64 by 32 it covers x 4 to
  // 60 and y 16 to 28.
  p.fillRoundedRect({4, h * 0.5f, w - 8, h * 0.5f - 4}, h / 4, Color::rgba8(120, 220, 110));
}

// Drawn at full width: the bar crops it, never stretches it.
void paintBarFill(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRect({0, 0, w, h}, Color::rgba8(60, 140, 220));
  // The two shares add up to the full height, so the light band ends exactly at the top edge.
  p.fillRect({0, h * 0.55f, w, h * 0.45f}, Color::rgba8(110, 190, 250));
}

void paintCardsIcon(Painter& p) {
  p.fillRoundedRect({14, 20, 60, 84}, 8, Color::rgba8(30, 60, 100));
  p.fillRoundedRect({18, 24, 52, 76}, 6, Color::rgba8(110, 170, 230));
  // The second card must come after the first, as it overlaps it from x = 46 to 74.
  p.fillRoundedRect({46, 10, 60, 84}, 8, Color::rgba8(30, 60, 100));
  p.fillRoundedRect({50, 14, 52, 76}, 6, Color::rgba8(160, 210, 250));
}

void paintArrowIcon(Painter& p) {
  p.fillCircle({60, 60}, 56, Color::rgba8(30, 110, 40));
  p.fillCircle({60, 60}, 50, Color::rgba8(90, 200, 80));
  // Symmetric about x = 60, the centre of the discs: the tip at y = 100, the head 68 wide and the
  // shaft 24 wide.
  const std::array<Vec2, 7> arrow{Vec2{60, 100}, Vec2{94, 62}, Vec2{72, 62}, Vec2{72, 22},
                                  Vec2{48, 22},  Vec2{48, 62}, Vec2{26, 62}};
  p.fillPolygon(arrow, Color::white());
}

void paintClockFace(Painter& p) {
  p.fillCircle({32, 32}, 30, Color::rgba8(30, 40, 60));
  p.fillCircle({32, 32}, 25, Color::rgba8(240, 244, 250));
  for (int i = 0; i < 4; ++i) {
    // Quarter turns from the right. For i = 1 the mark runs from (32, 51) to (32, 56), inside the
    // face's radius of 25.
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f;
    p.drawLine({32 + 19 * std::cos(a), 32 + 19 * std::sin(a)}, {32 + 24 * std::cos(a), 32 + 24 * std::sin(a)}, 3,
               Color::rgba8(30, 40, 60));
  }
}

// The hand points up from the centre, so the element's rotation turns it.
void paintClockHand(Painter& p) {
  p.drawLine({32, 32}, {32, 52}, 5, Color::rgba8(222, 70, 60));
  // Drawn last to cover the foot of the hand. It sits at the picture's centre, as the face does,
  // so both must keep the same size and centre.
  p.fillCircle({32, 32}, 5, Color::rgba8(30, 40, 60));
}


}  // namespace

void registerWidgetArt() {
  // The 30 pixel border is wider than the corner radius of 22, so the rounded corners lie wholly
  // in the parts that are not stretched.
  engine::ArtRegistry::add(widgetart::CARD_FRAME, PictureFormat::sliced(kCardWidth, kCardHeight, 30), paintCardFrame);
  engine::ArtRegistry::add(widgetart::CARD_SHADOW, PictureFormat::sliced(kCardWidth, kCardHeight, 30), paintCardShadow);
  engine::ArtRegistry::add(widgetart::CARD_HIGHLIGHT, PictureFormat{kCardWidth, kCardHeight}, paintCardHighlight);
  engine::ArtRegistry::add(widgetart::CARD_CHECK_MARK, PictureFormat{64, 64}, paintCheckMark);
  engine::ArtRegistry::add(widgetart::COIN, PictureFormat{128, 128}, paintCoin);
  engine::ArtRegistry::add(widgetart::DIAMOND, PictureFormat{128, 128}, paintDiamond);
  engine::ArtRegistry::add(widgetart::STAR, PictureFormat{kStar, kStar}, paintStar);
  engine::ArtRegistry::add(widgetart::STAR_SHADOW, PictureFormat{kStar, kStar}, paintStarShadow);
  engine::ArtRegistry::add(widgetart::STAR_HIGHLIGHT, PictureFormat{kStar, kStar}, paintStarHighlight);
  // On 64 by 40 a border of 19 leaves a middle of 26 by 2 pixels to stretch; the green bar below
  // keeps 34 by 2.
  engine::ArtRegistry::add(widgetart::BAR_BACKGROUND, PictureFormat::sliced(64, 40, 19), paintBarBackground);
  engine::ArtRegistry::add(widgetart::BAR_GREEN, PictureFormat::sliced(64, 32, 15), paintBarGreen);
  engine::ArtRegistry::add(widgetart::BAR_FILL, PictureFormat{184, 28}, paintBarFill);
  engine::ArtRegistry::add(widgetart::BAR_CARDS_ICON, PictureFormat{120, 120}, paintCardsIcon);
  engine::ArtRegistry::add(widgetart::BAR_ARROW_ICON, PictureFormat{120, 120}, paintArrowIcon);
  engine::ArtRegistry::add(widgetart::CLOCK_FACE, PictureFormat{64, 64}, paintClockFace);
  engine::ArtRegistry::add(widgetart::CLOCK_HAND, PictureFormat{64, 64}, paintClockHand);
}

}  // namespace game
