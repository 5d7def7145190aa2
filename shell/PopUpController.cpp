/*
 * Builds the scene's pop-up host and runs the life of its content. create() assembles overlay,
 * frame, head, content area and close button, keeps handles to them and wires both buttons to the
 * host. showPopUp() closes what is open, reveals overlay and frame and instantiates the named
 * template; the content can then size and colour the frame through setupPopUp(). Taps are passed
 * to the first IPopUpEvents found in the content, and closePopUp() clears the state before it
 * announces the closing.
 */
#include "shell/PopUpController.h"

#include <algorithm>

#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/IPopUpEvents.h"

namespace game {
namespace {

// Adds a RectTransform when the object has none, so callers need to check only for a null object.
engine::RectTransform* rectOf(engine::GameObject* object) {
  if (!object) return nullptr;
  auto* rect = object->getComponent<engine::RectTransform>();
  return rect ? rect : object->addComponent<engine::RectTransform>();
}

engine::Image* addSlicedImage(engine::GameObject& object, const char* sprite) {
  auto* image = object.addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(sprite));
  image->setType(engine::Image::Type::Sliced);
  return image;
}

// Searches depth first: the object's own components, then each child's subtree in order. The first
// match wins, so a second IPopUpEvents deeper in the content hears nothing.
IPopUpEvents* eventsOf(engine::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* events = dynamic_cast<IPopUpEvents*>(component.get())) return events;
  for (engine::GameObject* child : object.children())
    if (IPopUpEvents* events = eventsOf(*child)) return events;
  return nullptr;
}

}  // namespace

engine::Event<>& PopUpController::eventOnPopUpClosed() {
  // One event serves every host, so subscribers do not depend on a particular host or scene.
  static engine::Event<> event;
  return event;
}

PopUpController* PopUpController::find() {
  engine::Scene* scene = engine::SceneManager::instance().currentOrNull();
  engine::GameObject* object = scene ? scene->findWithTag(GlobalConstants::TAG_POPUP) : nullptr;
  return object ? object->getComponent<PopUpController>() : nullptr;
}

PopUpController* PopUpController::create(engine::GameObject& parent) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* root = scene.createObject("PopUp", &parent);
  root->setTag(GlobalConstants::TAG_POPUP);
  rectOf(root)->stretchToParent();

  // The overlay dims the screen and takes every tap outside the frame.
  engine::GameObject* overlayObject = scene.createObject("Overlay", root);
  auto* overlayImage = overlayObject->addComponent<engine::Image>();
  overlayImage->setColor(engine::Color::rgba8(0, 0, 0, 150));
  overlayImage->rectTransform().stretchToParent();
  auto* overlayButton = overlayObject->addComponent<engine::Button>();
  overlayButton->setTransition(engine::Button::Transition::None);

  engine::GameObject* frame = scene.createObject("Main", root);
  engine::RectTransform* frameRect = rectOf(frame);
  frameRect->setSizeDelta({GlobalConstants::POPUP_MIN_WIDTH, GlobalConstants::POPUP_MIN_HEIGHT});

  engine::GameObject* backgroundObject = scene.createObject("Background", frame);
  engine::Image* backgroundImage = addSlicedImage(*backgroundObject, SPRITE_FRAME);
  backgroundImage->rectTransform().stretchToParent();

  engine::GameObject* highlightObject = scene.createObject("BackgroundBottomDarkHighlight", frame);
  engine::Image* highlightImage = addSlicedImage(*highlightObject, SPRITE_BOTTOM_HIGHLIGHT);
  highlightImage->setColor(engine::Color::rgba8(0, 0, 0, 28));
  // Decoration must not catch taps meant for what lies in the frame.
  highlightImage->setRaycastTarget(false);
  engine::RectTransform& highlightRect = highlightImage->rectTransform();
  // Both anchors sit on the bottom edge and span its width, so the size delta's 0 means the
  // frame's full width and its y is the band's height. The head below does the same at the top
  // edge.
  highlightRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  highlightRect.setPivot({0.5f, 0.0f});
  highlightRect.setAnchoredPosition({0.0f, 0.0f});
  highlightRect.setSizeDelta({0.0f, BOTTOM_HIGHLIGHT_HEIGHT});

  engine::GameObject* headObject = scene.createObject("Head", frame);
  engine::Image* head = addSlicedImage(*headObject, SPRITE_HEAD);
  engine::RectTransform& headRect = head->rectTransform();
  headRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  headRect.setPivot({0.5f, 1.0f});
  headRect.setAnchoredPosition({0.0f, 0.0f});
  headRect.setSizeDelta({0.0f, HEAD_HEIGHT});

  engine::GameObject* titleObject = scene.createObject("HeadText", headObject);
  auto* title = titleObject->addComponent<engine::Text>();
  title->setFontSize(54);
  title->setFace(engine::FontFace::Bold);
  title->setAlignment(engine::TextAnchor::MiddleCenter);
  title->setRaycastTarget(false);
  title->rectTransform().stretchToParent();
  // Keeps the title clear of the close button in the corner.
  title->rectTransform().setOffsetMin({110.0f, 0.0f});
  // The same margin on both sides keeps the title centred in the head, though only the right side
  // has a button.
  title->rectTransform().setOffsetMax({-110.0f, 0.0f});

  engine::GameObject* contentObject = scene.createObject("Content", frame);
  engine::RectTransform* contentRect = rectOf(contentObject);
  contentRect->stretchToParent();
  // Cuts the head off the top of the stretched area: a frame 600 units high leaves 490 for the
  // content.
  contentRect->setOffsetMax({0.0f, -HEAD_HEIGHT});

  engine::GameObject* closeObject = scene.createObject("Close", frame);
  engine::Image* closeBackground = closeObject->addComponent<engine::Image>();
  closeBackground->setSprite(engine::SpriteRegistry::get(SPRITE_CLOSE));
  engine::RectTransform& closeRect = closeBackground->rectTransform();
  closeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  closeRect.setPivot({0.5f, 0.5f});
  // The centre lies 55 units in from the top and right edges, so the 80-unit button keeps 15 units
  // of head above and below it.
  closeRect.setAnchoredPosition({-HEAD_HEIGHT * 0.5f, -HEAD_HEIGHT * 0.5f});
  closeRect.setSizeDelta({80.0f, 80.0f});
  auto* closeButton = closeObject->addComponent<engine::Button>();
  engine::GameObject* crossObject = scene.createObject("Cross", closeObject);
  auto* cross = crossObject->addComponent<engine::Image>();
  cross->setSprite(engine::SpriteRegistry::get(SPRITE_CLOSE_CROSS));
  cross->setRaycastTarget(false);
  cross->rectTransform().setAnchoredPosition({0.0f, 0.0f});
  cross->rectTransform().setSizeDelta({40.0f, 40.0f});

  auto* host = root->addComponent<PopUpController>();
  host->overlay = overlayObject->handle();
  host->main = frame->handle();
  host->content = contentObject->handle();
  host->background = backgroundImage->handle<engine::Image>();
  host->backgroundBottomDarkHighlight = highlightImage->handle<engine::Image>();
  host->headText = title->handle<engine::Text>();
  host->headImage = head->handle<engine::Image>();
  host->close = closeObject->handle();
  host->closeImage = closeBackground->handle<engine::Image>();
  host->subscribe(overlayButton->onClick(), [host] { host->onOverlayClicked(); });
  host->subscribe(closeButton->onClick(), [host] { host->onCloseButtonClicked(); });

  // Hidden is also the state closePopUp() leaves behind, so showPopUp() starts from the same point
  // each time.
  overlayObject->setActive(false);
  frame->setActive(false);
  return host;
}

void PopUpController::awake() {}

IPopUpEvents* PopUpController::currentEvents() const {
  engine::GameObject* popUp = currentPopUp_.get();
  // A destroyed content can still be reachable until the end of the frame; it must not receive
  // taps any more.
  if (!popUp || popUp->isDestroying()) return nullptr;
  return eventsOf(*popUp);
}

engine::GameObject* PopUpController::showPopUp(const std::string& name) {
  const std::string path = std::string(GlobalConstants::RESOURCES_PATH_PREFABS_POPUP) + name;
  // Checked before anything changes, so an unknown name leaves a pop-up that is already open
  // untouched.
  if (!engine::Templates::has(path)) {
    engine::Log::error("no pop-up template \"" + path + "\"; pop-up not shown");
    return nullptr;
  }
  // Closing raises the closed event before the new name is stored, so its listeners see an empty
  // current name.
  if (currentPopUp_.get()) closePopUp();

  if (engine::GameObject* o = overlay.get()) o->setActive(true);
  if (engine::GameObject* m = main.get()) m->setActive(true);
  // Set before the template is built, so isPopUpTypeOpen() already answers for the new pop-up
  // while its content is created.
  currentPopUpName_ = name;

  engine::GameObject* parent = content.get();
  // Without a content area the pop-up goes directly under the frame.
  if (!parent) parent = main.get();
  engine::GameObject* popUp = engine::Templates::instantiate(path, scene(), parent);
  // Covers a template builder that did not attach its root to the parent it was given.
  if (popUp && parent && popUp->parent() != parent) popUp->setParent(parent, false);
  currentPopUp_ = popUp ? popUp->handle() : engine::Handle<engine::GameObject>();
  return popUp;
}

void PopUpController::setupPopUp(float width, float height, const std::string& title, engine::Color backgroundColor,
                                 engine::Color headColor, engine::Color closeColor,
                                 bool showBackgroundBottomDarkHighlight, bool showCloseButton) {
  // The minimum applies to each side separately, so 0 by 0 gives exactly the minimum frame. Parts
  // whose handle is empty are skipped one by one.
  if (engine::RectTransform* frame = rectOf(main.get()))
    frame->setSizeDelta({std::max(width, GlobalConstants::POPUP_MIN_WIDTH),
                         std::max(height, GlobalConstants::POPUP_MIN_HEIGHT)});
  setTitle(title);
  if (engine::Image* image = background.get()) image->setColor(backgroundColor);
  if (engine::Image* image = headImage.get()) image->setColor(headColor);
  if (engine::Image* image = closeImage.get()) image->setColor(closeColor);
  if (engine::Image* image = backgroundBottomDarkHighlight.get())
    image->gameObject().setActive(showBackgroundBottomDarkHighlight);
  if (engine::GameObject* button = close.get()) button->setActive(showCloseButton);
}

void PopUpController::setupSizeLowerThanMinimum(float width, float height) {
  // Skips the minimum. A later setupPopUp() would write the clamped size over this one, which is
  // why the order of the two calls matters.
  if (engine::RectTransform* frame = rectOf(main.get())) frame->setSizeDelta({width, height});
}

void PopUpController::setTitle(const std::string& title) {
  if (engine::Text* text = headText.get()) text->setText(title);
}

// The name is empty while nothing is open, so a non-empty name never matches then.
bool PopUpController::isPopUpTypeOpen(std::string_view name) const { return currentPopUpName_ == name; }

void PopUpController::closePopUp() {
  if (engine::GameObject* o = overlay.get()) o->setActive(false);
  if (engine::GameObject* m = main.get()) m->setActive(false);
  if (engine::GameObject* popUp = currentPopUp_.get()) popUp->destroy();
  currentPopUp_.reset();
  currentPopUpName_.clear();
  // Raised last, after content and name are cleared, so a listener may open the next pop-up from
  // here without having it wiped by the rest of this method.
  eventOnPopUpClosed().raise();
}

void PopUpController::onOverlayClicked() {
  // Nothing closes here by itself; a content without IPopUpEvents ignores overlay taps.
  if (IPopUpEvents* events = currentEvents()) events->onOverlayClicked();
}

void PopUpController::onCloseButtonClicked() {
  // Remembered before the handler runs, to tell afterwards whether the same content is still the
  // current one.
  engine::GameObject* tapped = currentPopUp_.get();
  if (IPopUpEvents* events = currentEvents()) events->onCloseButtonClicked();
  // A content that closed itself (or opened the next pop-up) in its handler
  // was already closed; closing again would announce one closing twice or
  // shut the pop-up that replaced it.
  if (tapped && currentPopUp_.get() != tapped) return;
  closePopUp();
}

engine::Vec2 PopUpController::popUpSize() const {
  engine::GameObject* frame = main.get();
  auto* rect = frame ? frame->getComponent<engine::RectTransform>() : nullptr;
  // A missing frame or RectTransform gives a zero size.
  return rect ? rect->size() : engine::Vec2{};
}

}  // namespace game
