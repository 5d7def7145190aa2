#include "planet/PlanetAmountLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "planet/PlanetUi.h"

namespace game {

void PlanetAmountLabel::show(engine::Text& text, engine::GameObject* coinIcon, const CurrencyModel& amount) {
  text.setText(amount.toString());
  const float textWidth = text.preferredWidth();
  const float iconWidth = coinIcon ? PlanetUi::size(*coinIcon).x : 0.0f;
  const float total = iconWidth + (coinIcon ? GAP : 0.0f) + textWidth;
  const float left = -total / 2.0f;
  engine::GameObject& textObject = text.gameObject();
  const float y = PlanetUi::position(textObject).y;
  // The text is centred in its own rectangle, so its centre goes to the middle of its share.
  PlanetUi::setPosition(textObject, {left + total - textWidth / 2.0f, y});
  if (coinIcon) PlanetUi::setPosition(*coinIcon, {left + iconWidth / 2.0f, PlanetUi::position(*coinIcon).y});
}

}  // namespace game
