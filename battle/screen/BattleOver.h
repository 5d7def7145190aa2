// The result panel: a won or lost header that drops in over a darkening
// background and, for a won battle, one reward tile per reward popping in
// after the other. Its OK button leaves the battle.
#pragma once

#include <cstdint>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BattleController;
class GameController;

class BattleOver : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 0.5f;
  static constexpr float REWARD_MARGIN = 70.0f;

  engine::Handle<engine::GameObject> won;
  engine::Handle<engine::GameObject> wonHeaderImage;
  engine::Handle<engine::Text> wonText;
  engine::Handle<engine::GameObject> rewardsParent;
  engine::Handle<engine::GameObject> wonRewardLoadingImage;
  engine::Handle<engine::Text> extraRewardText;
  engine::Handle<engine::GameObject> lost;
  engine::Handle<engine::GameObject> lostHeaderImage;
  engine::Handle<engine::Text> lostText;
  engine::Handle<engine::Text> lostInfoText;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Button> okButton;
  engine::Handle<engine::Text> okButtonText;
  engine::Handle<BattleController> battleController;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void gameOver();
  void gameWon(const BattleModel& battleModel, bool showLoading);
  void createReward(const BattleModel& battleModel, std::uint8_t rewardType, const CurrencyModel& amount);
  void prepareAnimation();
  void showGameWonRewards();

  bool isWon() const { return isWon_; }
  int getRewardCount() const { return rewardCount; }

 private:
  void setup();

  GameController* gameController = nullptr;
  bool isWon_ = false;
  int rewardCount = 0;
  float rewardWidth = 0.0f;
  bool animate = false;
  float lerpTime = 0.0f;
  engine::Vec2 headerStartPosition{};
  engine::Vec2 headerEndPosition{};
  engine::Handle<engine::GameObject> animatedHeader;
  bool setupDone = false;

 public:
  // The background's alpha when fully shown (its colour is kept).
  float backgroundAlpha = 0.75f;
};

}  // namespace game
