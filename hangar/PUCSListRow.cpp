/*
 * Gives a list row its heading, coloured like the row's own stripe, and makes the row taller to
 * hold it.
 */
#include "hangar/PUCSListRow.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"

namespace game {

void PUCSListRow::showLabel(const std::string& label) {
  engine::GameObject* panel = labelPanel.get();
  if (!panel) return;
  panel->setActive(true);
  HangarUi::setText(labelText, label);
  if (engine::Image* background = textBackground.get())
    if (auto* own = gameObject().getComponent<engine::Image>()) background->setColor(own->color());
  engine::RectTransform& row = engine::RectTransform::of(gameObject());
  // The height is added on each call, so a row should be labelled once.
  row.setSizeDelta(row.sizeDelta() + engine::Vec2{0, engine::RectTransform::of(*panel).size().y});
}

}  // namespace game
