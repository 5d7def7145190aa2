/*
 * Paints the contract pictures and registers them under the names in battlemenuart. Frame, box,
 * button and bar fit themselves to the Painter's size, while the question mark and the indicator
 * use fixed points of a 64x64 picture and need that format. Each shape is laid over the one
 * before, so the darker rims come first.
 */
#include "art/BattleMenuArt.h"

#include <vector>

#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::Color;
using engine::Painter;
using engine::PictureFormat;

float w(const Painter& p) { return static_cast<float>(p.width()); }
float h(const Painter& p) { return static_cast<float>(p.height()); }

void paintFrame(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 24, Color::rgba8(79, 100, 111));
  p.fillRoundedRect({6, 6, w(p) - 12, h(p) - 12}, 19, Color::rgba8(186, 194, 198));
}

void paintBox(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 16, Color::rgba8(54, 78, 91));
  p.fillRoundedRect({5, 5, w(p) - 10, h(p) - 10}, 12, Color::rgba8(240, 242, 243));
}

// A question mark in a circle: a reward still to be won.
void paintOpen(Painter& p) {
  const Color ink = Color::rgba8(130, 140, 146);
  p.strokeCircle({32, 32}, 27, 5, ink);
  // Runs from the hook's left end over the top at y = 50 down to the stem's foot at y = 24; the
  // dot at y = 15 completes the sign.
  p.strokePolyline(std::vector<engine::Vec2>{{23, 40}, {25, 47}, {32, 50}, {39, 47}, {41, 40}, {38, 34}, {32, 30}, {32, 24}},
                   5, ink);
  p.fillCircle({32, 15}, 3.5f, ink);
}

void paintIndicator(Painter& p) {
  p.fillCircle({32, 32}, 31, Color::white());
  p.fillCircle({32, 32}, 26, Color::rgba8(226, 56, 44));
  // The bar spans y = 25 to 51 and the dot below ends at 21.5, so a red gap of 3.5 keeps the
  // exclamation mark's parts apart.
  p.fillRoundedRect({28, 25, 8, 26}, 4, Color::white());
  p.fillCircle({32, 17}, 4.5f, Color::white());
}

void paintFightButton(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, 22, Color::rgba8(150, 58, 24));
  // Raised by 5 with the full width kept, so the dark base shows only along the bottom.
  p.fillRoundedRect({0, 5, w(p), h(p) - 5}, 22, Color::rgba8(222, 96, 44));
}

void paintBarFill(Painter& p) {
  p.fillRoundedRect({0, 0, w(p), h(p)}, h(p) / 2, Color::rgba8(62, 168, 72));
  p.fillRoundedRect({4, h(p) * 0.55f, w(p) - 8, h(p) * 0.3f}, h(p) * 0.15f, Color::rgba8(120, 210, 120));
}

}  // namespace

void registerBattleMenuArt() {
  engine::ArtRegistry::add(battlemenuart::CONTRACT_FRAME, PictureFormat::sliced(120, 120, 40), paintFrame);
  engine::ArtRegistry::add(battlemenuart::CONTRACT_BOX, PictureFormat::sliced(80, 80, 26), paintBox);
  engine::ArtRegistry::add(battlemenuart::CONTRACT_OPEN, PictureFormat{64, 64}, paintOpen);
  engine::ArtRegistry::add(battlemenuart::CONTRACT_FIGHT_BUTTON, PictureFormat::sliced(80, 80, 26), paintFightButton);
  // The format takes its size from the header's constants, so code that places the bar can use the
  // same numbers.
  engine::ArtRegistry::add(battlemenuart::CONTRACT_BAR_FILL,
                           PictureFormat{battlemenuart::CONTRACT_BAR_FILL_WIDTH, battlemenuart::CONTRACT_BAR_FILL_HEIGHT},
                           paintBarFill);
  engine::ArtRegistry::add(battlemenuart::CONTRACT_INDICATOR, PictureFormat{64, 64}, paintIndicator);
}

}  // namespace game
