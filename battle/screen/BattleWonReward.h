// One reward tile of a won battle: what was won and how much. Currency
// rewards are credited when the tile is made from the result, so a battle
// pays the same with or without drawing; unit battles only show the bonus
// the unit gains (the unit itself grants it).
#pragma once

#include <cstdint>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;

class BattleWonReward : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 0.2f;

  engine::Handle<engine::Text> typeText;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::GameObject> card;
  engine::Handle<engine::Text> amountText;
  engine::SpritePtr screwSprite;
  engine::SpritePtr cashSprite;
  engine::SpritePtr elixirSprite;
  engine::SpritePtr moneySprite;
  engine::SpritePtr speedSprite;

  GameController* gameController = nullptr;
  BattleModel battleModel;
  std::uint8_t rewardType = 0;
  CurrencyModel rewardAmount;
  bool useCustomAnimationDelay = false;
  float animationDelay = 0.0f;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void startAnimation();
  // Fills the tile and credits a currency reward; once.
  void apply();

  const CurrencyModel& creditedAmount() const { return credited; }

 private:
  bool animate = false;
  float lerpTime = 0.0f;
  bool applied = false;
  CurrencyModel credited;
};

}  // namespace game
