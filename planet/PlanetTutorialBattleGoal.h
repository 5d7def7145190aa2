// The goal panel of the first campaign battles on the planet map: a bar of
// the campaign level towards 4, hidden before the second level, gone at 4.
#pragma once

#include <cstdint>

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

class PlanetTutorialBattleGoal : public engine::Behaviour {
 public:
  // The map instantiates this under its map content; no setup call is needed.
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Planet/TutorialBattleGoal";
  static constexpr int GOAL_CAMPAIGN_LEVEL = 4;

  // Scene references (set by the template).
  engine::Handle<engine::GameObject> goal;
  engine::Handle<engine::Text> goalText;
  engine::Handle<SpritePart> barStatus;
  engine::Handle<engine::Text> barStatusText;

  void start() override;
  void onDestroy() override;

  // Listener of MenuController::eventOnCampaignBattleWon.
  void onCampaignBattleWon(std::uint16_t campaignLevel);

  engine::Vec2 barStatusFullSize() const { return barStatusFullSize_; }

 private:
  engine::Vec2 barStatusFullSize_{};
  engine::Subscription campaignSubscription_;
};

}  // namespace game
