// A flying transporter of the material terminal. It serves one service area:
// from the factory's unload point it follows the area's roads from mine to
// mine, fills its load at each, drives back and unloads into the factory.
// While the area-0 mines are all empty it waits at the unload point.
#pragma once

#include <deque>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlanetController;
class PlanetFactory;
class PlanetMaterialTerminal;

class PlanetMaterialTransporter : public engine::Behaviour {
 public:
  static constexpr int UNLOAD_INDEX = -1;
  static constexpr float FILL_AT_MINE_DURATION = 2.0f;
  static constexpr float UNLOAD_AT_WORKSTATION_DURATION = 0.9f;
  static constexpr float FLY_ANIMATION_DURATION = 1.0f;
  static constexpr float FIRST_RIDE_SPEED = 100.0f;
  static constexpr float ARRIVAL_DISTANCE = 0.1f;
  static constexpr engine::Vec2 BAR_FACTORY_POSITION{0.0f, -113.0f};
  static constexpr engine::Vec2 FLYING_MATERIAL_DIFF_TO_STORAGE_CENTER{2.0f, -26.0f};

  // The service area a transporter number serves: 1-3 -> 0, 4-7 -> 1, 8-9 -> 2, 10-11 -> 3.
  static int serviceAreaOfTransporter(int number);
  // The first transporter number of a service area (1, 4, 8, 10).
  static int firstNumberOfArea(int serviceAreaIndex);
  static float baseMovementSpeed(int number) { return 60.0f + 5.0f * static_cast<float>(number - 1); }

  // Set by the terminal when it creates the transporter.
  PlanetMaterialTerminal* battleMenuMaterialTerminal = nullptr;
  PlanetController* battleMenuController = nullptr;
  PlanetFactory* planetFactory = nullptr;
  int transporterNumber = 1;
  CurrencyModel maxCapacity;
  float speedFactor = 1.0f;

  // Scene references (set by the transporter's template).
  engine::Handle<engine::GameObject> transporter;  // the picture that hovers and turns
  engine::Handle<engine::Text> materialText;
  engine::Handle<engine::GameObject> materialCoinIcon;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<engine::GameObject> status;
  engine::Handle<engine::GameObject> materialLoadImage;
  engine::Handle<engine::GameObject> introductionSpeechBubble;
  engine::Handle<engine::GameObject> flyingMaterialParent;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  void startDriving();
  void onClick();
  void onMineMaterialAvailable();

  int areaIndex() const { return serviceAreaOfTransporter(transporterNumber); }
  int nextMineIndex() const { return nextMineIndex_; }
  const CurrencyModel& currentCapacity() const { return currentCapacity_; }
  bool isWaitingForMaterial() const { return isWaitingForMaterial_; }
  bool isDriving() const { return animateMovement_; }
  bool isFilling() const { return animateStatusBar_ && nextMineIndex_ != UNLOAD_INDEX; }
  bool isUnloading() const { return animateStatusBar_ && nextMineIndex_ == UNLOAD_INDEX; }
  bool introducesFirstRide() const { return introduceFirstRide_; }
  float movementSpeed() const { return movementSpeed_; }
  engine::Vec2 position() const;
  // The points still to drive, in order.
  const std::deque<engine::Vec2>& path() const { return movementEndPosition_; }

 private:
  void moveToNextMine();
  void moveToFactory();
  void followRoad(int roadIndex, bool reversed);
  void updateMovement(float deltaTime);
  void updateStatusBar(float deltaTime);
  void updateHover(float deltaTime);
  void onMovementAnimationFinished();
  void fillAtMine();
  void unloadAtFactory();
  void startStatusBar(engine::Vec2 barPosition, float duration);
  void onStatusBarAnimationFinished();
  void createFlyingMaterial();
  void startFirstRide();
  void showLoad();
  void setPosition(engine::Vec2 position);
  void setStatusWidth(float fraction);
  void removeSpeechBubble();

  CurrencyModel currentCapacity_;
  int nextMineIndex_ = UNLOAD_INDEX;
  bool isWaitingForMaterial_ = false;
  bool introduceFirstRide_ = false;
  bool pendingStartDriving_ = false;
  bool animateStatusBar_ = false;
  float statusBarLerpTime_ = 0.0f;
  float statusBarDuration_ = FILL_AT_MINE_DURATION;
  engine::Vec2 statusFullSize_{};
  engine::Vec2 barDefaultPosition_{};
  float movementSpeed_ = 60.0f;
  std::deque<engine::Vec2> movementEndPosition_;
  engine::Vec2 lastMovementPosition_{};
  bool animateMovement_ = false;
  float flyLerpTime_ = 0.0f;
  engine::Vec2 flyStartPosition_{};
  engine::Vec2 flyEndPosition_{};
  engine::Subscription materialSubscription_;
};

}  // namespace game
