/*
 * Builds the object trees of the battle's screens in code: the loading overlay, the battle screen
 * with its arena, the backdrop and the reward tile. Each builder creates a root, adds the
 * component that runs it and stores handles to the child parts in that component's fields, so the
 * behaviours find their parts without searching. registerAll() ties the builders to template ids,
 * through which BattleLoading and BattleOver instantiate them. Within a builder the order of
 * creation matters, because later siblings are drawn over earlier ones.
 */
#include "battle/screen/BattleScreenTemplates.h"

#include <array>
#include <string>

#include "art/BattleArt.h"
#include "art/CounterArt.h"
#include "art/WidgetArt.h"
#include "battle/BattleWidgets.h"
#include "battle/arena/DocksController.h"
#include "battle/screen/BattleBackground.h"
#include "battle/screen/BattleController.h"
#include "battle/screen/BattleLoading.h"
#include "battle/screen/BattleMovementAnimation.h"
#include "battle/screen/BattleOrbitAnimation.h"
#include "battle/screen/BattleOver.h"
#include "battle/screen/BattleWonReward.h"
#include "data/GlobalConstants.h"
#include "engine/core/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UIRotateAnimation.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;
using W = BattleWidgets;

// Anchors are fractions of the parent with y pointing up, so these are the middles of the top and
// bottom edges.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kSideBar{640.0f, 34.0f};
const Color kPlayerColor = Color::rgba8(120, 200, 255);
const Color kEnemyColor = Color::rgba8(255, 120, 110);

engine::Handle<engine::Text> textHandle(engine::Text* text) { return text->handle<engine::Text>(); }

// One side's name, strength and fill bar; the enemy's mirrors the player's.
void buildSideInfo(Scene& scene, GameObject* menu, bool player, BattleController& controller) {
  // Multiplying the x offsets by this sign mirrors the layout for the enemy.
  const float dir = player ? 1.0f : -1.0f;
  GameObject* info = W::rect(scene, menu, player ? "UserInfo" : "EnemyInfo", {kSideBar.x + 40.0f, 130.0f}, {}, kTop);
  engine::RectTransform::of(*info).setPivot({0.5f, 1.0f});
  W::image(scene, info, "Panel", battleart::INFO_PANEL, {kSideBar.x + 40.0f, 130.0f});
  const TextAnchor nameAlign = player ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
  // The player's row, measured from the middle: the name is 460 wide around -90 and covers -320 to
  // 140, the icon covers 150 to 190 and the strength text 195 to 325. A wider name would run into
  // the icon.
  engine::Text* name = W::text(scene, info, "NameText", {kSideBar.x - 180.0f, 44.0f}, {-dir * 90.0f, 30.0f}, 32,
                               nameAlign, player ? kPlayerColor : kEnemyColor);
  engine::Image* strengthIcon = W::image(scene, info, "StrengthIcon", counterart::STRENGTH, {40.0f, 40.0f},
                                         {dir * (kSideBar.x / 2.0f - 150.0f), 30.0f});
  (void)strengthIcon;
  engine::Text* strength = W::text(scene, info, "StrengthText", {130.0f, 44.0f}, {dir * (kSideBar.x / 2.0f - 60.0f), 30.0f},
                                   30, player ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
  engine::Image* bar = W::image(scene, info, "Bar", battleart::SIDE_BAR_BACK, kSideBar, {0.0f, -24.0f});
  // Mirrors the bar along with its children, so the enemy's fill is anchored at the opposite end
  // without a second layout.
  if (!player) bar->gameObject().transform().setMirrored(true);
  // The fill is 632 by 24 inside the 640 by 34 frame, which leaves 4 units at each end and 5 above
  // and below.
  engine::Image* status = W::image(scene, &bar->gameObject(), "Status", player ? battleart::SIDE_BAR_PLAYER : battleart::SIDE_BAR_ENEMY,
                                   {kSideBar.x - 8.0f, kSideBar.y - 10.0f}, {4.0f, 0.0f}, Color::white(), {0.0f, 0.5f});
  // With the pivot on its left edge, the fill keeps that edge in place when its width changes. The
  // position is set again afterwards so that the inset of 4 is measured from the edge and not from
  // the middle.
  status->rectTransform().setPivot({0.0f, 0.5f});
  status->rectTransform().setAnchoredPosition({4.0f, 0.0f});
  std::vector<engine::Handle<GameObject>> lines;
  // All four lines are created at the fill's left end, as children of the fill, and are handed to
  // the controller in this order.
  for (int i = 0; i < 4; ++i) {
    engine::Image* line = W::image(scene, &status->gameObject(), "VerticalLine" + std::to_string(i), "",
                                   {4.0f, kSideBar.y - 10.0f}, {}, Color::rgba8(20, 26, 40), {0.0f, 0.5f});
    lines.push_back(line->gameObject().handle());
  }
  // The controller keeps separate fields for the two sides; a part added above needs a handle in
  // both branches.
  if (player) {
    controller.userInfo = info->handle();
    controller.userBar = bar->gameObject().handle();
    controller.userBarStatus = status->gameObject().handle();
    controller.userBarVerticalLines = lines;
    controller.userNameText = textHandle(name);
    controller.userStrengthText = textHandle(strength);
  } else {
    controller.enemyInfo = info->handle();
    controller.enemyBar = bar->gameObject().handle();
    controller.enemyBarStatus = status->gameObject().handle();
    controller.enemyBarVerticalLines = lines;
    controller.enemyNameText = textHandle(name);
    controller.enemyStrengthText = textHandle(strength);
  }
}

// Builds the counter box in a lower corner, left for the player and right for the enemy. Its
// centre lies 170 units in and 80 up, so a box of 260 by 110 keeps 40 units from the side and 25
// from the bottom.
void buildCounter(Scene& scene, GameObject* menu, bool player, BattleController& controller) {
  const Vec2 anchor = player ? Vec2{0.0f, 0.0f} : Vec2{1.0f, 0.0f};
  const float dir = player ? 1.0f : -1.0f;
  GameObject* box = W::rect(scene, menu, player ? "CounterUser" : "CounterEnemy", {260.0f, 110.0f},
                            {dir * 170.0f, 80.0f}, anchor);
  W::image(scene, box, "Panel", battleart::INFO_PANEL, {260.0f, 110.0f});
  engine::Text* label = W::text(scene, box, "Label", {240.0f, 40.0f}, {0.0f, 24.0f}, 26, TextAnchor::MiddleCenter,
                                player ? kPlayerColor : kEnemyColor);
  engine::Text* value = W::text(scene, box, "Value", {240.0f, 56.0f}, {0.0f, -20.0f}, 46);
  if (player) {
    controller.counterUserLabel = textHandle(label);
    controller.counterUserValue = textHandle(value);
  } else {
    controller.counterEnemyLabel = textHandle(label);
    controller.counterEnemyValue = textHandle(value);
  }
}

// Builds the result panel. The won and lost halves both fill the panel and share the background
// and the OK button, so BattleOver has to switch one of them off.
GameObject* buildBattleOver(Scene& scene, GameObject* root, BattleController& controller) {
  GameObject* overObject = W::stretched(scene, root, "Over");
  auto* over = overObject->addComponent<BattleOver>();
  over->battleController = controller.handle<BattleController>();
  engine::Image* background = W::image(scene, overObject, "Background", "", {}, {}, Color::rgba8(6, 8, 20));
  background->rectTransform().stretchToParent();
  // Takes the taps that would otherwise reach the battle controls underneath.
  background->setRaycastTarget(true);
  over->background = background->handle<engine::Image>();
  W::image(scene, overObject, "Panel", battleart::PANEL, {1160.0f, 700.0f}, {0.0f, -40.0f});

  GameObject* won = W::stretched(scene, overObject, "Won");
  over->won = won->handle();
  engine::Image* wonHeader = W::image(scene, won, "Header", battleart::WON_HEADER, {820.0f, 200.0f}, {0.0f, 300.0f});
  over->wonHeaderImage = wonHeader->gameObject().handle();
  over->wonText = textHandle(W::text(scene, &wonHeader->gameObject(), "Text", {700.0f, 120.0f}, {0.0f, 10.0f}, 72));
  // A row without size of its own: the tiles are placed relative to this point, and BattleOver
  // moves its x to centre them.
  GameObject* rewards = W::rect(scene, won, "Rewards", {0.0f, 0.0f}, {0.0f, -20.0f});
  over->rewardsParent = rewards->handle();
  engine::Image* waiting = W::image(scene, won, "Waiting", battleart::WAITING, {140.0f, 140.0f}, {0.0f, -20.0f});
  waiting->gameObject().addComponent<UIRotateAnimation>();
  // Hidden until gameWon() is called with showLoading; the spinning component is already in place
  // by then.
  waiting->gameObject().setActive(false);
  over->wonRewardLoadingImage = waiting->gameObject().handle();
  engine::Text* extra = W::text(scene, won, "ExtraRewardText", {1000.0f, 100.0f}, {0.0f, -20.0f}, 40);
  // Also hidden at first, because a win with reward tiles does not use it and it lies at the same
  // height as the row.
  extra->gameObject().setActive(false);
  over->extraRewardText = textHandle(extra);

  GameObject* lost = W::stretched(scene, overObject, "Lost");
  over->lost = lost->handle();
  engine::Image* lostHeader = W::image(scene, lost, "Header", battleart::LOST_HEADER, {820.0f, 200.0f}, {0.0f, 300.0f});
  over->lostHeaderImage = lostHeader->gameObject().handle();
  over->lostText = textHandle(W::text(scene, &lostHeader->gameObject(), "Text", {700.0f, 120.0f}, {0.0f, 10.0f}, 72));
  over->lostInfoText =
      textHandle(W::text(scene, lost, "InfoText", {900.0f, 200.0f}, {0.0f, -20.0f}, 40, TextAnchor::MiddleCenter,
                         Color::rgba8(230, 230, 240), false));

  // Filled in by the button helper, which creates the label as part of the button.
  engine::Text* okText = nullptr;
  engine::Button* ok = W::button(scene, overObject, "OkButton", battleart::BUTTON, {340.0f, 110.0f}, {0.0f, -310.0f},
                                 {0.5f, 0.5f}, &okText, 44);
  over->okButton = ok->handle<engine::Button>();
  over->okButtonText = textHandle(okText);
  return overObject;
}

// Builds the arena first, then the menu, the overlay text and the result panel, so that each is
// drawn over the ones before it.
GameObject* buildBattleScreen(Scene& scene, GameObject* parent) {
  GameObject* root = W::stretched(scene, parent, "BattleScreen");
  auto* controller = root->addComponent<BattleController>();
  controller->backgroundParent = root->handle();

  DocksController* docksController = nullptr;
  // buildArena() sets the pointer whenever it is given an address, which is why it can be used
  // below without a check.
  BattleScreenTemplates::buildArena(scene, root, &docksController);
  controller->docksController = docksController->handle<DocksController>();

  GameObject* menu = W::stretched(scene, root, "Menu");
  controller->menu = menu->handle();
  buildSideInfo(scene, menu, true, *controller);
  buildSideInfo(scene, menu, false, *controller);
  GameObject* attack = W::rect(scene, menu, "Attack", {240.0f, 130.0f}, {0.0f, -80.0f}, kTop);
  W::image(scene, attack, "Panel", battleart::INFO_PANEL, {240.0f, 130.0f});
  controller->attackLabel = textHandle(W::text(scene, attack, "Label", {220.0f, 40.0f}, {0.0f, 30.0f}, 28));
  controller->attackValueText = textHandle(W::text(scene, attack, "Value", {220.0f, 64.0f}, {0.0f, -18.0f}, 52));
  buildCounter(scene, menu, true, *controller);
  buildCounter(scene, menu, false, *controller);
  // Anchored to the upper left corner, so the shared position constant is an offset from there.
  engine::Button* close = W::button(scene, menu, "CloseButton", battleart::BUTTON_CLOSE, {96.0f, 96.0f},
                                    BattleScreenTemplates::CLOSE_BUTTON_POSITION, {0.0f, 1.0f}, nullptr, 10);
  controller->closeButton = close->handle<engine::Button>();

  controller->startButton = W::node(scene, root, "StartButton")->handle();
  engine::Text* overlay = W::text(scene, root, "OverlayText", {1400.0f, 200.0f}, {0.0f, 40.0f}, 130,
                                  TextAnchor::MiddleCenter, Color::rgba8(255, 214, 90));
  controller->overlayText = textHandle(overlay);
  // Created last so that its background covers the arena, the menu and the overlay text.
  controller->over = buildBattleOver(scene, root, *controller)->handle();
  return root;
}

// Builds the overlay without its battle: the model, the handlers and hasBattleModel are left at
// their defaults for whoever instantiates it to fill in.
GameObject* buildBattleLoading(Scene& scene, GameObject* parent) {
  GameObject* root = W::stretched(scene, parent, "BattleLoading");
  auto* loading = root->addComponent<BattleLoading>();
  engine::Image* background = W::image(scene, root, "Background", "", {}, {}, Color::rgba8(10, 14, 36));
  background->rectTransform().stretchToParent();
  // Keeps taps away from the battle screen that is set up behind the overlay.
  background->setRaycastTarget(true);
  loading->background = background->handle<engine::Image>();
  loading->planet = W::image(scene, root, "Planet", battleart::PLANET, {560.0f, 560.0f}, {0.0f, -20.0f})
                        ->handle<engine::Image>();

  GameObject* header = W::rect(scene, root, "Header", {1100.0f, 180.0f}, {}, kTop);
  // Hung by its top edge at y 0, so the header touches the top of the screen.
  // BattleLoading::start() reads this place as the end of the slide and moves the header up by its
  // own height, which clears the screen only with this pivot.
  engine::RectTransform::of(*header).setPivot({0.5f, 1.0f});
  engine::RectTransform::of(*header).setAnchoredPosition({0.0f, 0.0f});
  W::image(scene, header, "Panel", battleart::LOADING_HEADER, {1100.0f, 180.0f});
  // The flag and the magnifier take the same place in the header; start() shows the one that fits
  // hasBattleModel.
  loading->flag = W::image(scene, header, "Flag", battleart::FLAG, {90.0f, 90.0f}, {-430.0f, 0.0f})->gameObject().handle();
  loading->magnifier =
      W::image(scene, header, "Magnifier", battleart::MAGNIFIER, {90.0f, 90.0f}, {-430.0f, 0.0f})->gameObject().handle();
  loading->headerText = textHandle(W::text(scene, header, "Text", {760.0f, 110.0f}, {40.0f, 0.0f}, 52));

  engine::Text* cancelText = nullptr;
  engine::Button* cancel = W::button(scene, root, "CancelButton", battleart::BUTTON, {360.0f, 110.0f}, {}, kBottom,
                                     &cancelText, 42);
  // Stands on its lower edge, 70 units above the bottom. The slide starts one button height below
  // the edge and relies on this pivot too.
  engine::RectTransform::of(cancel->gameObject()).setPivot({0.5f, 0.0f});
  engine::RectTransform::of(cancel->gameObject()).setAnchoredPosition({0.0f, 70.0f});
  loading->cancelButton = cancel->handle<engine::Button>();
  loading->cancelButtonText = textHandle(cancelText);
  return root;
}

// Builds the backdrop at the fixed reference size, the same width BattleMovementAnimation uses for
// its crossings.
GameObject* buildBattleBackground(Scene& scene, GameObject* parent) {
  GameObject* root = W::rect(scene, parent, "BattleBackground", {GlobalConstants::BASE_WIDTH, GlobalConstants::BASE_HEIGHT});
  auto* backdrop = root->addComponent<BattleBackground>();
  engine::Image* picture = W::image(scene, root, "Background", battleart::BACKDROP, {});
  picture->rectTransform().stretchToParent();
  // The battle covers the map: taps meant for the map below must not reach it.
  picture->setRaycastTarget(true);
  backdrop->background = picture->gameObject().handle();

  // Drifting decorations in 1080-high units from the left edge.
  struct Drift {
    const char* name;
    const char* sprite;
    Vec2 size;
    Vec2 position;
    // True drifts from right to left.
    bool left;
    // Seconds spent outside the screen before each crossing; 0 means no pause.
    float delay;
    // Seconds for one whole crossing, so a smaller value is a faster drift.
    float duration;
  };
  const std::array<Drift, 3> drifts{{
      {"AsteroidFar", battleart::ASTEROID, {70.0f, 60.0f}, {400.0f, 880.0f}, false, 0.0f, 70.0f},
      {"AsteroidNear", battleart::ASTEROID, {120.0f, 100.0f}, {1500.0f, 160.0f}, true, 0.0f, 45.0f},
      {"Satellite", battleart::SATELLITE, {110.0f, 70.0f}, {900.0f, 950.0f}, true, 4.0f, 80.0f},
  }};
  for (const Drift& d : drifts) {
    // Anchored to the lower left corner, because the movement counts x from the left edge. The x
    // in the table only decides how far along the first crossing begins; y stays the same
    // throughout.
    engine::Image* image = W::image(scene, root, d.name, d.sprite, d.size, d.position, Color::white(), {0.0f, 0.0f});
    auto* move = image->gameObject().addComponent<BattleMovementAnimation>();
    // These must be set before the component's start() runs, which derives both ends and the first
    // phase from the direction and applies the delay.
    move->moveToLeft = d.left;
    move->startDelayInSeconds = d.delay;
    move->durationInSeconds = d.duration;
  }
  // Added after the drifting pieces, so they pass behind the planet.
  engine::Image* planet = W::image(scene, root, "Planet", battleart::PLANET, {520.0f, 520.0f}, {0.0f, -40.0f});
  // An empty pivot on the planet. Turning it carries the moon round on a circle of radius 380;
  // with radii of 260 and 45 the two stay 75 units apart.
  GameObject* orbit = W::node(scene, &planet->gameObject(), "Orbit");
  auto* turn = orbit->addComponent<BattleOrbitAnimation>();
  // From 60 down to -300 is exactly one turn, so the jump back at the end is not visible. At 90 s
  // a turn the moon moves 4 degrees per second.
  turn->startZRotation = 60.0f;
  turn->endZRotation = -300.0f;
  turn->durationInSeconds = 90.0f;
  W::image(scene, orbit, "Moon", battleart::MOON, {90.0f, 90.0f}, {380.0f, 0.0f});
  return root;
}

GameObject* buildWonReward(Scene& scene, GameObject* parent) {
  // BattleOver::createReward() reads this width to space the tiles: 260 plus the margin of 70 puts
  // them 330 apart. A new width here changes the spacing without any edit there.
  engine::Image* tile = W::image(scene, parent, "BattleWonReward", battleart::TILE, {260.0f, 300.0f});
  GameObject* root = &tile->gameObject();
  auto* reward = root->addComponent<BattleWonReward>();
  reward->typeText = textHandle(W::text(scene, root, "TypeText", {240.0f, 50.0f}, {0.0f, 112.0f}, 28));
  // The card frame and the icon share one centre, with the icon 10 units smaller and drawn on top.
  engine::Image* card = W::image(scene, root, "Card", widgetart::CARD_FRAME, {150.0f, 150.0f}, {0.0f, 10.0f});
  reward->card = card->gameObject().handle();
  reward->icon = W::image(scene, root, "Icon", "", {140.0f, 140.0f}, {0.0f, 10.0f})->handle<engine::Image>();
  reward->amountText = textHandle(W::text(scene, root, "AmountText", {240.0f, 60.0f}, {0.0f, -108.0f}, 36,
                                          TextAnchor::MiddleCenter, Color::rgba8(255, 230, 120)));
  // All the reward pictures are looked up here and handed over together, since the tile learns its
  // reward type only after it has been built.
  reward->screwSprite = engine::SpriteRegistry::get(counterart::SCREW);
  reward->cashSprite = engine::SpriteRegistry::get(counterart::CASH);
  reward->elixirSprite = engine::SpriteRegistry::get(counterart::ELIXIR);
  reward->moneySprite = engine::SpriteRegistry::get(battleart::ICON_MONEY);
  reward->speedSprite = engine::SpriteRegistry::get(battleart::ICON_SPEED);
  return root;
}

}  // namespace

// Builds the layer that holds the docks and the bullets and returns it. The dock controller is
// handed back through docksOut, which may be null when the caller has no use for it.
GameObject* BattleScreenTemplates::buildArena(Scene& scene, GameObject* parent, DocksController** docksOut) {
  // The arena and everything that collides or is placed by the arena's
  // pixel positions lives in one pixel layer over the screen.
  GameObject* pixels = W::stretched(scene, parent, "CanvasSpaceship");
  pixels->setTag(GlobalConstants::TAG_CANVASSPACESHIP);
  // One unit in this layer is one screen pixel, whatever the scale of the surrounding screen. The
  // collider below is sized in pixels and would no longer match the screen under another scale
  // mode.
  pixels->addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
  GameObject* docks = W::node(scene, pixels, "Docks");
  docks->setTag(GlobalConstants::TAG_DOCKS);
  auto* docksController = docks->addComponent<DocksController>();
  GameObject* bullets = W::node(scene, pixels, "BattleBullets");
  auto* area = bullets->addComponent<engine::BoxCollider2D>();
  // A trigger reports overlaps without pushing anything back, so bullets can pass through its
  // border.
  area->setIsTrigger(true);
  // A tenth larger than the screen: 1920 by 1080 gives 2112 by 1188, which is 96 pixels beyond
  // each side and 54 above and below. The size is taken once, when the arena is built.
  area->setSize({1.1f * static_cast<float>(engine::Screen::width()), 1.1f * static_cast<float>(engine::Screen::height())});
  // Lets the dock controller reach the bullet node, which is a sibling of its own node.
  docksController->bullets = bullets->handle();
  if (docksOut) *docksOut = docksController;
  return pixels;
}

// Has to run before the first instantiate() of these ids, as the ids are tied to their builders
// only here.
void BattleScreenTemplates::registerAll() {
  engine::Templates::registerTemplate(BATTLE_LOADING, buildBattleLoading);
  engine::Templates::registerTemplate(BATTLE_SCREEN, buildBattleScreen);
  engine::Templates::registerTemplate(BATTLE_BACKGROUND, buildBattleBackground);
  engine::Templates::registerTemplate(BATTLE_WON_REWARD, buildWonReward);
}

}  // namespace game
