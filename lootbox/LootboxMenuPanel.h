// One panel of the lootbox menu, for one lootbox type: the next stored box of
// the type with its picture, count badge and contents, and one of four views
// (no box, start unlock, unlocking with its countdown, clock and diamond
// price, open). It changes the box's state in the store and on the server
// and hands the opening to the menu.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/LootboxModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LootboxClockHand;
class LootboxMenuController;
class SpritePart;

class LootboxMenuPanel : public engine::Behaviour {
 public:
  static constexpr float LOOTBOX_ANIMATION_DURATION = 2.0f;
  static constexpr float CLOCK_ANIMATION_DURATION = 0.6f;
  static constexpr const char* TOP_WINDOW_COLOR = "#5f747c";
  static constexpr const char* INACTIVE_PRICE_COLOR = "#F44B28";
  static constexpr engine::Vec2 SIZE{460, 780};

  // Scene references, set by create().
  engine::Handle<engine::GameObject> count;
  engine::Handle<engine::Image> countColorImage;
  engine::Handle<engine::Image> countColorOverlayImage;
  engine::Handle<engine::Text> countText;
  engine::Handle<engine::Image> topWindowColorImage;
  engine::Handle<engine::Image> topWindowLootboxImage;
  engine::Handle<engine::Image> contentIcon;
  engine::Handle<engine::Text> contentText;
  engine::Handle<engine::Text> statusInfoText;
  engine::Handle<engine::GameObject> shadow;
  engine::Handle<engine::GameObject> introductionFinger;
  engine::Handle<engine::GameObject> startUnlock;
  engine::Handle<engine::Text> startUnlockDurationText;
  engine::Handle<engine::Button> startUnlockButton;
  engine::Handle<engine::Text> startUnlockButtonText;
  engine::Handle<engine::GameObject> unlocking;
  engine::Handle<SpritePart> unlockingBarStatus;
  engine::Handle<engine::Text> unlockingBarStatusText;
  engine::Handle<LootboxClockHand> unlockingClockHand;
  engine::Handle<engine::Button> unlockingBuyButton;
  engine::Handle<engine::Text> unlockingBuyButtonText;
  engine::Handle<engine::Text> unlockingBuyButtonDiamondsText;
  engine::Handle<engine::GameObject> open;
  engine::Handle<engine::Text> openInfoText;
  engine::Handle<engine::Button> openButton;
  engine::Handle<engine::Text> openButtonText;
  engine::Handle<engine::GameObject> noLootbox;
  engine::Handle<engine::Text> noLootboxText;
  engine::Handle<engine::Text> noLootboxOverlayText;

  // Set by the menu right after it creates the panel.
  engine::Handle<LootboxMenuController> lootboxMenuController;
  int lootboxType = 0;
  int panelNumber = 0;

  // A panel of SIZE centred in `parent`, its buttons wired.
  static LootboxMenuPanel* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void refreshPanel();
  void setupStatus();
  // Started and no time left: the open view, whatever the stamps say.
  static bool isReadyToOpen(const LootboxModel& box);
  static std::string generateDurationString(int duration);
  static std::string getTypeLabelText(int lootboxType);
  static const char* lootboxSpriteName(int lootboxType);
  float calculateRemainingUnlockingPercentage(std::uint16_t remainingDuration) const;
  int calculateRemainingUnlockingDiamondsCost(float remainingPercentage) const;
  void onDiamondsChanged(std::int32_t diamonds);

  void onStartUnlockButtonClicked();
  void onBuyButtonClicked();
  void onOpenButtonClicked();

  const std::optional<LootboxModel>& lootbox() const { return lootboxModel_; }
  // The diamond price of finishing the unlock now (0 for a box without one).
  int currentPrice() const;

 private:
  void loadLootbox();
  void setupContent();
  void setupLootboxImage();
  void noLootboxAvailableStatus();
  void showStartUnlockStatus();
  void showUnlockingStatus();
  void showOpenStatus();
  void showViews(bool noBox, bool start, bool unlock, bool openView);
  void updateUnlockingProgress();
  void startClockHandAnimation();
  void lootboxAnimation(float deltaTime);
  void destroyFinger();
  void openThisLootbox();

  engine::Handle<engine::GameObject> unlockingBuyButtonDiamondIcon_;
  std::optional<LootboxModel> lootboxModel_;
  engine::Vec2 unlockingBarStatusFullSize_{};
  engine::Color activeUnlockingBuyButtonTextColor_ = engine::Color::white();
  int lastCalculateRemainingUnlockingDiamondsCost_ = 0;

  float lootboxAnimationLerpTime_ = 0;
  engine::Vec2 lootboxAnimationStartPosition_{};
  engine::Vec2 lootboxAnimationEndPosition_{};
};

}  // namespace game
