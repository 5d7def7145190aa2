/*
 * Colours the cell when it wakes, fills its card and bar once in start from the part the panel has
 * put into partModel, and on a tap hands that part back to the panel.
 */
#include "hangar/PartCell.h"

#include "data/GameConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "hangar/HangarUi.h"
#include "hangar/PartDetailsController.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"

namespace game {

void PartCell::awake() { showDefaultBackgroundColor(); }

void PartCell::start() {
  if (!partModel) return;
  const PartModel& part = *partModel;
  if (Card* c = card.get()) {
    c->showPart(part);
    c->setCheckMarkActive(part.isEquipped());
    if (part.level > 0)
      c->showLevel(part.level);
    else
      c->hideLevel();
  }
  const int needed = part.getNeededCardsForNextLevel();
  if (Bar* b = bar.get()) {
    // An unbuilt part shows its bar only once enough cards are there: level 0 with 4 of 10 cards
    // hides it, with 10 of 10 shows it. At the top level it is hidden again.
    b->gameObject().setActive((part.level > 0 || part.cards >= needed) && part.level < GameConstants::MAX_PART_LEVEL);
    b->showStatus(part.cards, needed);
    if (part.level == 0 && part.cards < needed) {
      if (auto* img = b->gameObject().getComponent<engine::Image>()) img->setAlpha(0.6f);
      if (Card* c = card.get()) c->setTransparency(0.4f, 0.8f);
    }
  }
}

void PartCell::onClick() {
  if (partDetailsController && partModel) partDetailsController->onPartCellClicked(*partModel);
  // Has to follow the panel call: onPartCellClicked puts every cell back to the default colour,
  // this one included.
  if (auto* img = gameObject().getComponent<engine::Image>()) img->setColor(HangarUi::html(ACTIVE_BACKGROUND_COLOR));
}

void PartCell::showDefaultBackgroundColor() {
  if (auto* img = gameObject().getComponent<engine::Image>()) img->setColor(HangarUi::html(BACKGROUND_COLOR));
}

}  // namespace game
