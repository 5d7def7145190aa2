// The pop-up that rearranges the fleet over the five dock positions: the
// player taps one position, then another, and the two slide into each
// other's place. OK stores the new docks and tells the server; closing the
// pop-up any other way leaves every dock as it was.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SpaceshipPreview;
class UpgradeController;

class PopUpUpgradePositioning : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr int POSITIONS = 5;
  static constexpr float DURATION_HIGHLIGHT = 0.4f;
  static constexpr float DURATION_POSITIONING = 0.8f;
  static constexpr float ADD_IMAGE_HEIGHT = 90.0f;
  static constexpr float POPUP_WIDTH = 1102.0f;
  static constexpr float POPUP_HEIGHT = 785.0f;
  static constexpr const char* LOCKED_DOCK_BANNER = "upgrademenu_info_banner_dock_locked";

  // Position i: 0 top left, 1 bottom left, 2 middle, 3 top right, 4 bottom right.
  std::array<engine::Handle<SpaceshipPreview>, POSITIONS> spaceships;
  std::array<engine::Handle<engine::Image>, POSITIONS> addImages;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::GameObject> okButton;
  engine::Handle<engine::Text> okButtonText;

  // Set by the opener.
  std::vector<int> dockNumbers;
  UpgradeController* upgradeController = nullptr;

  void start() override;
  void update(float deltaTime) override;

  void onSpaceshipClicked(int index);
  // The tap of a position object: it names the place where that object
  // stands now, which changes with every swap.
  void onPositionObjectClicked(const engine::GameObject& object);
  void onOkButtonClicked();
  void updateHighlighting(float deltaTime);
  void updatePositionAnimation(float deltaTime);
  void animationFinished();
  void onOverlayClicked() override {}
  void onCloseButtonClicked() override {}

  bool inputAllowed() const { return inputAllowed_; }
  bool isFirstClick() const { return isFirstClick_; }
  const std::vector<int>& highlightIndices() const { return highlightIndices_; }
  engine::GameObject* positionObject(int index) const;

 private:
  void setupPosition(int index);
  void tint(int index, engine::Color color);
  static bool occupied(const std::vector<int>& docks, int index);
  // A spaceship may stand only on a bought dock.
  static bool unlocked(int index);
  bool swapLandsOnLockedDock(int first, int second) const;
  void refuseLockedDock();

  std::vector<engine::Handle<engine::GameObject>> positionObjects_;
  bool inputAllowed_ = true;
  bool isFirstClick_ = true;
  int firstClickedIndex_ = 0;
  int secondClickedIndex_ = 0;
  bool animatePositioning_ = false;
  float positioningLerpTime_ = 0;
  engine::Vec2 firstSpaceshipStartPosition_{}, firstSpaceshipEndPosition_{};
  engine::Vec2 secondSpaceshipStartPosition_{}, secondSpaceshipEndPosition_{};
  bool animateHighlight_ = false;
  float highlightLerpTime_ = 0;
  std::vector<int> highlightIndices_;
  float startAlpha_ = 1.0f;
  float endAlpha_ = 0.4f;
};

}  // namespace game
