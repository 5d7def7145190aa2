/*
 * Connects planet units to their upgrade button and speech bubble. Each create function tries a
 * template first and otherwise builds a plain object from PlanetUi pieces, then gives either one
 * the same name and position. The plain objects carry no PlanetUpgradeButton or
 * PlanetSpeechBubble, so the functions that work on them look the component up on each call and do
 * nothing, or less, when it is absent.
 */
#include "planet/PlanetUnitLinks.h"

#include "art/PlanetArt.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "planet/PlanetSpeechBubble.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/PopUpPlanetUnit.h"

namespace game {
namespace {
constexpr const char* kUpgradeButtonTemplate = "Prefabs/Planet/UpgradeButton";
constexpr const char* kSpeechBubbleTemplate = "Prefabs/Planet/SpeechBubble";

void logMissingOnce(const char* templatePath) {
  static bool buttonLogged = false;
  static bool bubbleLogged = false;
  // The address is compared, not the text, so callers must pass one of the two constants above;
  // anything else counts as the bubble. Each flag lets its message through once per program run,
  // however many units are created.
  bool& logged = templatePath == kUpgradeButtonTemplate ? buttonLogged : bubbleLogged;
  if (logged) return;
  logged = true;
  engine::Log::info(std::string("planet map: no template ") + templatePath + " yet; the units use a plain stand-in");
}
}  // namespace

engine::GameObject* PlanetUnitLinks::createUpgradeButton(engine::Scene& scene, engine::GameObject& unitRoot,
                                                         engine::Vec2 position) {
  engine::GameObject* button = nullptr;
  if (engine::Templates::has(kUpgradeButtonTemplate)) {
    button = engine::Templates::instantiate(kUpgradeButtonTemplate, scene, &unitRoot);
  }
  // Reached both when no template is registered and when instantiate() returns nothing.
  if (!button) {
    logMissingOnce(kUpgradeButtonTemplate);
    auto* image = PlanetUi::image(scene, &unitRoot, "UpgradeButton", planetart::UPGRADE_BUTTON, position, {72, 64});
    // PlanetUi::image() turns taps off, so the plain button has to turn them on again.
    image->setRaycastTarget(true);
    button = &image->gameObject();
    button->addComponent<engine::Button>()->setTargetGraphic(image);
  }
  button->setName("UpgradeButton");
  PlanetUi::setPosition(*button, position);
  return button;
}

namespace {
PlanetUpgradeButton* upgradeButtonOf(engine::GameObject* button) {
  // Gives null for a missing button as well as for one without the component, so the callers need
  // a single check.
  return button ? button->getComponent<PlanetUpgradeButton>() : nullptr;
}
}  // namespace

void PlanetUnitLinks::initializeUpgradeButton(engine::GameObject* button, UnitModel& unitModel, IUnitEventHandler& handler) {
  if (auto* b = upgradeButtonOf(button)) b->initialize(unitModel, handler);
}

void PlanetUnitLinks::reopenUnitPopUp(engine::GameObject* button) {
  if (auto* b = upgradeButtonOf(button)) b->onUpgradeButtonClicked();
}

void PlanetUnitLinks::raisePlayedCountAfterBattleWon(UnitModel& unitModel) {
  // The count of an elixir generator is left as it is. For other units PlayedCount decides how
  // many battle rewards PlanetUnitBonuses::of() adds up.
  if (unitModel.UnitType == GameConstants::UNIT_TYPE_ELIXIR_GENERATOR) return;
  PopUpPlanetUnit::increasePlayedCountAfterBattleWon(unitModel);
}

void PlanetUnitLinks::upgradeButtonBattleWon(engine::GameObject* button) {
  if (auto* b = upgradeButtonOf(button)) b->onBattleWon();
}

engine::GameObject* PlanetUnitLinks::createSpeechBubble(engine::Scene& scene, engine::GameObject& parent,
                                                        engine::Vec2 position) {
  engine::GameObject* bubble = nullptr;
  if (engine::Templates::has(kSpeechBubbleTemplate)) {
    bubble = engine::Templates::instantiate(kSpeechBubbleTemplate, scene, &parent);
  }
  if (!bubble) {
    logMissingOnce(kSpeechBubbleTemplate);
    auto* image = PlanetUi::image(scene, &parent, "SpeechBubble", planetart::BUBBLE, position, {360, 110});
    image->setType(engine::Image::Type::Sliced);
    bubble = &image->gameObject();
    auto* text = PlanetUi::text(scene, bubble, "Text", {0, 8}, {330, 80}, 22);
    text->setColor(engine::Color::rgba8(40, 36, 52));
    // The plain bubble keeps its 360 x 110 size whatever the text, so long lines must wrap instead
    // of using the overflow set by PlanetUi::text().
    text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  }
  bubble->setName("SpeechBubble");
  PlanetUi::setPosition(*bubble, position);
  // Handed out hidden, so that no empty bubble is seen; showBubbleText() makes it visible.
  bubble->setActive(false);
  return bubble;
}

void PlanetUnitLinks::showBubbleText(engine::GameObject* bubble, const std::string& text, bool animated) {
  if (!bubble) return;
  bubble->setActive(true);
  if (auto* speech = bubble->getComponent<PlanetSpeechBubble>()) {
    if (animated) {
      speech->showTextAnimated(text);
    } else {
      speech->showText(text);
    }
    return;
  }
  // The plain bubble only changes its text here: it is not resized, and the animated flag has no
  // effect.
  if (auto* label = bubble->getComponentInChildren<engine::Text>(true)) label->setText(text);
}

}  // namespace game
