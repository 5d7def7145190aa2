/*
 * Builds the screw counter's view and keeps its number current from the wallet's change event.
 */
#include "shell/ScrewController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace game {

ScrewController* ScrewController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "ScrewCounter", SPRITE_ICON);
  auto* counter = view.root->addComponent<ScrewController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  counter->icon = view.icon->handle<engine::Image>();
  counter->writeInitialTexts();
  return counter;
}

void ScrewController::awake() {
  // Subscribed before start() reads the amount, so a change in between is not missed.
  subscribe(GameController::eventOnScrewChanged(), [this](const CurrencyModel& screw) { onScrewChanged(screw); });
}

void ScrewController::start() {
  // Events raised before the subscription went unheard, so the current amount is fetched once.
  if (GameController* game = findGameController()) onScrewChanged(game->getScrew());
}

void ScrewController::onScrewChanged(const CurrencyModel& screw) { showValue(screw.ToString()); }

}  // namespace game
