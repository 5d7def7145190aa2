/*
 * Builds a counter view with the strength icon and keeps its number current: awake listens for
 * strength changes, and start shows the player's total at that moment.
 */
#include "shell/StrengthController.h"

#include <string>

#include "data/rules/SpaceshipStore.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace game {

StrengthController* StrengthController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "StrengthCounter", SPRITE_ICON);
  auto* counter = view.root->addComponent<StrengthController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  counter->writeInitialTexts();
  return counter;
}

void StrengthController::awake() {
  subscribe(GameController::eventOnStrengthChanged(), [this](std::uint32_t strength) { onStrengthChanged(strength); });
}

// Goes through the event's handler, so the first number appears without waiting for an event and
// is formatted like the later ones.
void StrengthController::start() { onStrengthChanged(SpaceshipStore::getTotalStrengthFromPlayer()); }

void StrengthController::onStrengthChanged(std::uint32_t strength) { showValue(std::to_string(strength)); }

}  // namespace game
