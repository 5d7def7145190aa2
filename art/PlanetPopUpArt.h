// The pictures of the planet's screens: the unit pop-up (unit icons,
// attribute boxes, level selector, milestone bar, the speed icon), the
// upgrade button on the map, the idle-cash pop-up's chest and clock, the
// goal panels and the speech bubble. White where the code tints them.
#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace game {

namespace planetpopupart {
inline constexpr const char* UNIT_ICON_MINE = "UI/PlanetPopUp/UnitIconMine";
inline constexpr const char* UNIT_ICON_COLLECTOR = "UI/PlanetPopUp/UnitIconCollector";
inline constexpr const char* UNIT_ICON_GENERATOR = "UI/PlanetPopUp/UnitIconGenerator";
inline constexpr const char* UNIT_ICON_BOSS = "UI/PlanetPopUp/UnitIconBoss";
inline constexpr const char* BOX = "UI/PlanetPopUp/Box";
inline constexpr const char* SELECTOR = "UI/PlanetPopUp/Selector";
inline constexpr const char* SELECTOR_MARKER = "UI/PlanetPopUp/SelectorMarker";
inline constexpr const char* BAR = "UI/PlanetPopUp/Bar";
inline constexpr const char* BAR_FILL = "UI/PlanetPopUp/BarFill";
inline constexpr const char* BAR_PREVIEW = "UI/PlanetPopUp/BarPreview";
inline constexpr const char* SPEED = "UI/PlanetPopUp/Speed";
inline constexpr const char* CHECK = "UI/PlanetPopUp/Check";
inline constexpr const char* CHEST = "UI/PlanetPopUp/Chest";
inline constexpr const char* CLOCK = "UI/PlanetPopUp/Clock";
inline constexpr const char* UPGRADE_BUTTON = "UI/PlanetPopUp/UpgradeButton";
inline constexpr const char* GOAL_PANEL = "UI/PlanetPopUp/GoalPanel";
inline constexpr const char* SPEECH_BUBBLE = "UI/PlanetPopUp/SpeechBubble";
inline constexpr const char* SPEECH_BUBBLE_TAIL = "UI/PlanetPopUp/SpeechBubbleTail";

// The gold of highlighted words and rewards.
inline constexpr engine::Color HIGHLIGHT = engine::Color::rgba8(254, 188, 42);
inline constexpr engine::Color INK = engine::Color::rgba8(43, 58, 66);

// The header picture of a unit type (the mine's for an unknown type).
inline const char* unitIcon(std::uint8_t unitType) {
  switch (unitType) {
    case 1:
      return UNIT_ICON_COLLECTOR;
    case 2:
      return UNIT_ICON_GENERATOR;
    case 3:
      return UNIT_ICON_BOSS;
    default:
      return UNIT_ICON_MINE;
  }
}
}  // namespace planetpopupart

void registerPlanetPopUpArt();

}  // namespace game
