// Where the chain's units reach the pieces the planet's screens provide on
// them: the upgrade button every unit carries and the speech bubbles of the
// introduction. Kept in one place so each unit only says what it wants done;
// a missing piece (not built into this map) is logged and skipped.
#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class IUnitEventHandler;
struct UnitModel;

class PlanetUnitLinks {
 public:
  // Creates the unit's upgrade button under `unitRoot` at `position` (map units).
  static engine::GameObject* createUpgradeButton(engine::Scene& scene, engine::GameObject& unitRoot,
                                                 engine::Vec2 position);
  static void initializeUpgradeButton(engine::GameObject* button, UnitModel& unitModel, IUnitEventHandler& handler);
  static void reopenUnitPopUp(engine::GameObject* button);
  // Raises the played count first unless the unit is an elixir generator.
  static void raisePlayedCountAfterBattleWon(UnitModel& unitModel);
  static void upgradeButtonBattleWon(engine::GameObject* button);

  // A speech bubble under `parent` at `position`, hidden.
  static engine::GameObject* createSpeechBubble(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 position);
  static void showBubbleText(engine::GameObject* bubble, const std::string& text, bool animated);
};

}  // namespace game
