#include "art/PopUpArt.h"

#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"

namespace game {
namespace {

using engine::PictureFormat;
using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// Pictures the host tints are drawn white with light-grey edges, so the
// tint shows as the colour and the edges as a darker shade of it.
const Color kWhite = Color::white();
const Color kEdge = Color::rgba8(196, 196, 196);
const Color kShade = Color::rgba8(178, 178, 178);


void paintFrame(Painter& p) {
  const Rect all{0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())};
  p.fillRoundedRect(all, 28, kEdge);
  p.fillRoundedRect({3, 3, all.width - 6, all.height - 6}, 25, kWhite);
}

// Rounded only at the top: the head sits on the frame's upper edge.
void paintHead(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 28, kWhite);
  p.fillRect({0, 0, w, h / 2}, kWhite);
  p.fillRect({0, 0, w, 4}, kShade);
}

// Rounded only at the bottom: the band sits on the frame's lower edge.
void paintBottomHighlight(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 28, kWhite);
  p.fillRect({0, h / 2, w, h / 2}, kWhite);
}

void paintClose(Painter& p) {
  const Vec2 c{p.width() / 2.0f, p.height() / 2.0f};
  p.fillCircle(c, p.width() / 2.0f - 1, kShade);
  p.fillCircle(c, p.width() / 2.0f - 6, kWhite);
}

void paintCloseCross(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float inset = w * 0.2f;
  p.drawLine({inset, inset}, {w - inset, w - inset}, w * 0.16f, kWhite);
  p.drawLine({inset, w - inset}, {w - inset, inset}, w * 0.16f, kWhite);
}

// A raised button: a darker lip along the bottom.
void paintButton(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 18, kShade);
  p.fillRoundedRect({0, 6, w, h - 6}, 18, kWhite);
}

void paintInputField(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.fillRoundedRect({0, 0, w, h}, 16, Color::rgba8(120, 134, 142));
  p.fillRoundedRect({3, 3, w - 6, h - 6}, 13, kWhite);
}

}  // namespace

void registerPopUpArt() {
  engine::ArtRegistry::add(popupart::FRAME, PictureFormat::sliced(96, 96, 34), paintFrame);
  engine::ArtRegistry::add(popupart::HEAD, PictureFormat::sliced(96, 96, 34), paintHead);
  engine::ArtRegistry::add(popupart::BOTTOM_HIGHLIGHT, PictureFormat::sliced(96, 96, 34), paintBottomHighlight);
  engine::ArtRegistry::add(popupart::CLOSE, PictureFormat{96, 96}, paintClose);
  engine::ArtRegistry::add(popupart::CLOSE_CROSS, PictureFormat{64, 64}, paintCloseCross);
  engine::ArtRegistry::add(popupart::BUTTON, PictureFormat::sliced(64, 64, 22), paintButton);
  engine::ArtRegistry::add(popupart::INPUT_FIELD, PictureFormat::sliced(64, 64, 20), paintInputField);
}

}  // namespace game
