/*
 * Paints the main menu's pictures in code and files each painter under its menuart name.
 * registerMenuArt hands the registry a name, a format and a paint function; that function gets a
 * Painter of the given size and lays shapes down back to front, so later calls cover earlier ones.
 * Coordinates start at the lower left corner with y pointing up. Apart from the gear's centre, the
 * icon painters place shapes by literal positions in a 128 pixel square, so a registered size and
 * the numbers in its painter must change together.
 */
#include "art/MenuArt.h"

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

// Only the gear takes its centre from this; the other icons use fixed numbers meant for 128, so a
// new value alone would leave them off centre or cut off.
constexpr int kIcon = 128;

const Color kRim = Color::rgba8(110, 150, 200);
const Color kFace = Color::rgba8(34, 62, 104);
const Color kFaceLight = Color::rgba8(52, 88, 140);
const Color kPanel = Color::rgba8(16, 26, 46, 220);
const Color kGold = palette::GOLD;
const Color kGoldDark = palette::GOLD_DARK;
const Color kSteel = palette::STEEL;
const Color kSteelDark = palette::STEEL_DARK;
const Color kWhite = Color::rgba8(240, 244, 250);
const Color kRed = Color::rgba8(222, 70, 60);
const Color kGreen = Color::rgba8(96, 200, 90);
const Color kGreenDark = Color::rgba8(40, 130, 50);

float rad(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Walks once round the centre, alternating the outer and inner radius, so the outline has twice as
// many corners as the star has points. The first corner is at 90 degrees, straight up. With 5
// points the step is 36 degrees: outer tips at 90, 162 and so on, notches at 126, 198 and so on.
std::vector<Vec2> star(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = rad(90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points));
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// A rounded face with a light rim and a lighter upper half; nine-sliced.
void paintButton(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The corner radius shrinks with the inset, 26 at the edge and 22 four pixels in, which keeps
  // the rim evenly wide round the corners. Both stay below the slice border of 40 given at
  // registration, so nine-slicing does not stretch the curves.
  p.fillRoundedRect({0, 0, w, h}, 26, kRim);
  p.fillRoundedRect({4, 4, w - 8, h - 8}, 22, kFace);
  p.fillRoundedRect({8, h * 0.5f, w - 16, h * 0.5f - 8}, 18, kFaceLight);
}

void paintButtonRound(Painter& p) {
  const float r = static_cast<float>(p.width()) / 2.0f;
  // At 96 pixels the rim has radius 47 and the face 43: a ring 4 wide, with 1 pixel left free so
  // the smooth edge is not cut by the picture's border.
  p.fillCircle({r, r}, r - 1, kRim);
  p.fillCircle({r, r}, r - 5, kFace);
}

void paintRowPanel(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Rim and panel are both translucent, so the rim's blue also shines faintly through the panel
  // laid over it.
  p.fillRoundedRect({0, 0, w, h}, 24, Color::rgba8(110, 150, 200, 200));
  p.fillRoundedRect({3, 3, w - 6, h - 6}, 21, kPanel);
}

// A small fighter in profile with a wrench over it: the hangar.
void paintHangar(Painter& p) {
  const std::array<Vec2, 6> hull{Vec2{14, 44}, Vec2{30, 64}, Vec2{96, 66}, Vec2{120, 52}, Vec2{96, 38}, Vec2{30, 36}};
  p.fillPolygon(hull, kSteel);
  const std::array<Vec2, 3> wing{Vec2{44, 40}, Vec2{78, 40}, Vec2{50, 16}};
  p.fillPolygon(wing, kSteelDark);
  p.fillEllipse({88, 56}, {12, 6}, Color::rgba8(90, 190, 240));
  p.fillRect({8, 42, 10, 16}, Color::rgba8(250, 150, 40));
  p.drawLine({34, 86}, {92, 112}, 12, kGold);
  p.fillCircle({96, 114}, 13, kGold);
  // The wrench's jaw is painted in the button face colour, not cut out, so it reads as a gap only
  // on a background of that colour.
  p.fillCircle({101, 120}, 6, kFace);
  p.fillCircle({30, 84}, 10, kGold);
}

// A chest with a gold band and lock.
void paintLootbox(Painter& p) {
  p.fillRoundedRect({16, 18, 96, 62}, 8, Color::rgba8(150, 84, 40));
  p.fillRoundedRect({12, 70, 104, 36}, 14, Color::rgba8(180, 104, 50));
  // Body (y 18 to 80) and lid (70 to 106) overlap; this band from 66 to 76 hides the lid's
  // straight lower edge at 70. The gold strap and lock come later to lie on top.
  p.fillRect({12, 66, 104, 10}, kGoldDark);
  p.fillRect({56, 18, 16, 88}, kGold);
  p.fillRoundedRect({52, 56, 24, 26}, 5, kGoldDark);
  p.fillCircle({64, 70}, 5, Color::rgba8(60, 30, 10));
}

// A gear: twelve teeth around a ring.
void paintSettings(Painter& p) {
  const Vec2 c{kIcon / 2.0f, kIcon / 2.0f};
  std::vector<Vec2> outline;
  // Four corners make one tooth, 7.5 degrees apart: radius 44, 56, 56, 44. Corners 0 to 3 stand at
  // 0, 7.5, 15 and 22.5 degrees, and corner 4 at 30 starts the next tooth, so 48 corners give 12
  // teeth.
  for (int i = 0; i < 48; ++i) {
    const int phase = i % 4;
    const float r = (phase == 1 || phase == 2) ? 56.0f : 44.0f;
    const float a = rad(360.0f * static_cast<float>(i) / 48.0f);
    outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  std::vector<std::vector<Vec2>> contours{outline};
  auto hole = Painter::ellipseOutline(c, {18, 18});
  // The hole's points are added in reverse so that it winds against the outline; under a non-zero
  // fill rule, two contours running the same way would fill the middle as well.
  contours.push_back(std::vector<Vec2>(hole.rbegin(), hole.rend()));
  p.fillContours(contours, kSteel);
}

// A flag planted on a planet's edge: the campaign before its first victory.
void paintCampaign(Painter& p) {
  // The centre lies below the picture, so only the planet's cap shows, up to y 40. The pole starts
  // at y 30, inside the cap, which hides no gap at its foot.
  p.fillCircle({64, -30}, 70, Color::rgba8(70, 130, 190));
  p.fillCircle({44, 20}, 8, Color::rgba8(50, 100, 160));
  p.drawLine({56, 30}, {56, 118}, 7, kSteel);
  const std::array<Vec2, 3> flag{Vec2{59, 116}, Vec2{112, 100}, Vec2{59, 82}};
  p.fillPolygon(flag, kRed);
}

// Two crossed swords under a star: the campaign once a battle was won.
void paintSwordsInto(Painter& p, float top) {
  auto sword = [&](Vec2 from, Vec2 to) {
    p.drawLine(from, to, 10, kSteel);
    // The unit direction from pommel to tip and its perpendicular place the guard 22 pixels along
    // the blade and 16 to either side. The two ends must differ, or there is no direction to take.
    // The grip is drawn last, over blade and guard.
    const Vec2 d = (to - from).normalized();
    const Vec2 n{-d.y, d.x};
    const Vec2 guard = from + d * 22.0f;
    p.drawLine(guard - n * 16.0f, guard + n * 16.0f, 8, kGoldDark);
    p.drawLine(from, guard, 9, Color::rgba8(120, 70, 30));
  };
  // The swords mirror each other about x 64: 18 and 110, 108 and 20 each add up to 128. Only the
  // height of the tips varies with the caller.
  sword({18, 14}, {108, top});
  sword({110, 14}, {20, top});
}

void paintCampaignLevel(Painter& p) {
  paintSwordsInto(p, 100);
  // The tips stop at 100 here instead of 114, and the star reaches from there up to y 124, still
  // inside the picture.
  p.fillPolygon(star({64, 100}, 24, 10, 5), kGold);
}

void paintSwords(Painter& p) { paintSwordsInto(p, 114); }

// A globe with two meridians and the equator.
void paintOnline(Painter& p) {
  const Vec2 c{64, 64};
  p.fillCircle(c, 52, Color::rgba8(70, 150, 210));
  p.strokeCircle(c, 52, 6, kWhite);
  p.fillEllipse({50, 76}, {20, 14}, kGreen);
  p.fillEllipse({82, 46}, {16, 12}, kGreen);
  p.drawLine({12, 64}, {116, 64}, 4, kWhite);
  auto meridian = Painter::ellipseOutline(c, {22, 52});
  // One closed ellipse serves as both meridians: its left and right halves curve through the
  // poles, and its height of 52 equals the globe's radius.
  p.strokePolyline(meridian, 4, kWhite, true);
}

// A rolled contract with a seal.
void paintContract(Painter& p) {
  p.fillRoundedRect({26, 16, 76, 96}, 10, Color::rgba8(236, 224, 196));
  // Lines of writing at y 90, 74, 58 and 42; the last one just meets the top of the seal, which is
  // painted over it.
  for (int i = 0; i < 4; ++i)
    p.drawLine({40, 90.0f - 16.0f * static_cast<float>(i)}, {88, 90.0f - 16.0f * static_cast<float>(i)}, 4,
               Color::rgba8(150, 130, 100));
  p.fillCircle({84, 28}, 14, kRed);
}

// A coin with a small clock: money earned by the minute.
void paintIdleCash(Painter& p) {
  p.fillCircle({56, 60}, 50, kGoldDark);
  p.fillCircle({56, 60}, 44, kGold);
  // The text box spans 6 to 106 and 10 to 110, so its middle is the coin's centre at (56, 60).
  p.drawText("$", {6, 10, 100, 100}, 60, kGoldDark, engine::TextAlign::Center, engine::FontFace::Bold);
  p.fillCircle({100, 28}, 24, kWhite);
  p.strokeCircle({100, 28}, 24, 4, kSteelDark);
  p.drawLine({100, 28}, {100, 44}, 4, kSteelDark);
  p.drawLine({100, 28}, {112, 28}, 4, kSteelDark);
}

// The neck is drawn first so that the round body covers its lower end, y 76 up to about 88. The
// clock repeats the numbers in paintIdleCash; change both to keep the two icons alike.
void paintIdleElixir(Painter& p) {
  p.fillRect({44, 76, 24, 30}, Color::rgba8(210, 200, 226));
  p.fillCircle({56, 48}, 40, Color::rgba8(120, 36, 140));
  p.fillCircle({56, 48}, 34, Color::rgba8(196, 72, 214));
  p.fillCircle({100, 28}, 24, kWhite);
  p.strokeCircle({100, 28}, 24, 4, kSteelDark);
  p.drawLine({100, 28}, {100, 44}, 4, kSteelDark);
  p.drawLine({100, 28}, {112, 28}, 4, kSteelDark);
}

// A hand pointing down; the fingertip sits 40 pixels left of the centre,
// where the finger's position is measured.
void paintFinger(Painter& p) {
  const Color skin = Color::rgba8(250, 214, 176);
  const Color line = Color::rgba8(120, 80, 50);
  // Draws the whole hand in one colour, each part grown on all sides. A first pass grown by 3 in
  // the line colour and a second at true size in skin leave an outline round the joined silhouette
  // only, with no seams where the parts overlap. The finger's x range of 8 to 36 becomes 5 to 39
  // in the first pass.
  auto shape = [&](Color c, float grow) {
    p.fillRoundedRect({8 - grow, 8 - grow, 28 + 2 * grow, 84 + 2 * grow}, 14 + grow, c);
    p.fillRoundedRect({14 - grow, 66 - grow, 92 + 2 * grow, 66 + 2 * grow}, 22 + grow, c);
    p.fillRoundedRect({88 - grow, 76 - grow, 24 + 2 * grow, 40 + 2 * grow}, 12 + grow, c);
  };
  shape(line, 3);
  shape(skin, 0);
  p.drawLine({44, 90}, {44, 118}, 3, line);
  p.drawLine({64, 90}, {64, 118}, 3, line);
  p.drawLine({84, 90}, {84, 118}, 3, line);
  p.fillRoundedRect({12, 12, 20, 14}, 6, Color::rgba8(255, 236, 220));
}

// A thick arrow pointing down at the button below it.
void paintArrow(Painter& p, Color fill, Color rim) {
  // With y pointing up, the corner at y 6 is the tip and the shaft rises to 122. The smaller
  // outline painted over it leaves the rim visible all round.
  const std::array<Vec2, 7> outline{Vec2{64, 6},  Vec2{120, 62}, Vec2{86, 62}, Vec2{86, 122},
                                    Vec2{42, 122}, Vec2{42, 62},  Vec2{8, 62}};
  p.fillPolygon(outline, rim);
  const std::array<Vec2, 7> inner{Vec2{64, 16}, Vec2{108, 58}, Vec2{80, 58}, Vec2{80, 116},
                                  Vec2{48, 116}, Vec2{48, 58}, Vec2{20, 58}};
  p.fillPolygon(inner, fill);
}

void paintClickIndicator(Painter& p) {
  const float r = static_cast<float>(p.width()) / 2.0f;
  p.strokeCircle({r, r}, r - 6, 8, Color::rgba8(255, 255, 255, 200));
  p.fillCircle({r, r}, r * 0.3f, Color::rgba8(255, 255, 255, 120));
}


}  // namespace

// Sliced formats are for the faces that stretch; the rest have a fixed size. The arrows need two
// colours besides the Painter, so small lambdas supply them and all three share one shape.
void registerMenuArt() {
  engine::ArtRegistry::add(menuart::BUTTON, PictureFormat::sliced(96, 96, 40), paintButton);
  engine::ArtRegistry::add(menuart::BUTTON_ROUND, PictureFormat{96, 96}, paintButtonRound);
  engine::ArtRegistry::add(menuart::ROW_PANEL, PictureFormat::sliced(96, 84, 36), paintRowPanel);
  engine::ArtRegistry::add(menuart::ICON_HANGAR, PictureFormat{kIcon, kIcon}, paintHangar);
  engine::ArtRegistry::add(menuart::ICON_LOOTBOX, PictureFormat{kIcon, kIcon}, paintLootbox);
  engine::ArtRegistry::add(menuart::ICON_SETTINGS, PictureFormat{kIcon, kIcon}, paintSettings);
  engine::ArtRegistry::add(menuart::ICON_CAMPAIGN, PictureFormat{kIcon, kIcon}, paintCampaign);
  engine::ArtRegistry::add(menuart::ICON_CAMPAIGN_LEVEL, PictureFormat{kIcon, kIcon}, paintCampaignLevel);
  engine::ArtRegistry::add(menuart::ICON_ONLINE, PictureFormat{kIcon, kIcon}, paintOnline);
  engine::ArtRegistry::add(menuart::ICON_CONTRACT, PictureFormat{kIcon, kIcon}, paintContract);
  engine::ArtRegistry::add(menuart::ICON_IDLE_CASH, PictureFormat{kIcon, kIcon}, paintIdleCash);
  engine::ArtRegistry::add(menuart::ICON_IDLE_ELIXIR, PictureFormat{kIcon, kIcon}, paintIdleElixir);
  engine::ArtRegistry::add(menuart::FINGER, PictureFormat{120, 140}, paintFinger);
  engine::ArtRegistry::add(menuart::ARROW_1, PictureFormat{kIcon, kIcon},
                           [](Painter& p) { paintArrow(p, kGreen, kGreenDark); });
  engine::ArtRegistry::add(menuart::ARROW_2, PictureFormat{kIcon, kIcon},
                           [](Painter& p) { paintArrow(p, kGold, kGoldDark); });
  engine::ArtRegistry::add(menuart::ARROW_3, PictureFormat{kIcon, kIcon},
                           [](Painter& p) { paintArrow(p, kRed, Color::rgba8(140, 30, 30)); });
  engine::ArtRegistry::add(menuart::SWORDS, PictureFormat{kIcon, kIcon}, paintSwords);
  engine::ArtRegistry::add(menuart::CLICK_INDICATOR, PictureFormat{90, 90}, paintClickIndicator);
}

}  // namespace game
