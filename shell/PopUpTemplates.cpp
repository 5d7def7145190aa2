/*
 * Builds the object trees of two pop-up contents, the info banner and the flying coin in code, and
 * registers each builder under its template path. A builder creates its objects, adds the
 * component that drives them and, where that component fills texts or fields later, hands it
 * handles to them. Fonts, colours and places are decided here, while the wording is left to the
 * components. The settings and user-name contents share the layout helpers at the top, which
 * measure from the parent's top-left corner.
 */
#include "shell/PopUpTemplates.h"

#include <string>

#include "art/PopUpArt.h"
#include "data/GlobalConstants.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "shell/CurrencyAnimationController.h"
#include "shell/FlyingCurrency.h"
#include "shell/InfoBanner.h"
#include "shell/PopUpSettings.h"
#include "shell/PopUpUsername.h"

namespace game {
namespace {

constexpr const char* kButtonSprite = popupart::BUTTON;
constexpr const char* kInputFieldSprite = popupart::INPUT_FIELD;
const engine::Color kInk = engine::Color::rgba8(43, 58, 66);
const engine::Color kHint = engine::Color::rgba8(130, 140, 146);

// The root fills its parent, so the content takes its size from wherever it is put instead of
// setting one itself.
engine::GameObject* stretchedRoot(engine::Scene& scene, engine::GameObject* parent, const char* name) {
  engine::GameObject* root = scene.createObject(name, parent);
  engine::RectTransform::of(*root).stretchToParent();
  return root;
}

engine::Text* addText(engine::GameObject& parent, const char* name, int fontSize, engine::Color color,
                      engine::TextAnchor alignment, engine::FontFace face = engine::FontFace::Regular) {
  engine::GameObject* object = parent.scene().createObject(name, &parent);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setColor(color);
  text->setAlignment(alignment);
  text->setFace(face);
  // Labels take no taps themselves, so the text stretched over a settings button leaves the tap to
  // the button beneath it.
  text->setRaycastTarget(false);
  return text;
}

// A rectangle placed from the parent's top edge: x and y are the distances
// of its top-left corner from the parent's left and top edges.
void placeFromTop(engine::RectTransform& rect, float x, float y, float width, float height) {
  // Both anchors sit on the parent's top-left corner, which makes the size delta the real size.
  // The engine's y axis points up, so the distance is negated: x 50 and y 130 become the position
  // (50, -130).
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setPivot({0.0f, 1.0f});
  rect.setAnchoredPosition({x, -y});
  rect.setSizeDelta({width, height});
}

// The pieces of one row that the caller still has to wire up. These bare pointers serve only
// during building; the component keeps handles instead.
struct SettingsRow {
  engine::Text* label;
  engine::Text* buttonText;
  engine::Button* button;
};

SettingsRow addSettingsRow(engine::GameObject& root, const std::string& name, float top) {
  constexpr float kRowHeight = 84.0f;
  constexpr float kMargin = 50.0f;
  constexpr float kButtonWidth = 240.0f;
  const float width = PopUpSettings::EXACT_WIDTH;

  SettingsRow row{};
  row.label = addText(root, (name + "LabelText").c_str(), 32, kInk, engine::TextAnchor::MiddleLeft);
  // The label gets what three margins and the button leave over: 848 - 150 - 240 = 458. It spans
  // 50 to 508, the button follows from 558 to 798, and a margin of 50 remains on the right.
  placeFromTop(row.label->rectTransform(), kMargin, top, width - 3.0f * kMargin - kButtonWidth, kRowHeight);

  engine::GameObject* buttonObject = root.scene().createObject(name + "Button", &root);
  auto* image = buttonObject->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(kButtonSprite));
  // Slicing keeps the sprite's borders at their own size while its middle stretches to the
  // button's rectangle.
  image->setType(engine::Image::Type::Sliced);
  image->setColor(GlobalConstants::getColorByHtml("#3A6E89"));
  placeFromTop(image->rectTransform(), width - kMargin - kButtonWidth, top, kButtonWidth, kRowHeight);
  row.button = buttonObject->addComponent<engine::Button>();
  row.buttonText = addText(*buttonObject, "Text", 32, engine::Color::white(), engine::TextAnchor::MiddleCenter,
                           engine::FontFace::Bold);
  row.buttonText->rectTransform().stretchToParent();
  return row;
}

engine::GameObject* buildSettings(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = stretchedRoot(scene, parent, "PopUpSettings");
  // Rows start 100 apart and are 84 high, which leaves gaps of 16; the last one ends at 414. A
  // changed row height has to be matched in these offsets.
  const SettingsRow email = addSettingsRow(*root, "Email", 30.0f);
  const SettingsRow rate = addSettingsRow(*root, "Rate", 130.0f);
  const SettingsRow privacy = addSettingsRow(*root, "PrivacyPolicy", 230.0f);
  const SettingsRow terms = addSettingsRow(*root, "License", 330.0f);

  auto* settings = root->addComponent<PopUpSettings>();
  // The handles must be in place before the component's start() runs, because that is where the
  // translated texts are written through them.
  settings->emailLabelText = email.label->handle<engine::Text>();
  settings->emailButtonText = email.buttonText->handle<engine::Text>();
  settings->rateLabelText = rate.label->handle<engine::Text>();
  settings->rateButtonText = rate.buttonText->handle<engine::Text>();
  settings->privacyPolicyLabelText = privacy.label->handle<engine::Text>();
  settings->privacyPolicyButtonText = privacy.buttonText->handle<engine::Text>();
  settings->licenseLabelText = terms.label->handle<engine::Text>();
  settings->licenseButtonText = terms.buttonText->handle<engine::Text>();
  // Each callback captures the bare component pointer, so it must not run once the component is
  // gone. The subscription is made through the component itself, not directly on the button's
  // event.
  settings->subscribe(email.button->onClick(), [settings] { settings->onEmailButtonClicked(); });
  settings->subscribe(rate.button->onClick(), [settings] { settings->onRateButtonClicked(); });
  settings->subscribe(privacy.button->onClick(), [settings] { settings->onPrivacyPolicyButtonClicked(); });
  settings->subscribe(terms.button->onClick(), [settings] { settings->onLicenseButtonClicked(); });
  return root;
}

engine::GameObject* buildUsername(engine::Scene& scene, engine::GameObject* parent) {
  constexpr float kWidth = PopUpUsername::EXACT_WIDTH;
  constexpr float kMargin = 50.0f;
  constexpr float kFieldWidth = 600.0f;
  constexpr float kFieldHeight = 90.0f;

  engine::GameObject* root = stretchedRoot(scene, parent, "PopUpUsername");
  engine::Text* description = addText(*root, "DescriptionText", 32, kInk, engine::TextAnchor::MiddleCenter);
  // The description is 780 - 100 = 680 wide and runs from 30 to 160 below the top, 30 above the
  // input field.
  placeFromTop(description->rectTransform(), kMargin, 30.0f, kWidth - 2.0f * kMargin, 130.0f);

  engine::GameObject* fieldObject = scene.createObject("NameInputField", root);
  auto* fieldImage = fieldObject->addComponent<engine::Image>();
  fieldImage->setSprite(engine::SpriteRegistry::get(kInputFieldSprite));
  fieldImage->setType(engine::Image::Type::Sliced);
  // Centred by halving the spare width: (780 - 600) / 2 = 90 on either side.
  placeFromTop(fieldImage->rectTransform(), (kWidth - kFieldWidth) / 2.0f, 190.0f, kFieldWidth, kFieldHeight);
  auto* field = fieldObject->addComponent<engine::TextInput>();

  engine::Text* typed = addText(*fieldObject, "Text", 38, kInk, engine::TextAnchor::MiddleLeft);
  engine::Text* placeholder = addText(*fieldObject, "Placeholder", 34, kHint, engine::TextAnchor::MiddleLeft);
  // Typed text and placeholder share one rectangle, so the hint stands where the typing will
  // begin. Stretched anchors with an inset of 26 at each side leave 600 - 52 = 548 for the text.
  for (engine::Text* text : {typed, placeholder}) {
    engine::RectTransform& rect = text->rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setOffsetMin({26.0f, 0.0f});
    rect.setOffsetMax({-26.0f, 0.0f});
  }
  field->setTextComponent(typed);
  field->setPlaceholder(placeholder);

  // Only handles are set here; unlike the settings buttons, the field's end-of-edit event is
  // subscribed by the component in its own start().
  auto* username = root->addComponent<PopUpUsername>();
  username->descriptionText = description->handle<engine::Text>();
  username->placeholderText = placeholder->handle<engine::Text>();
  username->nameInputField = field->handle<engine::TextInput>();
  return root;
}

engine::GameObject* buildInfoBanner(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = scene.createObject("InfoBanner", parent);
  auto* background = root->addComponent<engine::Image>();
  background->setSprite(engine::SpriteRegistry::get(kButtonSprite));
  background->setType(engine::Image::Type::Sliced);
  background->setColor(engine::Color::rgba8(24, 34, 48, 235));
  // A banner never takes the taps meant for what lies under it.
  background->setRaycastTarget(false);
  engine::RectTransform& rect = background->rectTransform();
  rect.setAnchoredPosition({0.0f, 220.0f});
  rect.setSizeDelta({InfoBanner::MIN_WIDTH, 100.0f});

  engine::Text* text = addText(*root, "Text", 38, engine::Color::white(), engine::TextAnchor::MiddleCenter,
                               engine::FontFace::Bold);
  // A message wider than the text box runs on in one line instead of wrapping.
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->rectTransform().stretchToParent();

  auto* banner = root->addComponent<InfoBanner>();
  banner->textObject = text->handle<engine::Text>();
  return root;
}

engine::GameObject* buildFlyingCoin(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = scene.createObject("FlyingCurrency", parent);
  auto* image = root->addComponent<engine::Image>();
  // No sprite is chosen here. Keeping the aspect means that one assigned later is not distorted by
  // the rectangle's shape.
  image->setPreserveAspect(true);
  // A coin flying across the screen must not catch taps meant for the buttons below it.
  image->setRaycastTarget(false);
  root->addComponent<FlyingCurrency>();
  return root;
}

}  // namespace

void PopUpTemplates::registerAll() {
  // Both pop-up paths are this prefix followed directly by the type constant. No separator is
  // added here, so the slash has to come from the constants.
  const std::string popUps = GlobalConstants::RESOURCES_PATH_PREFABS_POPUP;
  engine::Templates::registerTemplate(popUps + GlobalConstants::POPUP_TYPE_SETTINGS, buildSettings);
  engine::Templates::registerTemplate(popUps + GlobalConstants::POPUP_TYPE_USERNAME, buildUsername);
  engine::Templates::registerTemplate(InfoBanner::TEMPLATE, buildInfoBanner);
  engine::Templates::registerTemplate(CurrencyAnimationController::COIN_TEMPLATE, buildFlyingCoin);
}

}  // namespace game
