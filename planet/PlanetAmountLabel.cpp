/*
 * Ties a coin icon to the left of a text and centres the pair anew for each amount; arrange() has
 * to come first, since show() counts on the left pivot it sets.
 */
#include "planet/PlanetAmountLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetUi.h"

namespace game {

void PlanetAmountLabel::arrange(engine::Text& text, engine::GameObject& coinIcon) {
  engine::GameObject& textObject = text.gameObject();
  text.setAlignment(engine::TextAnchor::MiddleLeft);
  engine::RectTransform::of(textObject).setPivot({0.0f, 0.5f});
  coinIcon.setParent(&textObject, false);
  engine::RectTransform& icon = engine::RectTransform::of(coinIcon);
  icon.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  icon.setPivot({1.0f, 0.5f});
  icon.setAnchoredPosition({-GAP, 0.0f});
}

void PlanetAmountLabel::show(engine::Text& text, engine::GameObject* coinIcon, const CurrencyModel& amount) {
  text.setText(amount.toString());
  const float w = text.preferredWidth();
  // With a coin 40 wide at x = -6, d is 46; a text 100 wide then goes to x = -27 and the pair
  // spans -73 to 73. Without a coin d is 0 and the text alone is centred.
  const float d = coinIcon ? PlanetUi::size(*coinIcon).x - PlanetUi::position(*coinIcon).x : 0.0f;
  engine::GameObject& textObject = text.gameObject();
  PlanetUi::setSize(textObject, {w, PlanetUi::size(textObject).y});
  PlanetUi::setPosition(textObject, {(d + w) / 2.0f - w, PlanetUi::position(textObject).y});
}

}  // namespace game
