/*
 * Provides the network-error content for the pop-up host. registerTemplate() puts build() under
 * the path that PopUpController::showPopUp() looks up; build() creates the description and the
 * button and stores handles to them in the component. start() then configures the host's frame,
 * fills in the translated texts and subscribes to the button. A tap closes the pop-up and
 * afterwards reports to the LoadingController.
 */
#include "shell/PopUpLoadingNetworkError.h"

#include <string>

#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LoadingController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

engine::Text* addText(engine::Scene& scene, engine::GameObject* parent, const char* name, int fontSize,
                      engine::Color color) {
  auto* object = scene.createObject(name, parent);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setColor(color);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  // Texts stay out of hit testing, so the label does not take the tap from the button beneath it.
  text->setRaycastTarget(false);
  return text;
}

}  // namespace

void PopUpLoadingNetworkError::registerTemplate() {
  // Has to run before the pop-up is first shown; until then showPopUp() finds no template, logs an
  // error and returns nullptr.
  engine::Templates::registerTemplate(std::string(GlobalConstants::RESOURCES_PATH_PREFABS_POPUP) +
                                          GlobalConstants::POPUP_TYPE_LOADINGNETWORKERROR,
                                      [](engine::Scene& scene, engine::GameObject* parent) { return build(scene, parent); });
}

engine::GameObject* PopUpLoadingNetworkError::build(engine::Scene& scene, engine::GameObject* parent) {
  auto* root = scene.createObject("PopUpLoadingNetworkError", parent);
  auto* rootRect = root->addComponent<engine::RectTransform>();
  // Fills the frame; the head and the dark band are the host's.
  rootRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on the parent's corners, a zero size delta means exactly the parent's size.
  rootRect->setSizeDelta({0.0f, 0.0f});
  auto* popUp = root->addComponent<PopUpLoadingNetworkError>();

  // The host puts the content below its head; the text keeps above the dark band.
  engine::Text* description = addText(scene, root, "Description", 32, engine::Color::rgba8(40, 52, 64));
  auto& descriptionRect = description->rectTransform();
  descriptionRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The lower edge ends up 150 + 10 = 160 units above the bottom of the content area.
  descriptionRect.setOffsetMin({50.0f, PopUpController::BOTTOM_HIGHLIGHT_HEIGHT + 10.0f});
  descriptionRect.setOffsetMax({-50.0f, -10.0f});
  popUp->descriptionText = description->handle<engine::Text>();

  auto* buttonObject = scene.createObject("Button", root);
  auto* buttonImage = buttonObject->addComponent<engine::Image>();
  buttonImage->setSprite(engine::SpriteRegistry::get(SPRITE_BUTTON));
  buttonImage->setType(engine::Image::Type::Sliced);
  auto& buttonRect = buttonImage->rectTransform();
  buttonRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttonRect.setPivot({0.5f, 0.5f});
  // Centres the button in the dark band: its middle is at 75 units, so its 96 units of height
  // reach from 27 to 123.
  buttonRect.setAnchoredPosition({0.0f, PopUpController::BOTTOM_HIGHLIGHT_HEIGHT * 0.5f});
  buttonRect.setSizeDelta({360.0f, 96.0f});
  buttonObject->addComponent<engine::Button>();
  popUp->button = buttonObject->handle();

  engine::Text* label = addText(scene, buttonObject, "Label", 40, engine::Color::white());
  label->setFace(engine::FontFace::Bold);
  auto& labelRect = label->rectTransform();
  labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect.setSizeDelta({0.0f, 0.0f});
  popUp->buttonLabelText = label->handle<engine::Text>();
  return root;
}

void PopUpLoadingNetworkError::start() {
  PopUpController* host = PopUpController::find();
  if (host) {
    popUpController_ = host->handle<PopUpController>();
    // The zero size falls back to the minimum frame, and the next call replaces it with WIDTH by
    // HEIGHT, so the two must stay in this order. The final flags show the dark band and hide the
    // close button.
    host->setupPopUp(0.0f, 0.0f, Translations::Instance().translate("popup_loadingnetworkerror_title"),
                     GlobalConstants::getColorByHtml("#d2d2d2"), GlobalConstants::getColorByHtml("#3A6E89"),
                     GlobalConstants::getColorByHtml("#2C5165"), true, false);
    host->setupSizeLowerThanMinimum(WIDTH, HEIGHT);
  } else {
    engine::Log::error("network-error pop-up without a pop-up host");
  }
  // Texts and button are set up even without a host; a tap then skips the closing and still
  // reaches the loading controller.
  if (engine::Text* text = descriptionText.get())
    text->setText(Translations::Instance().translate("popup_loadingnetworkerror_description"));
  if (engine::Text* text = buttonLabelText.get())
    text->setText(Translations::Instance().translate("popup_loadingnetworkerror_button_label"));
  if (engine::GameObject* object = button.get()) {
    if (auto* b = object->getComponent<engine::Button>()) subscribe(b->onClick(), [this] { onButtonClicked(); });
  }
}

void PopUpLoadingNetworkError::onButtonClicked() {
  // Closing destroys this content at the end of the frame; what is needed
  // afterwards is taken first.
  const engine::Handle<LoadingController> controller = loadingController;
  // Both values are read at the tap, not in start(), so they can still be set after showPopUp()
  // has returned the content.
  const bool login = isLogin;
  // Closing comes first, so a pop-up the controller opens in answer to the tap is not closed by
  // this line.
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
  // If the controller is gone by now, the tap does no more than close the pop-up.
  if (LoadingController* loading = controller.get()) loading->onNetworkErrorButtonClicked(login);
}

}  // namespace game
