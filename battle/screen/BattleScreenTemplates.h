// The battle screens' templates by path: the loading overlay, the battle
// screen with its arena, head-up area and result panel, the animated
// backdrop and the reward tile. They stand in for the scene data.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class DocksController;

class BattleScreenTemplates {
 public:
  static constexpr const char* BATTLE_LOADING = "Prefabs/Battle/BattleLoading";
  static constexpr const char* BATTLE_SCREEN = "Prefabs/Battle/BattleScreen";
  static constexpr const char* BATTLE_BACKGROUND = "Prefabs/Battle/BattleBackground";
  static constexpr const char* BATTLE_WON_REWARD = "Prefabs/Battle/BattleWonReward";
  // The close button's place (top-left corner anchor), before the safe area.
  static constexpr engine::Vec2 CLOSE_BUTTON_POSITION{80.0f, -70.0f};

  static void registerAll();
  // The arena's pixel layer ("CanvasSpaceship") with the docks ("Docks") and
  // the bullets' area, under `parent`; the arena's controller in *docks.
  static engine::GameObject* buildArena(engine::Scene& scene, engine::GameObject* parent, DocksController** docks);
};

}  // namespace game
