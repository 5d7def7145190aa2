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

}  // namespace game::palette
