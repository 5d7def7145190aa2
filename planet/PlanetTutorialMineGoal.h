// The goal panel of the late introduction on the planet map: first "bring
// mine 1 to level 10" with a progress bar that follows the mine after every
// pop-up, then the spaceship goal, then the campaign goal. It removes itself
// once the introduction is over.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace game {

class SpritePart;

class PlanetTutorialMineGoal : public engine::Behaviour {
 public:
  // The map instantiates this under its map content; no setup call is needed.
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Planet/TutorialMineGoal";
  static constexpr int GOAL_LEVEL = 10;
  // How far the goal text moves down once the bar is gone.
  static constexpr float TEXT_SHIFT_WITHOUT_BAR = 20.0f;

  // Scene references (set by the template).
  engine::Handle<engine::GameObject> goal;
  engine::Handle<engine::Text> goalText;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<SpritePart> barStatus;
  engine::Handle<engine::Text> barStatusText;

  void start() override;
  void onDestroy() override;

  // Mine 1's level against the goal level.
  void showStatus();
  void onIntroductionStateChanged(int state);

  engine::Vec2 barStatusFullSize() const { return barStatusFullSize_; }
  bool followsPopUps() const { return popUpClosedSubscription_.active(); }

 private:
  void setGoalTextBelowBar();

  engine::Vec2 barStatusFullSize_{};
  engine::Subscription popUpClosedSubscription_;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
