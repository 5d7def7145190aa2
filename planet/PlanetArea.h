// One cloud bank that covers a part of the planet map until the campaign
// reaches the level that opens it; it names that level, or shows a padlock
// while an earlier area is still closed.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlanetController;

class PlanetArea : public engine::Behaviour {
 public:
  // Scene references (set by the area's template).
  engine::Handle<engine::Image> cloudImage;
  engine::Handle<engine::GameObject> lockImage;
  engine::Handle<engine::Text> goalText;

  PlanetController* planetController = nullptr;
  int index = 0;  // the cloud area, 0-3

  void start() override;
  void onDestroy() override;

  void setupVisibility(int unlockedAreaIndex);
  void onIntroductionStateChanged(int state);
  void onCampaignBattleWon(std::uint16_t campaignLevel);
  bool isRemoved() const { return removed_; }

 private:
  void remove();
  void showGoal(bool shown);

  bool removed_ = false;
  engine::Subscription introductionSubscription_;
  engine::Subscription campaignSubscription_;
};

}  // namespace game
