// The battle contract pop-up ("BattleMapContract"): one box per battle of the
// contract with its reward or an open placeholder, the time left until the
// rewards can be fetched, the battles-done bar and the fight button that
// starts the next contract battle. A reward that appeared since the player
// last looked (previousBattleContractModel) bounces into its box.
//
// Whoever opens the pop-up sets gameController, menuController and
// previousBattleContractModel before its first frame; the contract itself is
// the one BattleStore holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/BattleContractModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ClockTimer;
class GameController;
class MenuController;
class PopUpController;
class SpritePart;

class PopUpBattleMapContract : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr int BOXES = 5;
  static constexpr float EXACT_WIDTH = 730.0f;
  static constexpr float EXACT_HEIGHT = 789.0f;
  static constexpr float FIVE_BOX_SCALE = 0.9f;
  static constexpr float FIVE_BOX_EXTRA_WIDTH = 60.0f;
  static constexpr float BOX_OUT_DURATION = 0.3f;
  static constexpr float REWARD_IN_DURATION = 0.8f;
  static constexpr float DIMMED_ALPHA = 0.3f;

  // Scene parts (set by the template).
  std::array<engine::Handle<engine::GameObject>, BOXES> rewardBoxes;
  std::array<engine::Handle<engine::Text>, BOXES> rewardTitles;
  std::array<engine::Handle<engine::GameObject>, BOXES> activeRewards;
  std::array<engine::Handle<engine::Image>, BOXES> activeRewardIcons;
  std::array<engine::Handle<engine::Text>, BOXES> activeRewardAmountTexts;
  std::array<engine::Handle<engine::GameObject>, BOXES> openRewards;
  std::array<engine::Handle<engine::Text>, BOXES> openTexts;
  engine::SpritePtr screwIcon;
  engine::SpritePtr cashIcon;
  engine::SpritePtr elixirIcon;
  engine::Handle<engine::GameObject> rewardBox;
  engine::Handle<engine::Text> durationTitleText;
  engine::Handle<ClockTimer> durationClockTimer;
  engine::Handle<engine::Text> infoText;
  engine::Handle<SpritePart> battleBarStatus;
  engine::Handle<engine::Text> battleBarStatusText;
  engine::Handle<engine::GameObject> fightButton;
  engine::Handle<engine::Text> fightButtonText;

  // Set by whoever opens the pop-up.
  engine::Handle<GameController> gameController;
  engine::Handle<MenuController> menuController;
  std::optional<BattleContractModel> previousBattleContractModel;

  static PopUpBattleMapContract* find();

  void start() override;
  void update(float deltaTime) override;

  void onFightButtonClicked();
  void onDurationFinished();
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  // The reward box that animates (-1: none) and whether it still runs.
  int animateRewardBoxIndex() const { return animateRewardBoxIndex_; }
  bool isAnimating() const { return animate_; }
  // The number of battles of the contract (3, 4 or 5).
  int battleCount() const { return battleCount_; }

 private:
  void setupContent();
  void showRewardType(int type, std::uint16_t minValue, std::uint16_t maxValue, engine::Text* title,
                      engine::Image* icon, engine::Text* amount);
  void showBattleStatus(int value, int max);
  void setDimmed(bool dimmed);
  void closePopUp();

  engine::Handle<PopUpController> popUpController_;
  BattleContractModel contract_{};
  engine::Vec2 battleBarStatusFullSize_{};
  int battleCount_ = 3;
  int animateRewardBoxIndex_ = -1;
  bool animate_ = false;
  float lerpTime_ = 0.0f;
  int animationState_ = 0;
};

}  // namespace game
