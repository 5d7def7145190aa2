// The pop-up in which the player upgrades one planet unit (a mine, the
// material collector, the boss or an elixir generator) and starts its unit
// battles. The left side sums the price of the chosen levels (x1, x10, x100
// or as many as the money pays), shows the milestone bar and the unit's two
// attributes with their increase, and carries the upgrade out; the right
// side shows the unit's battles and starts the next one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BattleMenuIntroductionFinger;
class GameController;
class IUnitEventHandler;
class PlanetUpgradeButton;
class PopUpController;
class PUBattleRewardIcon;
class SpritePart;
struct UnitModel;

class PopUpPlanetUnit : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float EXACT_WIDTH = 730.0f;
  static constexpr float EXACT_HEIGHT = 890.0f;
  // Where the introduction pointer moves after the first upgrade.
  static constexpr engine::Vec2 FINGER_AFTER_FIRST_UPGRADE{650.0f, 730.0f};
  static constexpr engine::Vec2 FINGER_AFTER_FIRST_UPGRADE_OFFSET{20.0f, 0.0f};
  static constexpr float FINGER_AFTER_FIRST_UPGRADE_ROTATION = -70.0f;

  // Upgrade side (set by the template).
  engine::Handle<engine::Image> typeIcon;
  engine::Handle<SpritePart> barPreviewStatus;
  engine::Handle<SpritePart> barStatus;
  engine::Handle<engine::Text> barInfoText;
  engine::Handle<engine::GameObject> barReward;
  engine::Handle<engine::Text> barRewardCountText;
  engine::Handle<engine::GameObject> barRewardImage;
  engine::Handle<engine::Text> leftFirstBoxLabelText;
  engine::Handle<engine::Text> leftFirstBoxValueText;
  engine::Handle<engine::Text> leftFirstBoxIncreaseText;
  engine::Handle<engine::Text> leftSecondBoxLabelText;
  engine::Handle<engine::Text> leftSecondBoxValueText;
  engine::Handle<engine::Text> leftSecondBoxIncreaseText;
  engine::Handle<engine::GameObject> slider;
  engine::Handle<engine::GameObject> sliderStatus;
  engine::Handle<engine::Text> x1Text;
  engine::Handle<engine::Text> x10Text;
  engine::Handle<engine::Text> x100Text;
  engine::Handle<engine::Text> maxText;
  engine::Handle<engine::Button> upgradeButton;
  engine::Handle<engine::Image> upgradeButtonImage;
  engine::Handle<engine::Text> upgradeButtonLabelText;
  engine::Handle<engine::Text> upgradeButtonAmountText;
  engine::Handle<BattleMenuIntroductionFinger> upgradeButtonIntroductionFinger;
  engine::Handle<engine::GameObject> upgradeCompleteIndicator;

  // Battle side (set by the template).
  engine::Handle<engine::GameObject> fight;
  engine::Handle<engine::Text> rightBattleLabelText;
  engine::Handle<engine::GameObject> rightBar;
  engine::Handle<SpritePart> rightBarStatus;
  engine::Handle<engine::Text> rightBarStatusText;
  engine::Handle<engine::Text> rightIncreaseText;
  engine::Handle<PUBattleRewardIcon> rightIcon;
  engine::Handle<engine::Text> rightStrengthText;
  engine::Handle<engine::Text> rightBattleCompleteText;
  engine::Handle<engine::Button> fightButton;
  engine::Handle<engine::Text> fightButtonLabelText;
  engine::Handle<engine::GameObject> fightCompleteIndicator;
  engine::Handle<engine::GameObject> fightPlaceholder;
  engine::Handle<engine::Text> fightPlaceholderText;

  // Set by the opener before the pop-up starts.
  UnitModel* unitModel = nullptr;
  engine::Handle<PlanetUpgradeButton> sourceUpgradeButton;
  IUnitEventHandler* sourceUnitEventHandler = nullptr;

  void start() override;
  void onDestroy() override;

  void onUpgradeButtonClicked();
  void onSliderClicked();
  void onFightButtonClicked();
  void onMoneyChanged(const CurrencyModel& money);

  // IPopUpEvents
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  // After a won unit battle: the unit's played count + 1, reported to the
  // server as a stored call.
  static void increasePlayedCountAfterBattleWon(UnitModel& unitModel);

  // What the pop-up computed for the selected levels.
  int calculatedUpgradeCount() const { return calculatedUpgradeCount_; }
  const CurrencyModel& calculatedUpgradeAmount() const { return calculatedUpgradeAmount_; }
  const CurrencyModel& currentLevelUpgradeCost() const { return currentLevelUpgradeCost_; }
  bool upgradeButtonLooksAffordable() const { return upgradeButtonActive_; }
  bool battleAvailable() const { return battleAvailable_; }
  bool hasBattle() const { return hasBattle_; }
  const BattleModel& battleModel() const { return battleModel_; }
  int firstBonusPercent() const { return firstBonusPercent_; }
  int secondBonusPercent() const { return secondBonusPercent_; }

 private:
  void setupTexts();
  void setupBattleSection();
  void setupUpgradeStep();
  void showSliderStatus();
  void showStatus();
  void handleUpgradeButtonVisibility(const CurrencyModel& money);
  void payMilestoneScrews(int level, int count);
  void advanceIntroduction(int level, int count);
  int level() const;
  int maxLevel() const;

  engine::Handle<GameController> gameController_;
  engine::Handle<PopUpController> popUpController_;
  engine::Vec2 rightBarStatusFullSize_{};
  engine::Vec2 barStatusFullSize_{};
  engine::Color activeUpgradeButtonTextColor_ = engine::Color::white();
  engine::Color inactiveUpgradeButtonTextColor_ = engine::Color::white();
  engine::Color activeUpgradeButtonColor_ = engine::Color::white();
  CurrencyModel firstAttribute_;
  CurrencyModel secondAttribute_;
  CurrencyModel lastIncreasementFirstAttribute_;
  CurrencyModel lastIncreasementSecondAttribute_;
  CurrencyModel currentLevelUpgradeCost_;
  CurrencyModel calculatedUpgradeAmount_;
  BattleModel battleModel_;
  bool hasBattle_ = false;
  bool battleAvailable_ = false;
  bool amountComputed_ = false;
  bool upgradeButtonActive_ = false;
  int calculatedUpgradeCount_ = 0;
  std::span<const int> milestones_;
  int firstBonusPercent_ = 0;
  int secondBonusPercent_ = 0;
  int nextUpgradeMilestone_ = 0;
  bool playerHasSpaceships_ = false;
  int hostTitleFontSize_ = 0;
  engine::Subscription moneySubscription_;
};

}  // namespace game
