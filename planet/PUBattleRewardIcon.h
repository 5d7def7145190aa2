// The bobbing icon of a unit battle's next reward in the unit pop-up: a coin
// for the capacity reward, a gauge for the speed reward.
#pragma once

#include "data/UnitBattleRewardModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PUBattleRewardIcon : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 1.5f;
  static constexpr float BOB_UP = 4.0f;
  static constexpr float BOB_DOWN = 3.0f;

  // Pictures (set by the template); the object needs an Image.
  engine::SpritePtr moneySprite;
  engine::SpritePtr speedSprite;
  float moneyHeight = 100.0f;
  float speedHeight = 100.0f;

  void update(float deltaTime) override;

  void showReward(const UnitBattleRewardModel& reward) { showReward(reward.type); }
  // Any type but the two attribute rewards removes the icon.
  void showReward(int rewardType);

  bool isBobbing() const { return bobbing_; }

 private:
  bool bobbing_ = false;
  float lerpTime_ = 0.0f;
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
};

}  // namespace game
