// The planet map's part of the main scene: its own canvas beneath the menu,
// the scroll view with the map content (ground, roads, rocks, meteoroids,
// cloud areas) and the PlanetController that builds the chain on it. It also
// connects the map to the shell's seams (stocks at pause and quit, the menu's
// calls into the map).
#pragma once

namespace game {

struct MainSceneLayout;

class PlanetMapScene {
 public:
  static constexpr float CONTENT_WIDTH = 3600.0f;
  static constexpr float CONTENT_HEIGHT = 2600.0f;
  static constexpr float GROUND_TOP = -180.0f;  // map units: the horizon
  static constexpr int SORTING_ORDER = -10;      // beneath the main canvas

  static void build(MainSceneLayout& layout);
  // Registers the map's templates and its main-scene part and hooks.
  static void registerPart();
};

}  // namespace game
