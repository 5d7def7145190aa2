// The few colours every screen's pictures share, so the art keeps one flat
// style: gold for money and highlights, steel for frames and screws.
#pragma once

#include "engine/core/Vec2.h"

namespace game::palette {

inline constexpr engine::Color GOLD = engine::Color::rgba8(245, 190, 50);
inline constexpr engine::Color GOLD_DARK = engine::Color::rgba8(196, 134, 18);
inline constexpr engine::Color GOLD_LIGHT = engine::Color::rgba8(255, 217, 96);
inline constexpr engine::Color STEEL = engine::Color::rgba8(172, 182, 194);
inline constexpr engine::Color STEEL_DARK = engine::Color::rgba8(96, 106, 120);

// One look, on every screen, for a button the player cannot use now and for a
// price the player cannot pay. A faded button let the ground show through and
// red on pale green could not be read, so a disabled button's picture is drawn
// opaque in DISABLED_BUTTON (set as the picture's colour, alpha 1) and every
// text on it, its price included, in DISABLED_BUTTON_TEXT: 5.0:1.
inline constexpr engine::Color DISABLED_BUTTON = engine::Color::rgba8(104, 112, 124);
inline constexpr engine::Color DISABLED_BUTTON_TEXT = engine::Color::white();
// A price standing outside a button that the player cannot pay: on light
// panels (white 7.0:1, the pale pop-up greens and greys above 4.5:1) ...
inline constexpr engine::Color PRICE_SHORT = engine::Color::rgba8(176, 24, 24);
// ... and on dark grounds (the map's night, dark bands: above 4.5:1 on
// anything darker than luminance 0.05).
inline constexpr engine::Color PRICE_SHORT_ON_DARK = engine::Color::rgba8(255, 150, 140);

}  // namespace game::palette
