// The full-screen screen that follows a contract whose time is up: it marks
// the rewards fetched (in the store and on the server), lets the menu's
// contract button hide its indicator, and lays out one tile per reward slot
// in a centred row. The tiles carry no content and nothing is credited here,
// which is why the game does not open this screen until a contract's rewards
// can be paid with it.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MenuController;

class BattleContractRewards : public engine::Behaviour {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Menu/BattleContractRewards";
  static constexpr const char* REWARD_TILE_TEMPLATE = "Prefabs/Menu/BattleContractRewardTile";
  static constexpr float REWARD_MARGIN = 40.0f;

  // Scene parts (set by the template).
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::GameObject> rewardsParent;
  engine::Handle<engine::Text> okButtonText;
  // Set by its creator.
  engine::Handle<MenuController> menuController;

  void start() override;
  void createReward(std::uint8_t rewardType, std::uint16_t min, std::uint16_t max);
  void onOkButtonClicked();

  int rewardCount() const { return rewardCount_; }
  float rewardWidth() const { return rewardWidth_; }

 private:
  int rewardCount_ = 0;
  float rewardWidth_ = 0.0f;
};

}  // namespace game
