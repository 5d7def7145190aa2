/*
 * Keeps a unit's level and the sign above it in step with the unit model, the wallet and the
 * introduction. The initialize call comes first, since it stores the model that the other methods
 * test before they act. From there displayStatus builds a short list of prices, and money events
 * are only compared with that list, so prices are computed anew on an upgrade and not on a change
 * of money. At the maximum level the list is emptied and the swords flag decides what is shown,
 * until a won battle may put a transporter price into the list.
 */
#include "planet/PlanetUpgradeButton.h"

#include <string>

#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/UnitModel.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PopUpPlanetUnit.h"
#include "planet/UnitUpgradeCalculator.h"
#include "shell/GameController.h"
#include "shell/IUnitEventHandler.h"
#include "shell/PlanetUpgradeArrow.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

bool isMine(const UnitModel& unit) { return unit.UnitType == GameConstants::UNIT_TYPE_MINE; }

// Mines open with the first money, every other unit after the first upgrades.
int enablingIntroductionState(const UnitModel& unit) {
  return isMine(unit) ? GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY
                      : GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5;
}

}  // namespace

void PlanetUpgradeButton::awake() {
  if (engine::Text* text = labelText.get())
    text->setText(Translations::Instance().translate("battle_menu_upgrade_button_label"));
}

void PlanetUpgradeButton::onDestroy() {
  moneySubscription_.reset();
  introductionSubscription_.reset();
}

void PlanetUpgradeButton::initialize(UnitModel& unitModel, IUnitEventHandler& unitEventHandler) {
  unitModel_ = &unitModel;
  unitEventHandler_ = &unitEventHandler;
  moneySubscription_ = GameController::eventOnMoneyChanged().subscribe(
      whileAlive([this](CurrencyModel money) { onMoneyChanged(money); }));
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  // The milestones and the battle count must be in place before displayStatus, which reads both to
  // choose between arrows, swords and no sign.
  milestones_ = UnitStore::getUnitTypeBasedMilestones(unitModel);
  maxBattleCount_ = static_cast<int>(UnitStore::getBattleRewards(unitModel).size());
  displayStatus(unitModel.getUpgradeCostCurrencyModel());

  // Too early in the introduction only the tap and the label are held back; the sign has already
  // been set above. A unit past that state keeps the enabled default and needs no subscription.
  if (User::getIntroductionState() < enablingIntroductionState(unitModel)) {
    introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
        whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
    buttonEnabled_ = false;
    showLabel(false);
  }
}

void PlanetUpgradeButton::showLabel(bool shown) {
  engine::GameObject* l = label.get();
  // The number is shifted relative to where it stands, so a repeated call must stop here or the
  // number would drift. With a label 40 high, hiding moves the number up by 20 and showing moves
  // it back down by 20.
  if (!l || l->activeSelf() == shown) return;
  l->setActive(shown);
  if (engine::Text* level = levelText.get()) {
    auto& rect = level->rectTransform();
    const float shift = engine::RectTransform::of(*l).size().y * 0.5f;
    rect.setAnchoredPosition(rect.anchoredPosition() + engine::Vec2{0.0f, shown ? -shift : shift});
  }
}

void PlanetUpgradeButton::onIntroductionStateChanged(int state) {
  if (!unitModel_) return;
  if (state >= enablingIntroductionState(*unitModel_)) buttonEnabled_ = true;
  showLabel(buttonEnabled_);
  // Once enabled the button is never disabled again, so later states need no listener.
  if (buttonEnabled_) introductionSubscription_.reset();
}

// The last milestone serves as the maximum level. With no milestones loaded the answer is false.
bool PlanetUpgradeButton::atMaxLevel() const {
  return unitModel_ && !milestones_.empty() && unitModel_->Level >= milestones_.back();
}

void PlanetUpgradeButton::displayStatus(const CurrencyModel& upgradeCost) {
  if (!unitModel_) return;
  if (engine::Text* text = levelText.get()) text->setText(std::to_string(unitModel_->Level));
  if (atMaxLevel()) {
    // Without prices later money events cannot bring the arrows back, and the swords flag keeps
    // onMoneyChanged from hiding the swords.
    arrowUpgradeCosts_.clear();
    swordsIndicatorActive_ = false;
    if (unitModel_->PlayedCount < maxBattleCount_)
      showSwords();
    else
      hideIndicator();
    return;
  }
  arrowUpgradeCosts_ = calculateArrowUpgradeCostSteps(*unitModel_, upgradeCost);
  if (GameController* game = gameController_.get()) onMoneyChanged(game->getMoney());
}

std::vector<CurrencyModel> PlanetUpgradeButton::calculateArrowUpgradeCostSteps(const UnitModel& unitModel,
                                                                               const CurrencyModel& upgradeCost) {
  std::vector<CurrencyModel> costs;
  const int level = unitModel.Level;
  // An entry is added only if its last level still exists. With a maximum of 100, level 75 gets
  // all three prices, level 80 gets two because 105 is too high, and level 95 gets one.
  const int maxLevel = UnitStore::getMaxLevel(unitModel);
  if (level >= maxLevel) return costs;
  costs.push_back(upgradeCost);
  for (int levels : {SECOND_ARROW_LEVELS, THIRD_ARROW_LEVELS})
    if (level + levels <= maxLevel)
      costs.push_back(UnitUpgradeCalculator::sumPrices(unitModel, upgradeCost, level, levels));
  return costs;
}

void PlanetUpgradeButton::onMoneyChanged(const CurrencyModel& money) {
  if (arrowUpgradeCosts_.empty() || arrowUpgradeCosts_.front().isHigherThan(money)) {
    if (!swordsIndicatorActive_) hideIndicator();
    return;
  }
  int affordable = 0;
  // Counting stops at the first price above the wallet, so the list has to run from cheap to dear.
  // Prices of 5, 80 and 400 against a wallet of 100 give two arrows; a price equal to the wallet
  // counts as affordable.
  while (affordable < static_cast<int>(arrowUpgradeCosts_.size()) &&
         !arrowUpgradeCosts_[affordable].isHigherThan(money))
    ++affordable;
  showArrows(affordable);
}

void PlanetUpgradeButton::showArrows(int number) {
  // Noted even when the sign is not in the scene, so upgradePossible answers from the state and
  // not from the picture.
  shownArrows_ = number;
  PlanetUpgradeArrow* indicator = upgradeIndicator.get();
  if (!indicator) return;
  indicator->gameObject().setActive(true);
  indicator->startAnimation(number);
}

void PlanetUpgradeButton::showSwords() {
  shownArrows_ = 0;
  swordsIndicatorActive_ = true;
  PlanetUpgradeArrow* indicator = upgradeIndicator.get();
  if (!indicator) return;
  indicator->gameObject().setActive(true);
  // The unit's sign is drawn at half its picture, like its arrows.
  indicator->startSwordAnimation(0.5f);
}

void PlanetUpgradeButton::hideIndicator() {
  shownArrows_ = 0;
  PlanetUpgradeArrow* indicator = upgradeIndicator.get();
  if (!indicator) return;
  indicator->stopAnimation();
  indicator->gameObject().setActive(false);
}

bool PlanetUpgradeButton::upgradePossible() const { return shownArrows_ > 0 || swordsIndicatorActive_; }

void PlanetUpgradeButton::onUpgrade(const CurrencyModel& upgradeCost) {
  // The model must already carry the new level, because displayStatus pairs it with this price.
  // The unit pop-up calls in before it takes the money, so the arrows are first chosen against the
  // unpaid wallet.
  displayStatus(upgradeCost);
  if (unitEventHandler_) unitEventHandler_->onUpgrade();
}

void PlanetUpgradeButton::onBattleWon() {
  if (!unitModel_ || !atMaxLevel()) return;
  arrowUpgradeCosts_.clear();
  swordsIndicatorActive_ = false;
  hideIndicator();
  if (unitModel_->PlayedCount >= maxBattleCount_) return;
  if (unitModel_->UnitType == GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR) {
    // The collector has its next transporter to buy before it fights again, so the list holds that
    // single price and at most one arrow appears. The sign was hidden above and stays so while the
    // price is too high.
    arrowUpgradeCosts_.push_back(UnitStore::getMaterialCollectorTransporterCost(unitModel_->PlayedCount));
    if (GameController* game = gameController_.get()) onMoneyChanged(game->getMoney());
    return;
  }
  showSwords();
}

void PlanetUpgradeButton::onUpgradeButtonClicked() {
  if (!buttonEnabled_ || !unitModel_) return;
  PopUpController* host = PopUpController::find();
  if (!host) {
    engine::Log::warning("PlanetUpgradeButton: no pop-up host; the unit pop-up is not shown");
    return;
  }
  auto* popUp = host->showPopUp<PopUpPlanetUnit>(GlobalConstants::POPUP_TYPE_PLANETUNIT);
  if (!popUp) return;
  // The pop-up's start closes it again when it finds no unit, so these fields have to be filled
  // before it starts.
  popUp->unitModel = unitModel_;
  popUp->sourceUpgradeButton = handle<PlanetUpgradeButton>();
  popUp->sourceUnitEventHandler = unitEventHandler_;
}

}  // namespace game
