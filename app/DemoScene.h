// A small scene built from what the engine offers, shown until the game's
// own screens take over the runner: a planet and a ship in the world and a
// titled panel on the canvas.
#pragma once

namespace game {

class DemoScene {
 public:
  static constexpr int BUILD_INDEX = 0;

  // Registers the demo's art and its scene, then loads it.
  static bool install();
};

}  // namespace game
