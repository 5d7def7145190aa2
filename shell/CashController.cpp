/*
 * Builds the cash counter and keeps its text in step with the wallet: start shows the current
 * balance, and money events rewrite it after that.
 */
#include "shell/CashController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace game {

CashController* CashController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "CashCounter", SPRITE_ICON);
  auto* counter = view.root->addComponent<CashController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  // The coin flight takes its target and picture from this handle; without it the money is paid at
  // once.
  counter->icon = view.icon->handle<engine::Image>();
  counter->writeInitialTexts();
  return counter;
}

void CashController::awake() {
  subscribe(GameController::eventOnMoneyChanged(), [this](const CurrencyModel& money) { onMoneyChanged(money); });
}

void CashController::start() {
  // The event only tells of changes, so the opening balance has to be fetched here.
  if (GameController* game = findGameController()) onMoneyChanged(game->getMoney());
}

void CashController::onMoneyChanged(const CurrencyModel& money) { showValue(money.ToString()); }

}  // namespace game
