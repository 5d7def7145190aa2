// The small button on every planet unit: the unit's level and a bobbing sign
// above it (one, two or three arrows when the next 1, 10 or 25 levels are
// affordable, crossed swords at the maximum level while unit battles are
// left). A tap opens the unit pop-up; an upgrade made there comes back
// through onUpgrade, which refreshes the button and tells the unit.
#pragma once

#include <span>
#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace game {

class GameController;
class IUnitEventHandler;
class PlanetUpgradeArrow;
struct UnitModel;

class PlanetUpgradeButton : public engine::Behaviour {
 public:
  // The unit views instantiate this template as their "UpgradeButton" child.
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Planet/UpgradeButton";
  // Levels behind the second and third arrow.
  static constexpr int SECOND_ARROW_LEVELS = 10;
  static constexpr int THIRD_ARROW_LEVELS = 25;

  // Scene references (set by the template).
  engine::Handle<engine::GameObject> label;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> labelText;
  // The bobbing sign with its pictures.
  engine::Handle<PlanetUpgradeArrow> upgradeIndicator;

  // The label's translation.
  void awake() override;
  void onDestroy() override;

  // Called by the unit view once before its first frame. Both must outlive
  // the button (the unit owns the button's object).
  void initialize(UnitModel& unitModel, IUnitEventHandler& unitEventHandler);
  // From the unit pop-up after an upgrade, with the unit's new next-level
  // price: refreshes, then IUnitEventHandler::onUpgrade of the unit.
  void onUpgrade(const CurrencyModel& upgradeCost);
  // From the unit view after a won unit battle (its played count already raised).
  void onBattleWon();
  // The tap; also called by the unit view when the player leaves a unit battle.
  void onUpgradeButtonClicked();
  void onMoneyChanged(const CurrencyModel& money);
  void onIntroductionStateChanged(int state);
  // Whether the indicator is shown.
  bool upgradePossible() const;

  // Entry 0: the next level's price; 1: the next 10 levels; 2: the next 25
  // (only the entries whose levels fit below the maximum level).
  static std::vector<CurrencyModel> calculateArrowUpgradeCostSteps(const UnitModel& unitModel,
                                                                   const CurrencyModel& upgradeCost);

  const std::vector<CurrencyModel>& arrowUpgradeCosts() const { return arrowUpgradeCosts_; }
  // 0 none, 1-3 arrows; the swords are swordsIndicatorActive().
  int shownArrows() const { return shownArrows_; }
  bool swordsIndicatorActive() const { return swordsIndicatorActive_; }
  bool buttonEnabled() const { return buttonEnabled_; }
  UnitModel* unitModel() const { return unitModel_; }
  IUnitEventHandler* unitEventHandler() const { return unitEventHandler_; }

 private:
  // Shows or hides the "LEVEL" label; without it the number moves to the
  // middle of the button instead of leaving its upper half empty.
  void showLabel(bool shown);
  void displayStatus(const CurrencyModel& upgradeCost);
  void showArrows(int number);
  void showSwords();
  void hideIndicator();
  bool atMaxLevel() const;

  IUnitEventHandler* unitEventHandler_ = nullptr;
  UnitModel* unitModel_ = nullptr;
  std::vector<CurrencyModel> arrowUpgradeCosts_;
  engine::Handle<GameController> gameController_;
  std::span<const int> milestones_;
  bool swordsIndicatorActive_ = false;
  bool buttonEnabled_ = true;
  int maxBattleCount_ = 0;
  int shownArrows_ = 0;
  engine::Subscription moneySubscription_;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
