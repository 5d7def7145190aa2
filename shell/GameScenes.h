// The two scenes of the game, registered by build index: the loading scene
// (0), which runs the start-up chain, and the main scene (1), which holds the
// game state and the layers the later screens build into (ShellHooks).
#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameScenes {
 public:
  static void buildLoadingScene(engine::Scene& scene);
  static void buildMainScene(engine::Scene& scene);
};

// Registers both scene builders and the loading scene's pop-up template.
// The app calls it once before loading scene 0; the sprites they use are
// drawn by the art library (registerLoadingArt).
void registerGameScenes();

}  // namespace game
