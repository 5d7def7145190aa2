// The full-screen lootbox menu the main menu opens: three panels side by
// side, one per lootbox type, the menu's own cash and diamond counters and
// its close button. Opening a box moves the panels away, hands over to the
// opening sequence, sends the server's open call when the last card shows,
// credits the reply once and brings the panels back. The open call waits
// until the stored-call queue is idle, so an unlock or purchase of the same
// box that the server has not accepted yet reaches it first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/LootboxModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

class GameController;
class LootboxMenuOpening;
class LootboxMenuPanel;
class MenuController;

class LootboxMenuController : public engine::Behaviour {
 public:
  static constexpr float PANEL_MARGIN = 200.0f;
  static constexpr float LOOTBOX_ANIMATION_DURATION = 0.3f;
  static constexpr float PANEL_Y = -40.0f;
  static constexpr int PANEL_COUNT = 3;
  // On narrow screens: the least room between two panels and beside the screen's edges.
  static constexpr float MIN_PANEL_GAP = 40.0f;
  static constexpr float SCREEN_EDGE_MARGIN = 48.0f;  // the count badge stands 28 beyond the corner

  // Centre-to-centre distance of neighbouring panels and their scale, for a
  // canvas of the given width in reference units.
  struct PanelRow {
    float step;
    float scale;
  };
  static PanelRow panelRow(float canvasWidth);

  // Scene references, set by create().
  engine::Handle<engine::GameObject> closeButton;
  engine::Handle<engine::GameObject> cashCounter;
  engine::Handle<engine::GameObject> diamondCounter;
  engine::Handle<engine::GameObject> panelParent;
  engine::Handle<engine::GameObject> opening;
  engine::Handle<engine::GameObject> introductionFinger;

  // The menu under `fullscreenMenu`, opened by `menu`; its panels are made
  // and placed at once.
  static LootboxMenuController* create(MenuController& menu, engine::GameObject& fullscreenMenu);

  void update(float deltaTime) override;

  void openLootbox(const LootboxModel& lootbox, const engine::SpritePtr& picture);
  void lastOpeningCardDisplayed();
  void onLootboxOpenApiCallFinished(bool error, const std::string& responseString, std::int32_t storedCallID);
  void showPanelsAfterOpening();
  void onCloseButtonClicked();

  MenuController* mainMenu() const { return menuController_.get(); }
  LootboxMenuPanel* panel(int type) const;
  LootboxMenuOpening* sequence() const { return lootboxMenuOpening_.get(); }
  const std::optional<LootboxModel>& openingLootbox() const { return openingLootbox_; }
  bool isOpenLootboxApiCallRunning() const { return openLootboxApiCallRunning_; }
  bool isOpenCallWaitingForQueue() const { return openCallWaitingForQueue_; }
  bool isAnimating() const { return animateOpen_; }

 private:
  void setup(MenuController& menu);
  void moveAnimation(float deltaTime);
  void sendOpenCall();
  void openCallFailed(const std::string& why);
  GameController* game() const { return gameController_.get(); }

  engine::Handle<GameController> gameController_;
  engine::Handle<MenuController> menuController_;
  engine::Handle<LootboxMenuOpening> lootboxMenuOpening_;
  std::array<engine::Handle<LootboxMenuPanel>, PANEL_COUNT> panels_{};
  std::optional<LootboxModel> openingLootbox_;

  bool isStartOpening_ = true;
  bool openLootboxApiCallRunning_ = false;
  bool openCallWaitingForQueue_ = false;
  bool needsToCallShowPanels_ = false;
  bool showIntroductionFingerWhenPanelsAppear_ = false;
  bool animateOpen_ = false;

  float animateOpenLerpTime_ = 0;
  float animateOpenStartYPosition_ = 0;
  float animateOpenEndYPosition_ = 0;
  float animateOpenStartScale_ = 1;
  float animateOpenEndScale_ = 0;
};

}  // namespace game
