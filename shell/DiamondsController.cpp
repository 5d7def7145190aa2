/*
 * Shows the diamond balance by subscribing to its change event in awake and reading the current
 * balance once in start.
 */
#include "shell/DiamondsController.h"

#include <string>

#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace game {

DiamondsController* DiamondsController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "DiamondsCounter", SPRITE_ICON);
  auto* counter = view.root->addComponent<DiamondsController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  counter->writeInitialTexts();
  return counter;
}

void DiamondsController::awake() {
  subscribe(GameController::eventOnDiamondsChanged(), [this](std::int32_t diamonds) { onDiamondsChanged(diamonds); });
}

void DiamondsController::start() {
  // Replaces the initial "0" with the balance already held, since a change raised before the
  // subscription would otherwise stay unseen. With no game state the initial text remains.
  if (GameController* game = findGameController()) onDiamondsChanged(game->getDiamonds());
}

void DiamondsController::onDiamondsChanged(std::int32_t diamonds) { showValue(std::to_string(diamonds)); }

}  // namespace game
