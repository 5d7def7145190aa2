/*
 * Fills a dialog from a copy of a spaceship's model and acts on its two buttons. start writes the
 * fixed texts first and the spaceship's name, card, stars and factors only if a model is set, so
 * the opener must set spaceshipModel before that. Cancel just destroys the dialog, while OK first
 * passes the model to the server call and notifies whoever opened it.
 */
#include "hangar/StarUpgrade.h"

#include <charconv>

#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "server/UpgradeApiCalls.h"
#include "shell/Translations.h"
#include "shell/widgets/Card.h"
#include "shell/widgets/Star.h"

namespace game {

// Multiplies by 100 and keeps one decimal, so 0.125 gives "+ 12.5%". to_chars writes no
// terminating zero, hence the string is built from both ends; a number too long for the buffer is
// shown as 0.0.
std::string StarUpgrade::formatIncreaseFactor(float factor) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(factor) * 100.0, std::chars_format::fixed, 1);
  return TextFormat::format("+ {0}%", ec == std::errc() ? std::string(buffer, end) : std::string("0.0"));
}

void StarUpgrade::start() {
  const Translations& t = Translations::Instance();
  HangarUi::setText(descriptionText, t.translate("upgrademenu_starupgrade_description_text"));
  HangarUi::setText(cancelButtonText, t.translate("cancel"));
  HangarUi::setText(okButtonText, t.translate("ok"));
  if (!spaceshipModel) return;
  const SpaceshipModel& m = *spaceshipModel;
  HangarUi::setText(nameText, GameConstants::getSpaceshipName(m.type));
  if (Card* c = card.get()) c->showSpaceship(&m);
  const std::string color = GameConstants::getRarityColor(m.rarity);
  // The new row lights one star more than the current one: with 3 stars, 3 and 4 are active. At 5
  // both rows are full, because there are only five star widgets.
  for (int i = 0; i < 5; ++i) {
    if (Star* s = currentStars[static_cast<std::size_t>(i)].get()) {
      s->gameObject().setActive(i < m.stars);
      s->setTint(color);
    }
    if (Star* s = newStars[static_cast<std::size_t>(i)].get()) {
      s->gameObject().setActive(i < m.stars + 1);
      s->setTint(color);
    }
  }
  // Both columns show the factors of today: what a star adds is not decided by the rules.
  const std::string health = formatIncreaseFactor(m.healthIncreaseFactor);
  const std::string shield = formatIncreaseFactor(static_cast<float>(m.defenseIncreasement));
  const std::string damage = formatIncreaseFactor(m.damageIncreaseFactor);
  const std::string speed = formatIncreaseFactor(m.speedIncreaseFactor);
  HangarUi::setText(currentHealthText, health);
  HangarUi::setText(currentShieldText, shield);
  HangarUi::setText(currentDamageText, damage);
  HangarUi::setText(currentSpeedText, speed);
  HangarUi::setText(newHealthText, health);
  HangarUi::setText(newShieldText, shield);
  HangarUi::setText(newDamageText, damage);
  HangarUi::setText(newSpeedText, speed);
}

void StarUpgrade::onCancelClicked() { gameObject().destroy(); }

// Each receiver is optional, and calling an empty std::function would throw. The dialog is
// destroyed last because the steps before it use its members.
void StarUpgrade::onOkClicked() {
  if (spaceshipModel) UpgradeApiCalls::spaceshipUpdate(*spaceshipModel);
  if (detailsController) detailsController->reInitSpaceship();
  if (onUpgradeCallback) onUpgradeCallback();
  gameObject().destroy();
}

}  // namespace game
