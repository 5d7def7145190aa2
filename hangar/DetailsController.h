// The panel on the right of the hangar. For a docked spaceship it shows its
// name, stars, strength, level bar and statistics with what the next upgrade
// adds, lets the player choose one, ten, a hundred or as many levels as are
// affordable, and levels the spaceship up, pays and tells the server. For an
// empty position it is in create mode: a locked dock can be bought (with the
// lock-breaking effect), an unlocked one offers to choose a spaceship. Its
// change and choose buttons open the change pop-up, which calls back here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CurrencyModel.h"
#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "hangar/UpgradeCalculator.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CreateModeLockAnimation;
class GameController;
class PartDetailsController;
class SpritePart;
class Star;
class Tab;
class UpgradeController;

class DetailsController : public engine::Behaviour {
 public:
  static constexpr engine::Color SLIDER_LABEL_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
  static constexpr const char* TAB_TEMPLATE_PATH = "Prefabs/Hangar/Tab";
  static constexpr float STAR_WIDTH = 45.0f;
  static constexpr float STAR_SPACING = 10.0f;
  static constexpr float CREATE_MODE_CAPTAIN_SCALE = 0.71f;
  static inline const engine::Vec2 CREATE_MODE_FINGER_POSITION{210, -255};
  static inline const engine::Vec2 FINGER_OFFSET{20, 0};

  // Create mode.
  engine::Handle<engine::GameObject> createMode;
  engine::Handle<engine::Image> createModeCaptainImage;
  engine::Handle<engine::Text> createModeDescriptionText;
  engine::Handle<engine::GameObject> createModeChooseButton;
  engine::Handle<engine::Text> createModeChooseButtonText;
  engine::Handle<engine::GameObject> createModeAddButton;
  engine::Handle<engine::Text> createModeAddButtonAmountText;
  std::array<engine::SpritePtr, 5> createModeCaptainSprites;
  engine::Handle<CreateModeLockAnimation> createModeLock;
  engine::Handle<engine::GameObject> introductionFinger;
  // Body content.
  engine::Handle<engine::GameObject> partDetails;
  engine::Handle<engine::GameObject> spaceshipDetails;
  // What the body content draws; the create mode hides it, since the empty
  // position's panel would otherwise stand over stale figures.
  engine::Handle<engine::GameObject> spaceshipDetailsContent;
  engine::Handle<engine::GameObject> changeButton;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::GameObject> starsParent;
  std::array<engine::Handle<Star>, 5> stars;
  engine::Handle<engine::Text> strengthLabel, strengthText;
  engine::Handle<engine::GameObject> slider, sliderStatus;
  engine::Handle<engine::Text> x1Text, x10Text, x100Text, maxText;
  engine::Handle<engine::Text> levelLabel;
  engine::Handle<SpritePart> levelBarPreviewStatus, levelBarStatus;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::GameObject> upgradeCash, upgradeScrew, upgradeElixir;
  engine::Handle<engine::Text> upgradeCashAmount, upgradeScrewAmount, upgradeElixirAmount;
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<engine::Text> upgradeText;
  engine::Handle<engine::Text> healthLabel, healthValueText, healthIncreaseText;
  engine::Handle<engine::Text> shieldLabel, shieldValueText, shieldIncreaseText;
  engine::Handle<engine::Text> damageLabel, damageValueText, damageIncreaseText;
  engine::Handle<engine::Text> speedLabel, speedValueText, speedIncreaseText;
  engine::Handle<engine::GameObject> tabsParent;

  // Set by the hangar screen.
  UpgradeController* upgradeController = nullptr;

  // The creation step, once the references are set.
  void setup();
  void start() override;

  void showSpaceship(int dockNumber, int index);
  void showSpaceshipDetails(int dockNumber, int firstTab);
  void createTab(int number, const std::optional<SpaceshipModel>& spaceshipModel,
                 const std::optional<PartModel>& partModel);
  void onTabClicked(Tab* clickedTab, const std::optional<SpaceshipModel>& spaceshipModel,
                    const std::optional<PartModel>& partModel);
  void showBodyTabContent();
  void showPartTabContent();
  void setupUpgrade();
  void setupUpgradeBar(int level);
  void setupUpgradeButton(int level);
  void showSliderStatus();

  void onUpgradeButtonClicked();
  void onSliderClicked();
  void onChangeSpaceshipButtonClicked();
  void onChangeSpaceshipPopUpCancelled();
  void reInitSpaceship();

  // Create mode and the dock purchase.
  void showCreateMode(int index);
  void onCreateModeAddButtonClicked();
  void onCreateModeChooseButtonClicked();
  void onUnlockAnimationFinished();

  void onMoneyChanged(const CurrencyModel& money);
  void onScrewChanged(const CurrencyModel& value);
  void onElixirChanged(const CurrencyModel& elixir);

  int currentDockNumber() const { return currentDockNumber_; }
  int createModeSpaceshipIndex() const { return createModeSpaceshipIndex_; }
  const std::optional<SpaceshipModel>& currentTabSpaceshipModel() const { return currentTabSpaceshipModel_; }
  const UpgradeCalculator::Upgrade& calculatedUpgrade() const { return calculated_; }
  const std::vector<engine::Handle<Tab>>& tabs() const { return tabs_; }
  Tab* currentTab() const { return currentTab_.get(); }
  PartDetailsController* partDetailsController() const { return partDetailsController_.get(); }

 private:
  GameController* game() const;
  UpgradeCalculator::Balances balances() const;
  void destroyTabs();
  void updateDockPurchaseButton(const CurrencyModel& money);
  void swingFinger(engine::Vec2 position);
  bool showsBodyTab() const;

  engine::Handle<GameController> gameController_;
  engine::Handle<PartDetailsController> partDetailsController_;
  std::vector<engine::Handle<Tab>> tabs_;
  engine::Handle<Tab> previousTab_;
  engine::Handle<Tab> currentTab_;
  std::optional<SpaceshipModel> currentTabSpaceshipModel_;
  std::optional<PartModel> currentTabPartModel_;
  int currentDockNumber_ = -1;
  int createModeSpaceshipIndex_ = -1;
  engine::Vec2 barStatusFullSize_{};
  engine::Color activeUpgradeButtonTextColor_ = engine::Color::white();
  engine::Color inactiveUpgradeButtonTextColor_ = engine::Color::white();
  engine::Color activeCurrencyColor_ = engine::Color::white();
  engine::Color inactiveCurrencyColor_ = engine::Color::white();
  UpgradeCalculator::Upgrade calculated_;
  bool setupDone_ = false;
};

}  // namespace game
