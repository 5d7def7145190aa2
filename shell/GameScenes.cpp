/*
 * Builds the object trees of the loading scene and the main scene in code, and registers both
 * builders by build index. The helpers at the top create the pieces the scenes are made of:
 * stretched layers, camera, canvas, texts, the API request object and the offline sign. Each
 * builder creates its objects first and then passes handles to them to its controller, so the
 * controllers do not have to search for their parts. The main builder also collects its layers in
 * a MainSceneLayout, gives that to the menu and ShellHooks steps as needed, and starts the game
 * state as its final step. Siblings created later lie above earlier ones, so the order of the
 * creation calls is part of the layout.
 */
#include "shell/GameScenes.h"

#include "data/GlobalConstants.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "server/ApiRequest.h"
#include "shell/ClickAnimationController.h"
#include "shell/CurrencyAnimationController.h"
#include "shell/GameController.h"
#include "shell/LoadingController.h"
#include "shell/MenuController.h"
#include "shell/NoInternetConnectionOverlay.h"
#include "shell/PopUpController.h"
#include "shell/PopUpLoadingNetworkError.h"
#include "shell/ShellHooks.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Sprite names drawn by the art library for these scenes.
constexpr const char* kBackground = "Loading/Background";
constexpr const char* kBarFrame = "Loading/BarFrame";
constexpr const char* kBarFill = "Loading/BarFill";
constexpr const char* kNoConnection = "Loading/NoConnection";
constexpr const char* kWaitingSpaceship = "Loading/WaitingSpaceship";

constexpr float kBarHeight = 56.0f;
// The gap between frame and fill, taken off twice in the height: 56 - 2 * 8 leaves a fill 40 units
// high.
constexpr float kFillInset = 8.0f;

const Color kSpaceColour = Color::rgba8(8, 12, 30);

// Creates a child that covers its whole parent and follows its size. It lands on top of the
// siblings that exist at the time of the call.
GameObject* layer(Scene& scene, const char* name, GameObject* parent) {
  GameObject* object = scene.createObject(name, parent);
  engine::RectTransform::of(*object).stretchToParent();
  return object;
}

void addCamera(Scene& scene) {
  auto* camera = scene.createObject("Main Camera")->addComponent<engine::Camera>();
  // The orthographic size is half the visible height, so 1080 * 0.5 = 540 makes the camera show as
  // many world units vertically as the canvas has.
  camera->setOrthographicSize(GlobalConstants::BASE_HEIGHT * 0.5f);
  camera->setBackgroundColor(kSpaceColour);
}

// With the match at 1 only the screen height sets the scale. A 1440 x 720 screen scales by 720 /
// 1080 = 0.667, which gives a canvas 2160 units wide and 1080 high.
GameObject* addCanvas(Scene& scene, const char* name) {
  GameObject* object = scene.createObject(name);
  auto* canvas = object->addComponent<engine::Canvas>();
  canvas->setReferenceResolution({GlobalConstants::BASE_WIDTH, GlobalConstants::BASE_HEIGHT});
  // Height fixed at 1080 units, so wider screens get a wider canvas.
  canvas->setMatchWidthOrHeight(1.0f);
  return object;
}

// The caller still has to place the returned text. It ignores taps, so a label never blocks a
// control beneath it.
engine::Text* addText(Scene& scene, GameObject* parent, const char* name, int fontSize) {
  auto* text = scene.createObject(name, parent)->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setRaycastTarget(false);
  text->gameObject().addComponent<engine::Shadow>()->setDistance({2.0f, -2.0f});
  return text;
}

// Both builders call this, so each scene has its own request object, marked with the tag for
// lookup.
GameObject* addApiRequest(Scene& scene) {
  GameObject* object = scene.createObject("ApiRequest");
  object->setTag(GlobalConstants::TAG_APIREQUEST);
  object->addComponent<ApiRequest>();
  return object;
}

// The blinking no-connection sign in the top right corner.
NoInternetConnectionOverlay* addNoInternetConnectionOverlay(Scene& scene, GameObject* parent) {
  GameObject* root = layer(scene, "NoInternetConnectionOverlay", parent);
  GameObject* indicator = scene.createObject("Indicator", root);
  auto* image = indicator->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(kNoConnection));
  image->setRaycastTarget(false);
  auto& rect = image->rectTransform();
  // Anchors and pivot all sit in the top right corner, so the offset is measured from there: the
  // sign covers 30 to 126 units from the top and right edges at every screen width.
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.setPivot({1.0f, 1.0f});
  rect.setAnchoredPosition({-30.0f, -30.0f});
  rect.setSizeDelta({96.0f, 96.0f});
  indicator->setActive(false);
  // The component sits on the root, which stays active, while only the indicator child starts
  // hidden. Hiding the root instead would switch off the component along with the sign.
  auto* overlay = root->addComponent<NoInternetConnectionOverlay>();
  overlay->indicator = indicator->handle();
  return overlay;
}

}  // namespace

void GameScenes::buildLoadingScene(Scene& scene) {
  addCamera(scene);
  GameObject* canvas = addCanvas(scene, "Canvas");

  GameObject* background = scene.createObject("Background", canvas);
  auto* backgroundImage = background->addComponent<engine::Image>();
  backgroundImage->setSprite(engine::SpriteRegistry::get(kBackground));
  backgroundImage->setRaycastTarget(false);
  backgroundImage->rectTransform().setSizeDelta({GlobalConstants::BASE_WIDTH, GlobalConstants::BASE_HEIGHT});

  engine::Text* info = addText(scene, canvas, "InfoText", 36);
  auto& infoRect = info->rectTransform();
  // The anchors span the canvas width, so the width in the size delta is added to it: -240 leaves
  // 120 units free on each side. The text starts at 56 + 40 = 96, clear of the bar.
  infoRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  infoRect.setPivot({0.5f, 0.0f});
  infoRect.setAnchoredPosition({0.0f, kBarHeight + 40.0f});
  infoRect.setSizeDelta({-240.0f, 110.0f});

  // The bar runs along the bottom edge over the whole width of the screen.
  GameObject* bar = scene.createObject("Bar", canvas);
  auto* barImage = bar->addComponent<engine::Image>();
  barImage->setSprite(engine::SpriteRegistry::get(kBarFrame));
  barImage->setType(engine::Image::Type::Sliced);
  barImage->setRaycastTarget(false);
  auto& barRect = barImage->rectTransform();
  barRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  barRect.setPivot({0.5f, 0.0f});
  barRect.setAnchoredPosition({0.0f, 0.0f});
  barRect.setSizeDelta({0.0f, kBarHeight});

  GameObject* status = scene.createObject("Status", bar);
  auto* fill = status->addComponent<engine::RawImage>();
  // A raw image takes the picture, not the sprite, so the lookup result is checked before it is
  // dereferenced. Without the sprite the scene is still built, with no picture set on the fill.
  if (auto sprite = engine::SpriteRegistry::get(kBarFill)) fill->setPicture(sprite->picture);
  fill->setRaycastTarget(false);
  auto& fillRect = fill->rectTransform();
  // Anchored and pivoted at the bottom left, so a change of width moves only the right end.
  fillRect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  fillRect.setPivot({0.0f, 0.0f});
  fillRect.setAnchoredPosition({0.0f, kFillInset});
  // Its full size is the screen's width, so a full bar reaches the right edge.
  fillRect.setSizeDelta({GlobalConstants::getScreenWidthInRatio(), kBarHeight - 2.0f * kFillInset});
  status->addComponent<SpritePart>();

  // Created after the fill and stretched over the bar, not the fill, so the text stays on top and
  // centred however far the bar has come.
  engine::Text* percent = addText(scene, bar, "StatusText", 32);
  percent->setFace(engine::FontFace::Bold);
  percent->rectTransform().stretchToParent();

  PopUpController::create(*layer(scene, "PopUpLayer", canvas));
  // Above the pop-ups, so the sign stays clear while the network-error pop-up is open.
  addNoInternetConnectionOverlay(scene, canvas);

  addApiRequest(scene);
  auto* loading = scene.createObject("LoadingController")->addComponent<LoadingController>();
  loading->canvas = canvas->handle();
  loading->background = background->handle();
  loading->bar = bar->handle();
  loading->status = status->handle();
  loading->statusText = percent->handle<engine::Text>();
  loading->infoText = info->handle<engine::Text>();
}

void GameScenes::buildMainScene(Scene& scene) {
  addCamera(scene);
  MainSceneLayout layout;
  layout.scene = &scene;
  // Has no parent, so the canvas scaling does not apply to it.
  layout.planetRoot = scene.createObject("PlanetMap");

  GameObject* canvas = addCanvas(scene, "MainCanvas");
  canvas->setTag(GlobalConstants::TAG_MAINCANVAS);
  layout.mainCanvas = canvas;
  // From here on the creation order decides what covers what: menu, full-screen menu, bullets,
  // flying coins, pop-ups, info banner, waiting overlay, offline sign, click indicators. Moving
  // one of these calls changes the stacking.
  layout.menuLayer = layer(scene, "MenuLayer", canvas);
  layout.fullscreenMenu = layer(scene, "FullscreenMenu", canvas);
  layout.fullscreenMenu->setTag(GlobalConstants::TAG_FULLSCREENMENU);
  // Bullets fly in screen pixels above the battle (which lives in the
  // full-screen menu) and meet the ships' outlines where both are drawn.
  layout.bullets = layer(scene, "Bullets", canvas);
  // The main canvas scales by height, so on a 1440-pixel-high screen one of its units is 1.33
  // pixels. The layer's own canvas keeps one unit at one pixel.
  layout.bullets->addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
  layout.bullets->setTag(GlobalConstants::TAG_BULLETS);
  layout.currencyAnimationLayer = layer(scene, "CurrencyAnimationLayer", canvas);
  layout.popUpLayer = layer(scene, "PopUpLayer", canvas);
  PopUpController::create(*layout.popUpLayer);
  layout.infoBannerOverlay = layer(scene, "InfoBannerOverlay", canvas);

  // The waiting overlay: dims the screen and takes every tap while a call runs.
  GameObject* waiting = layer(scene, "StartApiCallLoading", canvas);
  // Unlike the other images here, this one is left as a raycast target, which is what catches the
  // taps. The spaceship above it opts out.
  auto* dim = waiting->addComponent<engine::Image>();
  dim->setColor(Color::rgba8(0, 0, 0, 160));
  GameObject* spaceship = scene.createObject("Spaceship", waiting);
  auto* spaceshipImage = spaceship->addComponent<engine::Image>();
  spaceshipImage->setSprite(engine::SpriteRegistry::get(kWaitingSpaceship));
  spaceshipImage->setRaycastTarget(false);
  spaceshipImage->rectTransform().setSizeDelta({160.0f, 160.0f});
  waiting->setActive(false);

  NoInternetConnectionOverlay* offline = addNoInternetConnectionOverlay(scene, canvas);
  addApiRequest(scene);

  GameObject* controllerObject = scene.createObject("GameController");
  controllerObject->setTag(GlobalConstants::TAG_GAMECONTROLLER);
  auto* gameController = controllerObject->addComponent<GameController>();
  gameController->bullets = layout.bullets->handle();
  gameController->fullscreenMenu = layout.fullscreenMenu->handle();
  gameController->startApiCallLoading = waiting->handle();
  gameController->startApiCallLoadingSpaceship = spaceship->handle();
  gameController->infoBannerOverlay = layout.infoBannerOverlay->handle();
  gameController->currencyAnimationLayer = layout.currencyAnimationLayer->handle();
  // The handle is to the overlay's root, not to the indicator that is shown and hidden.
  gameController->noInternetConnectionOverlay = offline->gameObject().handle();
  // Has to be filled in before the layout goes to ShellHooks below.
  layout.gameController = gameController;

  // The menu with its currency counters, and the flying coins that pay into
  // them; both listen to the game state, so they exist before its setup.
  MenuController::build(*layout.menuLayer, layout.fullscreenMenu);
  auto* coins = layout.currencyAnimationLayer->addComponent<CurrencyAnimationController>();
  coins->gameController = gameController->handle<GameController>();
  // Click indicators and hold-to-repeat buttons, above everything else.
  layer(scene, "ClickAnimationLayer", canvas)->addComponent<ClickAnimationController>();

  // The later screens build their parts now, so that their listeners hear
  // the first events of the game state's setup.
  ShellHooks::buildMainSceneParts(layout);
  // Stays last: the scene references are all set by now, and a listener added after this call
  // would miss the first values.
  gameController->setup();
}

// Only stores the builder functions; each runs when its scene is loaded. The pop-up template is
// registered here, once, and not on each build of the loading scene.
void registerGameScenes() {
  PopUpLoadingNetworkError::registerTemplate();
  auto& scenes = engine::SceneManager::instance();
  scenes.registerScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING, GameScenes::buildLoadingScene);
  scenes.registerScene(GlobalConstants::SCENE_BUILD_INDEX_MAIN, GameScenes::buildMainScene);
}

}  // namespace game
