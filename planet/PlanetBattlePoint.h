// An enemy battle marker on the planet map: shows one stored enemy battle
// (name, strength, reward, countdown), starts it on a tap, shows a won view
// after a victory, and shows the renewed battle of its slot when the
// countdown ends. It is the finish handler of the battles it starts.
#pragma once

#include <functional>
#include <string_view>

#include "data/BattleModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IBattleFinishHandler.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ClockTimer;
class GameController;

class PlanetBattlePoint : public engine::Behaviour, public IBattleFinishHandler {
 public:
  static constexpr std::string_view TEMPLATE_PATH = "Prefabs/Planet/PlanetBattlePoint";
  static constexpr float ANIMATION_STATE_1_DURATION = 0.3f;
  static constexpr float ANIMATION_STATE_2_DURATION = 0.6f;

  // Scene parts (set by the template).
  engine::Handle<engine::GameObject> battle;
  engine::Handle<engine::Text> enemyNameText;
  engine::Handle<engine::Image> rewardImage;
  engine::Handle<engine::Text> strengthText;
  engine::SpritePtr screwIcon;
  engine::SpritePtr cashIcon;
  engine::SpritePtr elixirIcon;
  engine::Handle<engine::GameObject> won;
  engine::Handle<engine::Text> wonInfoText;
  engine::Handle<engine::GameObject> backgroundImage;
  engine::Handle<ClockTimer> clockTimer;
  engine::Handle<engine::Text> loadText;

  // Set by the map when it makes the marker.
  GameController* gameController = nullptr;
  // The map's unlocked area index; empty reads as -1.
  std::function<int()> unlockedAreaIndex;
  BattleModel battleModel;
  // 1-12.
  int number = 1;

  // The area rank a marker of `number` waits for (0 = always shown).
  static int unlockAreaIndexFor(int number);

  void start() override;
  void update(float deltaTime) override;

  void onClick();
  bool onBattleWon(BattleOver& battleOver) override;
  void onBattleLeave() override;
  void onTimerFinish();
  void setupVisibilityRegardingToArea(int unlocked);

  bool isShowingWon() const;
  bool isShowingBattle() const;
  bool isShowingLoad() const;
  bool isAnimating() const { return animate; }

 private:
  void showState();
  void showLoadingNewBattle();
  void startAnimation();
  void startCountdown();

  int unlockAreaIndex = -1;
  bool animateWon = false;
  bool animate = false;
  int animationState = 0;
  float lerpTime = 0.0f;
  engine::Vec2 startScale{1.0f, 1.0f};
  engine::Vec2 endScale{};
};

// Registers the marker's template under TEMPLATE_PATH.
void registerPlanetBattlePointTemplate();

}  // namespace game
