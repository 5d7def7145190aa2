/*
 * Shows the picture for a battle reward and makes it bob up and down. showReward() must run first:
 * it picks and sizes the sprite and sets the two end points that update() moves between; for a
 * type or sprite it cannot show, it destroys its own object.
 */
#include "planet/PUBattleRewardIcon.h"

#include <algorithm>
#include <utility>

#include "data/GameConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PUBattleRewardIcon::showReward(int rewardType) {
  engine::SpritePtr sprite;
  float height = 0.0f;
  if (rewardType == GameConstants::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE) {
    sprite = speedSprite;
    height = speedHeight;
  } else if (rewardType == GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE) {
    sprite = moneySprite;
    height = moneyHeight;
  }
  auto* image = gameObject().getComponent<engine::Image>();
  if (!sprite || !image || sprite->size().y <= 0.0f) {
    bobbing_ = false;
    gameObject().destroy();
    return;
  }
  image->setSprite(sprite);
  auto& rect = image->rectTransform();
  // Keeps the proportions: a 200 x 100 sprite at height 60 becomes 120 wide.
  rect.setSizeDelta({height / sprite->size().y * sprite->size().x, height});
  const engine::Vec2 place = rect.anchoredPosition();
  startPosition_ = place + engine::Vec2{0.0f, BOB_UP};
  endPosition_ = place + engine::Vec2{0.0f, -BOB_DOWN};
  rect.setAnchoredPosition(startPosition_);
  lerpTime_ = 0.0f;
  bobbing_ = true;
}

void PUBattleRewardIcon::update(float deltaTime) {
  if (!bobbing_) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  engine::RectTransform::of(gameObject())
      .setAnchoredPosition(engine::Vec2::lerp(startPosition_, endPosition_, std::min(lerpTime_, 1.0f)));
  // At the end the two points swap, so the next pass runs back; time beyond the end is dropped.
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0.0f;
    std::swap(startPosition_, endPosition_);
  }
}

}  // namespace game
