// The full-screen overlay every battle opens with: a header slides in, a
// planet grows, a cancel button slides up. Behind it the battle screen is
// made and sets up both fleets; the overlay stays at least 2.5 s and then
// slides away, which starts the battle's start text. Cancel abandons the battle.
#pragma once

#include "data/BattleModel.h"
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
class IBattleFinishHandler;
class IUnitEventHandler;

class BattleLoading : public engine::Behaviour {
 public:
  static constexpr float MIN_WAIT_DURATION = 2.5f;
  static constexpr float INTRO_ANIMATION_DURATION = 0.2f;
  static constexpr float IDLE_ANIMATION_DURATION = 1.0f;
  static constexpr float OUTRO_ANIMATION_DURATION = 0.2f;

  engine::Handle<engine::Image> background;
  engine::Handle<engine::GameObject> header;
  engine::Handle<engine::GameObject> magnifier;
  engine::Handle<engine::GameObject> flag;
  engine::Handle<engine::Text> headerText;
  engine::Handle<engine::Image> planet;
  engine::Handle<engine::Button> cancelButton;
  engine::Handle<engine::Text> cancelButtonText;

  GameController* gameController = nullptr;
  IUnitEventHandler* unitEventHandler = nullptr;
  IBattleFinishHandler* battleFinishHandler = nullptr;
  bool hasBattleModel = true;
  BattleModel battleModel;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void createBattle();
  void onBattleReady();
  void closeBattle();
  void onCancelButtonClicked() { closeBattle(); }

  BattleController* battleController() const { return battleController_.get(); }
  bool isIntro() const { return animateIntro; }
  bool isOutro() const { return animateOutro; }

 private:
  void introAnimation(float deltaTime);
  void idleAnimation(float deltaTime);
  void outroAnimation(float deltaTime);
  void applyAlpha(float alpha);

  engine::Handle<BattleController> battleController_;
  double timeSinceBattleCreation = 0.0;
  bool animateIntro = true;
  float introLerpTime = 0.0f;
  engine::Vec2 headerStartPosition{};
  engine::Vec2 headerEndPosition{};
  engine::Vec2 buttonStartPosition{};
  engine::Vec2 buttonEndPosition{};
  bool animateIdle = false;
  float idleLerpTime = 0.0f;
  engine::Vec2 idleHeaderInitialPosition{};
  float idleHeaderAngle = 0.0f;
  float idlePlanetStartScale = 1.05f;
  float idlePlanetEndScale = 1.0f;
  bool animateOutro = false;
  float outroLerpTime = 0.0f;
  float backgroundAlpha = 1.0f;
  bool closing = false;
  bool finishTold = false;
};

}  // namespace game
