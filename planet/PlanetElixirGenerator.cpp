/*
 * Runs a repeating cycle: a fill animation, the payment into the wallet, a short pause, then the
 * next fill. When the wallet is full the cycle stops on a waiting flag, and only an event showing
 * room below the maximum starts it again. The start reads the amounts from the unit model and
 * registers the generator with the map; an upgrade reads them anew and has the map's total
 * recalculated.
 */
#include "planet/PlanetElixirGenerator.h"

#include "data/DataContext.h"
#include "data/UnitModel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "planet/PlanetController.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/GameController.h"

namespace game {

void PlanetElixirGenerator::awake() {
  // The delayed calls find the method by this name, so it must match the string passed to invoke
  // in start and update.
  registerMethod("startFillStatusAnimation", [this] { startFillStatusAnimation(); });
}

void PlanetElixirGenerator::start() {
  // Subscribed before the unit is checked: without a unit the waiting flag stays false, so both
  // handlers return at once.
  subscribe(GameController::eventOnElixirChanged(), [this](CurrencyModel elixir) { onElixirChanged(elixir); });
  subscribe(GameController::eventOnMaxElixirCapacityChanged(), [this](CurrencyModel max) { onMaxElixirCapacityChanged(max); });
  gameController_ = GameController::find();
  if (!unitModel) {
    engine::Log::warning("planet elixir generator: started without its unit; it stays idle");
    return;
  }
  PlanetUnitLinks::initializeUpgradeButton(upgradeButton.get(), *unitModel, *this);
  if (auto* top = generatorFillStatusTopImage.get()) {
    fillStatusTopStartPosition_ = PlanetUi::position(*top);
    fillStatusTopEndPosition_ = fillStatusTopStartPosition_ + engine::Vec2{0.0f, FILL_RISE};
  }
  if (auto* column = generatorFillStatusStatusImage.get()) {
    fillStatusStatusStartSize_ = PlanetUi::size(*column);
    fillStatusStatusEndSize_ = fillStatusStatusStartSize_ + engine::Vec2{0.0f, FILL_RISE};
  }
  elixir_ = unitModel->getFirstAttributeCurrencyModel();
  capacity_ = unitModel->getSecondAttributeCurrencyModel();
  if (gameController_ && gameController_->getMaxElixirCapacity().isHigherThan(gameController_->getElixir())) {
    // The random delay of up to two seconds keeps several generators from filling in step.
    invoke("startFillStatusAnimation", DataContext::cosmeticRandom().range(0.0f, 2.0f));
  } else {
    waitingForSpendingElixirToProduceMore_ = true;
  }
  if (battleMenuController) battleMenuController->addElixirGenerator(*this);
}

void PlanetElixirGenerator::startFillStatusAnimation() {
  waitingForSpendingElixirToProduceMore_ = false;
  fillStatusLerpTime_ = 0.0f;
  animateFillStatus_ = true;
}

void PlanetElixirGenerator::update(float deltaTime) {
  if (!animateFillStatus_) return;
  // Progress is a fraction of the whole fill: a frame of 0.03 seconds adds 0.03 / 15 = 0.002.
  fillStatusLerpTime_ += deltaTime / FILL_STATUS_DURATION;
  engine::GameObject* top = generatorFillStatusTopImage.get();
  engine::GameObject* column = generatorFillStatusStatusImage.get();
  if (fillStatusLerpTime_ > 1.0f) {
    animateFillStatus_ = false;
    fillStatusLerpTime_ = 0.0f;
    if (top) PlanetUi::setPosition(*top, fillStatusTopStartPosition_);
    if (column) PlanetUi::setSize(*column, fillStatusStatusStartSize_);
    // A true result means the wallet is full. The waiting flag is still false during this call, so
    // an elixir event raised inside it starts no second fill.
    const bool full = gameController_ && gameController_->increaseElixir(elixir_.multiply(static_cast<float>(tubeCount_)));
    if (full) {
      waitingForSpendingElixirToProduceMore_ = true;
    } else {
      invoke("startFillStatusAnimation", FILL_PAUSE);
    }
    return;
  }
  const float t = fillStatusLerpTime_;
  // Surface and column rise by the same distance and so stay together: at t = 0.5 both have gained
  // 45 of the 90 units.
  if (top) PlanetUi::setPosition(*top, fillStatusTopStartPosition_ + (fillStatusTopEndPosition_ - fillStatusTopStartPosition_) * t);
  if (column) PlanetUi::setSize(*column, fillStatusStatusStartSize_ + (fillStatusStatusEndSize_ - fillStatusStatusStartSize_) * t);
}

void PlanetElixirGenerator::onElixirChanged(const CurrencyModel& currentElixir) {
  if (!waitingForSpendingElixirToProduceMore_ || !gameController_) return;
  // Starting the fill clears the waiting flag, so further events during the fill change nothing.
  if (gameController_->getMaxElixirCapacity().isHigherThan(currentElixir)) startFillStatusAnimation();
}

void PlanetElixirGenerator::onMaxElixirCapacityChanged(const CurrencyModel& maxElixirCapacity) {
  if (!waitingForSpendingElixirToProduceMore_ || !gameController_) return;
  if (maxElixirCapacity.isHigherThan(gameController_->getElixir())) startFillStatusAnimation();
}

void PlanetElixirGenerator::onUpgrade() {
  if (!unitModel) return;
  // The bonuses are percentages: 20 gives a factor of 1.2, and 0 leaves the model's value as it
  // is.
  elixir_ = unitModel->getFirstAttributeCurrencyModel().multiply(1.0f + static_cast<float>(battleRewardFirstAttributeBonus_) / 100.0f);
  capacity_ = unitModel->getSecondAttributeCurrencyModel().multiply(1.0f + static_cast<float>(battleRewardSecondAttributeBonus_) / 100.0f);
  if (battleMenuController) battleMenuController->needsToUpdateTotalElixirCapacity();
}

void PlanetElixirGenerator::onBattleLeave() { PlanetUnitLinks::reopenUnitPopUp(upgradeButton.get()); }

void PlanetElixirGenerator::onBattleWon() { PlanetUnitLinks::upgradeButtonBattleWon(upgradeButton.get()); }

}  // namespace game
