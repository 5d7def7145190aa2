// The menu layer over the planet map in the main scene: the idle-cash and
// idle-elixir rates, the buttons to the hangar, the lootbox menu, the
// settings and the campaign, the handling of campaign victories, the parts
// of the menu that appear step by step as the introduction advances, the
// arrow over the hangar button when a spaceship can be bought or upgraded,
// and the fit of the menu into the screen's safe area.
//
// The screens the menu opens (hangar, lootbox menu, contract rewards) and
// the planet map it calls live in layers above the shell; they plug in
// through hooks(). Until a screen has registered, its button logs and does
// nothing visible; the lootbox button, which has no other use, stays hidden
// until the lootbox menu registers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IBattleFinishHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;
class PlanetUpgradeArrow;

class MenuController : public engine::Behaviour, public IBattleFinishHandler {
 public:
  // What the layers above the shell plug into the menu. Each hook is empty
  // until its screen registers it.
  struct Hooks {
    // Creates a full-screen menu under `fullscreenMenu` and tells it which
    // menu opened it (the hangar's UpgradeController, the lootbox menu, the
    // contract rewards screen).
    using ScreenOpener = std::function<void(MenuController& menu, engine::GameObject& fullscreenMenu)>;
    ScreenOpener openHangar;
    ScreenOpener openLootboxMenu;
    ScreenOpener openContractRewards;
    // Calls into the planet map (the object tagged "PlanetController").
    std::function<void(engine::GameObject& planetController)> createEnemyBattles;
    std::function<void(engine::GameObject& planetController)> introduceFirstMinesAnimation;
    // Refreshes the lootbox button's state (its MenuLootboxButton).
    std::function<void(engine::GameObject& lootboxButton)> setupLootboxButtonStatus;
  };
  static Hooks& hooks();
  // Tests: forget every registration.
  static void resetHooks();

  // Raised after each campaign victory with the new campaign level.
  static engine::Event<std::uint16_t>& eventOnCampaignBattleWon();

  // Scene references, set by build() or the scene builder before setup().
  engine::Handle<engine::GameObject> idleElixirRow;
  engine::Handle<engine::Text> idleElixirValueText;
  engine::Handle<engine::Text> idleElixirLabelText;
  engine::Handle<engine::GameObject> idleCashRow;
  engine::Handle<engine::Text> idleCashValueText;
  engine::Handle<engine::Text> idleCashLabelText;
  engine::Handle<engine::GameObject> diamondCounter;  // not touched here
  engine::Handle<engine::GameObject> leagueCounter;   // not touched here
  engine::Handle<engine::GameObject> strengthCounter;
  engine::Handle<engine::GameObject> screwCounter;
  engine::Handle<engine::GameObject> elixirCounter;
  engine::Handle<engine::GameObject> cashCounter;
  engine::Handle<engine::GameObject> topCenter;
  engine::Handle<engine::GameObject> fullscreenMenu;
  engine::Handle<engine::GameObject> contractBattleButton;
  engine::Handle<engine::GameObject> menuIntroductionFinger;
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<engine::Text> upgradeLabelText;
  engine::Handle<engine::GameObject> upgradeArrow;
  engine::Handle<engine::GameObject> campaignButton;
  engine::Handle<engine::Image> campaignButtonImage;
  engine::Handle<engine::Text> campaignLabelText;
  engine::Handle<engine::Text> campaignLevelText;
  engine::SpritePtr campaignButtonSpriteLevel;
  engine::Handle<engine::GameObject> rightBottomMenu;
  engine::Handle<engine::GameObject> onlineButton;
  engine::Handle<engine::Text> onlineButtonLabelText;
  engine::Handle<engine::GameObject> lootboxButton;

  // Builds the menu's own elements and the currency counters under `menuLayer`
  // (a full-screen element of the main canvas), wires the references and the
  // buttons, and runs setup(). `fullscreenMenuLayer` is where the full-screen
  // menus open.
  static MenuController* build(engine::GameObject& menuLayer, engine::GameObject* fullscreenMenuLayer);

  // The creation step, once the references are set: keeps the cash
  // counter's place and centres it early in the introduction. start() runs
  // it when nobody did.
  void setup();
  void start() override;
  void onDestroy() override;

  // Buttons.
  void onUpgradeMenuButtonClicked();
  void onLootboxMenuButtonClicked();
  void onSettingsMenuButtonClicked();
  void onCampaignButtonClicked();
  void onOnlineBattleButtonClicked();
  // Called by the contract pop-up.
  void showBattleContractRewards();

  // IBattleFinishHandler: the campaign steps (also for contract battles).
  bool onBattleWon(BattleOver& battleOver) override;
  void onBattleLeave() override;
  // The campaign steps of a victory; onBattleWon runs them. Answers false
  // (no waiting state on the result panel).
  bool handleCampaignVictory();

  void needsToUpdateLootboxButton();
  // Shows the arrow over the hangar button when a docked spaceship can be
  // upgraded or a spaceship type not owned can be bought.
  void onUpgradeCurrenciesChanged();
  void calculateUpgradeButtonArrows();
  void calculateUpgradeButtonArrows(const CurrencyModel& ignored);
  void onIdleCashChanged(const std::string& idleCashText);
  void onIdleElixirChanged(const CurrencyModel& idleElixir);
  void onIntroductionStateChanged(std::int32_t state);
  void onOrientationChanged(float mainCanvasWidth, float widthRatio);

  bool needsToIntroduceFirstMines() const { return needsToIntroduceFirstMines_; }
  bool listensToIntroductionState() const { return introductionSubscription_.active(); }
  engine::Vec2 cashCounterInitialPosition() const { return cashCounterInitialPosition_; }

 private:
  void completeIntroduction();
  void showCampaignLevel(std::uint16_t level);
  void showCampaignLevelPicture();
  GameController* game() const;
  engine::GameObject* planet() const;

  engine::Handle<GameController> gameController_;
  engine::Handle<engine::GameObject> planetController_;
  engine::Handle<PlanetUpgradeArrow> upgradeArrowComponent_;
  engine::Vec2 cashCounterInitialPosition_{};
  bool needsToIntroduceFirstMines_ = false;
  bool setupDone_ = false;

  engine::Subscription orientationSubscription_;
  engine::Subscription moneySubscription_;
  engine::Subscription screwSubscription_;
  engine::Subscription elixirSubscription_;
  engine::Subscription idleCashSubscription_;
  engine::Subscription idleElixirSubscription_;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
