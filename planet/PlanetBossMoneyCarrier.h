// A money carrier of the boss: walks from the boss building to the factory,
// takes money up to its capacity, walks back and pays it into the wallet;
// then goes again at once while the factory still holds money the others
// will not take, or waits until the boss sends it.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameController;
class PlanetBoss;
class PlanetFactory;

class PlanetBossMoneyCarrier : public engine::Behaviour {
 public:
  static constexpr float WALK_ANIMATION_DURATION = 5.0f;
  static constexpr const char* ANIMATION_MOTION_IDLE = "BossMoneyCarrier_Idle";
  static constexpr const char* ANIMATION_MOTION_WALK = "BossMoneyCarrier_Walk";
  static constexpr const char* ANIMATION_MOTION_WALK_WITH_BAG = "BossMoneyCarrier_WalkWithBag";

  // Set by the boss.
  PlanetBoss* planetBoss = nullptr;
  GameController* gameController = nullptr;
  PlanetFactory* planetFactory = nullptr;
  CurrencyModel maxCapacity;
  float speedFactor = 1.0f;

  // Scene references (set by the carrier's template).
  engine::Handle<engine::GameObject> carrier;  // the figure with its motion player
  engine::Handle<engine::Text> capacityText;
  engine::Handle<engine::GameObject> coinIcon;
  engine::Handle<engine::GameObject> introductionSpeechBubble;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void moneyAtFactoryAvailable(float delay);
  bool isWalkingToFactory() const;
  bool isWaitingForMoney() const { return waitingForFactoryMoney_ && !willWalkToFactoryAfterDelay_; }
  bool waitingForFactoryMoney() const { return waitingForFactoryMoney_; }
  bool hasPendingStart() const { return willWalkToFactoryAfterDelay_; }
  const CurrencyModel& currentCapacity() const { return currentCapacity_; }
  bool isWalking() const { return animateWalk_; }
  engine::Vec2 position() const;

 private:
  void waitForMoney();
  void walkToFactory();
  void walkToFactoryAfterWaiting();
  void arrivedAtFactory();
  void arrivedAtBoss();
  void playMotion(const char* name);
  void setIntroductionStateAfterGettingFirstMoney();

  engine::Vec2 walkBossPosition_{};
  engine::Vec2 walkFactoryPosition_{};
  engine::Vec2 walkStartPosition_{};
  engine::Vec2 walkEndPosition_{};
  float walkLerpTime_ = 0.0f;
  bool animateWalk_ = false;
  CurrencyModel currentCapacity_;
  bool waitingForFactoryMoney_ = false;
  bool willWalkToFactoryAfterDelay_ = false;
  bool needsToHandleIntroduction_ = false;
};

}  // namespace game
