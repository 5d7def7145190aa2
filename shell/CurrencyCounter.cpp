/*
 * Builds the hierarchy of one currency counter and writes its two texts. buildView creates the
 * frame, icon and texts and returns raw pointers in a View, which a derived create() turns into
 * the handles kept by the component. create() then calls writeInitialTexts, and later amounts
 * arrive through showValue. Reads and writes both go through the handles, so a text that is gone
 * is skipped.
 */
#include "shell/CurrencyCounter.h"

#include "engine/scene/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/Translations.h"

namespace game {
namespace {

// The anchors stretch the text over its whole parent, so offsetMin and offsetMax are insets from
// the lower left and upper right corners. A negative offsetMax therefore moves the edge inward.
engine::Text* addText(engine::GameObject& parent, const char* name, int fontSize, engine::FontFace face,
                      engine::Color color, engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
  engine::GameObject* object = parent.scene().createObject(name, &parent);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setFace(face);
  text->setColor(color);
  text->setAlignment(engine::TextAnchor::MiddleLeft);
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->setRaycastTarget(false);
  engine::RectTransform& rect = text->rectTransform();
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.setOffsetMin(offsetMin);
  rect.setOffsetMax(offsetMax);
  return text;
}

}  // namespace

CurrencyCounter::View CurrencyCounter::buildView(engine::GameObject& parent, const std::string& name,
                                                 const char* iconSprite) {
  View view;
  engine::Scene& scene = parent.scene();
  view.root = scene.createObject(name, &parent);
  auto* frame = view.root->addComponent<engine::Image>();
  frame->setSprite(engine::SpriteRegistry::get(SPRITE_FRAME));
  frame->setType(engine::Image::Type::Sliced);
  frame->rectTransform().setSizeDelta({WIDTH, HEIGHT});

  engine::GameObject* iconObject = scene.createObject("Icon", view.root);
  view.icon = iconObject->addComponent<engine::Image>();
  view.icon->setSprite(engine::SpriteRegistry::get(iconSprite));
  view.icon->setPreserveAspect(true);
  view.icon->setRaycastTarget(false);
  engine::RectTransform& iconRect = view.icon->rectTransform();
  iconRect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  // With HEIGHT 96 the icon is 76 units wide and centred at 48, so it spans 10 to 86. The texts
  // start at 100.
  iconRect.setAnchoredPosition({HEIGHT * 0.5f, 0.0f});
  iconRect.setSizeDelta({HEIGHT - 20.0f, HEIGHT - 20.0f});

  // Label above, value below, right of the icon.
  view.labelText = addText(*view.root, "LabelText", 22, engine::FontFace::Regular,
                           engine::Color::rgba8(176, 196, 222), {HEIGHT + 4.0f, HEIGHT * 0.58f}, {-12.0f, -6.0f});
  // The factors 0.58 and 0.42 add up to 1, so the rows meet without overlapping: the value spans 8
  // to 55.68, the label 55.68 to 90. Change them together.
  view.valueText = addText(*view.root, "ValueText", 38, engine::FontFace::Bold, engine::Color::white(),
                           {HEIGHT + 4.0f, 8.0f}, {-12.0f, -HEIGHT * 0.42f});
  return view;
}

void CurrencyCounter::writeInitialTexts() {
  showValue(initialValueText());
  if (engine::Text* label = labelText.get()) label->setText(Translations::Instance().translate(labelKey()));
}

void CurrencyCounter::showValue(const std::string& text) {
  if (engine::Text* value = valueText.get()) value->setText(text);
}

// The result is a reference, so the empty fallback has to be static to outlive the call.
const std::string& CurrencyCounter::shownValue() const {
  static const std::string none;
  engine::Text* value = valueText.get();
  return value ? value->text() : none;
}

GameController* CurrencyCounter::findGameController() { return GameController::find(); }

}  // namespace game
