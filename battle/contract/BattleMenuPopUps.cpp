/*
 * Builds the object trees of the contract pop-up, its rewards screen and tile, the championship
 * pop-up and its reward row, and hands the finished parts to the components that drive them. The
 * registration function at the end ties each builder to a template name, and a builder returns the
 * root of the tree it made. The small helpers create one centred element each, and the builders
 * store handles to the parts that change later. Texts stay empty here, because the components fill
 * them in when they start. The contract button is different: it already exists in the menu and is
 * extended through a main-scene hook.
 */
#include "battle/contract/BattleMenuPopUps.h"

#include <string>

#include "art/BattleMenuArt.h"
#include "art/CounterArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"
#include "battle/championship/PopUpBattleChampionshipFinished.h"
#include "battle/contract/BattleContractRewards.h"
#include "battle/contract/MenuContractBattleButton.h"
#include "battle/contract/PopUpBattleMapContract.h"
#include "data/GlobalConstants.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/MenuController.h"
#include "shell/ShellHooks.h"
#include "shell/widgets/ClockTimer.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

const Color kInk = Color::rgba8(43, 58, 66);
const Color kMuted = Color::rgba8(110, 120, 128);

// A rectangle centred on its parent's centre, offset by `position`.
engine::RectTransform& place(GameObject& object, Vec2 position, Vec2 size) {
  // With both anchors on one point, sizeDelta is the element's real size rather than a difference
  // from its parent's. Callers that need another anchor or pivot change it after this call.
  auto& rect = engine::RectTransform::of(object);
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setPivot({0.5f, 0.5f});
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return rect;
}

// Creates a centred label as a child of `parent`. It takes no raycasts, so a label lying on a
// button does not catch the clicks meant for the button.
engine::Text* text(GameObject& parent, const char* name, int fontSize, Color colour, Vec2 position, Vec2 size,
                   engine::FontFace face = engine::FontFace::Regular) {
  GameObject* object = parent.scene().createObject(name, &parent);
  auto* t = object->addComponent<engine::Text>();
  t->setFontSize(fontSize);
  t->setColor(colour);
  t->setFace(face);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setRaycastTarget(false);
  place(*object, position, size);
  return t;
}

// Creates a picture that takes no raycasts; textButton turns them on again for its background.
// `sliced` is for frames and bars that are stretched to a size of their own, so that their borders
// keep their shape.
engine::Image* image(GameObject& parent, const char* name, const char* sprite, Vec2 position, Vec2 size,
                     bool sliced = false) {
  GameObject* object = parent.scene().createObject(name, &parent);
  auto* i = object->addComponent<engine::Image>();
  i->setSprite(engine::SpriteRegistry::get(sprite));
  if (sliced) i->setType(engine::Image::Type::Sliced);
  i->setRaycastTarget(false);
  place(*object, position, size);
  return i;
}

// Both parts of a new button: the builder subscribes to `button` and passes `label` to the
// component that sets its text.
struct TextButton {
  engine::Button* button;
  engine::Text* label;
};

// The background image, the Button and the parent of the label are one object, so hiding or
// tinting the button's object reaches its picture directly. The label has the button's full size
// and is centred on it.
TextButton textButton(GameObject& parent, const char* name, Vec2 position, Vec2 size, Color colour,
                      const char* sprite = popupart::BUTTON) {
  engine::Image* background = image(parent, name, sprite, position, size, true);
  background->setColor(colour);
  // image() has turned raycasts off; without this the button would get no clicks.
  background->setRaycastTarget(true);
  auto* button = background->gameObject().addComponent<engine::Button>();
  engine::Text* label = text(background->gameObject(), "Text", 36, Color::white(), {0, 0}, size, engine::FontFace::Bold);
  return {button, label};
}

// The root fills its parent, so the centred positions used by the builders are measured from the
// middle of the parent's area.
GameObject* stretchedRoot(Scene& scene, GameObject* parent, const char* name) {
  GameObject* root = scene.createObject(name, parent);
  engine::RectTransform::of(*root).stretchToParent();
  return root;
}

// The contract pop-up's content, inside the host's frame below its head
// (730 x 679 reference units).
GameObject* buildContract(Scene& scene, GameObject* parent) {
  constexpr Vec2 kBoxSize{124, 176};
  // Boxes 124 wide at a spacing of 148 leave gaps of 24.
  constexpr float kBoxSpacing = 148.0f;
  GameObject* root = stretchedRoot(scene, parent, "PopUpBattleMapContract");
  auto* popUp = root->addComponent<PopUpBattleMapContract>();

  engine::Image* frame = image(*root, "RewardBox", battlemenuart::CONTRACT_FRAME, {0, 205}, {600, 216}, true);
  popUp->rewardBox = frame->gameObject().handle();
  // The boxes' places are given above the frame's centre; this group
  // centres them in the frame.
  GameObject* boxes = scene.createObject("Boxes", &frame->gameObject());
  // The group has no size and serves as an origin. Its -21 and the boxes' own 23 put the box
  // centres 2 above the frame's centre.
  place(*boxes, {0, -21}, {0, 0});
  for (int i = 0; i < PopUpBattleMapContract::BOXES; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string name = "Box" + std::to_string(i);
    // Three battles keep these places; four and five move the boxes.
    const Vec2 position{(static_cast<float>(i) - 1.0f) * kBoxSpacing, 23.0f};
    // The index runs in slot order, and the pop-up uses the same index for the box, its two faces
    // and the contract's slot. Boxes 0 to 2 land at -148, 0 and 148; boxes 3 and 4 start at 296
    // and 444, outside the frame, until the pop-up moves them.
    engine::Image* box = image(*boxes, name.c_str(), battlemenuart::CONTRACT_BOX, position, kBoxSize, true);
    popUp->rewardBoxes[k] = box->gameObject().handle();

    // A box has two faces of equal size, one for a filled slot and one for an open slot. The
    // pop-up switches between them and scales them separately, so everything belonging to a face
    // must be its child.
    GameObject* active = scene.createObject("ActiveReward", &box->gameObject());
    place(*active, {0, 0}, kBoxSize);
    popUp->activeRewards[k] = active->handle();
    popUp->rewardTitles[k] =
        text(*active, "Title", 19, kInk, {0, 52}, {kBoxSize.x - 10, 60}, engine::FontFace::Bold)->handle<engine::Text>();
    // The cash picture and the square size are placeholders: the pop-up sets the sprite of a
    // filled slot and derives the width from the height of 56.
    engine::Image* icon = image(*active, "Icon", counterart::CASH, {0, -8}, {56, 56});
    icon->setPreserveAspect(true);
    popUp->activeRewardIcons[k] = icon->handle<engine::Image>();
    popUp->activeRewardAmountTexts[k] =
        text(*active, "Amount", 18, kInk, {0, -60}, {kBoxSize.x - 4, 40}, engine::FontFace::Bold)->handle<engine::Text>();

    GameObject* open = scene.createObject("OpenReward", &box->gameObject());
    place(*open, {0, 0}, kBoxSize);
    popUp->openRewards[k] = open->handle();
    image(*open, "Lock", battlemenuart::CONTRACT_OPEN, {0, 14}, {64, 64});
    popUp->openTexts[k] = text(*open, "Text", 20, kMuted, {0, -52}, {kBoxSize.x - 8, 50})->handle<engine::Text>();
  }
  // Looked up once here, so that the pop-up can choose a picture by reward type without knowing
  // the sprite names.
  popUp->screwIcon = engine::SpriteRegistry::get(counterart::SCREW);
  popUp->cashIcon = engine::SpriteRegistry::get(counterart::CASH);
  popUp->elixirIcon = engine::SpriteRegistry::get(counterart::ELIXIR);

  popUp->durationTitleText =
      text(*root, "DurationTitle", 28, kInk, {0, 48}, {640, 40}, engine::FontFace::Bold)->handle<engine::Text>();
  GameObject* clockParent = scene.createObject("Duration", root);
  place(*clockParent, {0, 4}, {220, 44});
  ClockTimer* clock = ClockTimer::create(clockParent, 44.0f);
  clock->timeText->setColor(kInk);
  popUp->durationClockTimer = clock->handle<ClockTimer>();

  popUp->infoText = text(*root, "InfoText", 26, kInk, {0, -70}, {640, 90})->handle<engine::Text>();

  image(*root, "BattleBar", widgetart::BAR_BACKGROUND, {0, -150}, {520, 46}, true);
  GameObject* fill = scene.createObject("BattleBarStatus", root);
  auto& fillRect = engine::RectTransform::of(*fill);
  fillRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is on the left edge, so a narrower fill keeps its start and shrinks from the right.
  fillRect.setPivot({0.0f, 0.5f});
  // Half the fill's width to the left of centre, which puts the full fill exactly in the middle of
  // the bar behind it.
  fillRect.setAnchoredPosition({-battlemenuart::CONTRACT_BAR_FILL_WIDTH / 2.0f, -150});
  fillRect.setSizeDelta({battlemenuart::CONTRACT_BAR_FILL_WIDTH, battlemenuart::CONTRACT_BAR_FILL_HEIGHT});
  auto* fillImage = fill->addComponent<engine::RawImage>();
  // A RawImage takes the picture itself, not the sprite. If the sprite is not found, the image is
  // left without a picture.
  if (auto sprite = engine::SpriteRegistry::get(battlemenuart::CONTRACT_BAR_FILL)) fillImage->setPicture(sprite->picture);
  fillImage->setRaycastTarget(false);
  // The part sits on the same object as the RawImage; the pop-up sets the visible fraction through
  // it and also reaches the image through it for dimming.
  popUp->battleBarStatus = fill->addComponent<SpritePart>()->handle<SpritePart>();
  popUp->battleBarStatusText =
      text(*root, "BattleBarText", 26, Color::white(), {0, -150}, {520, 46}, engine::FontFace::Bold)->handle<engine::Text>();

  // Its picture carries the colour: the pop-up dims it by its alpha alone.
  TextButton fight =
      textButton(*root, "FightButton", {0, -262}, {320, 92}, Color::white(), battlemenuart::CONTRACT_FIGHT_BUTTON);
  popUp->fightButton = fight.button->gameObject().handle();
  popUp->fightButtonText = fight.label->handle<engine::Text>();
  // The handler holds a plain pointer to the pop-up, so the subscription is made through the
  // pop-up itself.
  popUp->subscribe(fight.button->onClick(), [popUp] { popUp->onFightButtonClicked(); });
  return root;
}

// An empty card frame. The rewards screen reads its width of 200 to space the row and overwrites
// the position set here.
GameObject* buildContractRewardTile(Scene& scene, GameObject* parent) {
  GameObject* tile = scene.createObject("RewardTile", parent);
  auto* frame = tile->addComponent<engine::Image>();
  frame->setSprite(engine::SpriteRegistry::get(widgetart::CARD_FRAME));
  frame->setType(engine::Image::Type::Sliced);
  frame->setRaycastTarget(false);
  place(*tile, {0, 0}, {200, 260});
  return tile;
}

// The full-screen rewards screen, under the main canvas's full-screen layer.
GameObject* buildContractRewards(Scene& scene, GameObject* parent) {
  GameObject* root = stretchedRoot(scene, parent, "BattleContractRewards");
  // A nearly opaque dark layer on the root itself, covering the whole parent behind the title,
  // tiles and button.
  auto* dim = root->addComponent<engine::Image>();
  dim->setColor(Color::rgba8(10, 16, 30, 235));
  auto* screen = root->addComponent<BattleContractRewards>();
  screen->titleText = text(*root, "Title", 56, Color::white(), {0, 330}, {1400, 90}, engine::FontFace::Bold)
                          ->handle<engine::Text>();
  GameObject* rewards = scene.createObject("Rewards", root);
  // A group without size: the first tile's centre lies on this point, and the screen moves the
  // group left to centre the row.
  place(*rewards, {0, 20}, {0, 0});
  screen->rewardsParent = rewards->handle();
  TextButton ok = textButton(*root, "OkButton", {0, -330}, {300, 96}, Color::rgba8(58, 110, 137));
  screen->okButtonText = ok.label->handle<engine::Text>();
  screen->subscribe(ok.button->onClick(), [screen] { screen->onOkButtonClicked(); });
  return root;
}

// The championship pop-up's content, inside a frame of 830 x 780.
GameObject* buildChampionship(Scene& scene, GameObject* parent) {
  GameObject* root = stretchedRoot(scene, parent, "PopUpBattleChampionshipFinished");
  auto* popUp = root->addComponent<PopUpBattleChampionshipFinished>();
  popUp->leagueText = text(*root, "LeagueText", 34, kInk, {-200, 230}, {360, 110}, engine::FontFace::Bold)
                          ->handle<engine::Text>();
  popUp->rankText =
      text(*root, "RankText", 34, kInk, {200, 230}, {360, 110}, engine::FontFace::Bold)->handle<engine::Text>();
  // The rows are placed from the group's top-left corner.
  GameObject* rewards = scene.createObject("Rewards", root);
  auto& rewardsRect = engine::RectTransform::of(*rewards);
  rewardsRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the top-left corner as pivot, the group covers x from -390 to 70 and y from 120 down to
  // -80. That leaves 40 free before the unlock picture, which starts at 110.
  rewardsRect.setPivot({0.0f, 1.0f});
  rewardsRect.setAnchoredPosition({-390, 120});
  rewardsRect.setSizeDelta({460, 200});
  popUp->rewards = rewards->handle();
  engine::Image* unlock = image(*root, "UnlockImage", widgetart::CARD_FRAME, {220, 20}, {220, 220});
  popUp->unlockImage = unlock->handle<engine::Image>();
  TextButton ok = textButton(*root, "OkButton", {0, -250}, {300, 92}, Color::rgba8(121, 101, 83));
  popUp->okButtonText = ok.label->handle<engine::Text>();
  popUp->subscribe(ok.button->onClick(), [popUp] { popUp->onOkButtonClicked(); });
  // The reward rows carry an icon without a sprite, so the pop-up is given both currency pictures
  // to choose from.
  popUp->rewardCoinSprite = engine::SpriteRegistry::get(widgetart::COIN);
  popUp->rewardDiamondSprite = engine::SpriteRegistry::get(widgetart::DIAMOND);
  return root;
}

// A reward row: child 0 the icon, child 1 the amount, placed from the
// row's top-left corner.
GameObject* buildChampionshipRewardRow(Scene& scene, GameObject* parent) {
  GameObject* row = scene.createObject("RewardRow", parent);
  auto& rect = engine::RectTransform::of(*row);
  // Anchor and pivot are both the top-left corner, so a row's position is its offset from the
  // group's corner, with y negative going down.
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setPivot({0.0f, 1.0f});
  rect.setSizeDelta({200, 90});
  GameObject* iconObject = scene.createObject("Icon", row);
  auto* icon = iconObject->addComponent<engine::Image>();
  icon->setRaycastTarget(false);
  auto& iconRect = icon->rectTransform();
  // Fixed to the middle of the row's left edge: 70 high in a row of 90 leaves 10 above and below.
  iconRect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  iconRect.setPivot({0.0f, 0.5f});
  iconRect.setAnchoredPosition({0, 0});
  iconRect.setSizeDelta({70, 70});
  // The position and size given here do not last: the label is stretched over the row just below.
  engine::Text* amount = text(*row, "Amount", 40, kInk, {0, 0}, {0, 0}, engine::FontFace::Bold);
  auto& amountRect = amount->rectTransform();
  amountRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The offsets count from the stretched anchors, so they are set after them. Starting at 84
  // leaves 14 after the 70-wide icon, and 116 of the row's 200 for the amount.
  amountRect.setOffsetMin({84, 0});
  amountRect.setOffsetMax({0, 0});
  amount->setAlignment(engine::TextAnchor::MiddleLeft);
  return row;
}

// The menu's contract button gets its indicator and shows itself.
void addContractButton(MainSceneLayout& layout) {
  // A scene without a menu layer, a menu controller or a contract button is left as it is.
  if (!layout.menuLayer) return;
  auto* menu = layout.menuLayer->getComponentInChildren<MenuController>(true);
  GameObject* button = menu ? menu->contractBattleButton.get() : nullptr;
  if (!button) return;
  engine::Image* indicator =
      image(*button, "FetchableIndicator", battlemenuart::CONTRACT_INDICATOR, {0, 0}, {44, 44});
  auto& rect = indicator->rectTransform();
  // The anchor moves to the button's top-right corner while the pivot stays in the indicator's
  // centre. At 44 wide and an offset of -10, the indicator sticks out 12 beyond the corner on both
  // sides.
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.setAnchoredPosition({-10, -10});
  // Hidden until MenuContractBattleButton has compared the contract's end time with the clock.
  indicator->gameObject().setActive(false);
  auto* contract = button->addComponent<MenuContractBattleButton>();
  contract->fetchableIndicator = indicator->gameObject().handle();
  // Shown last, when the component and its indicator handle are in place.
  button->setActive(true);
}

}  // namespace

// Must run before anything instantiates these templates, because they are found by name. The
// pop-up names are the common prefab path followed by the pop-up type; the row, tile and screen
// use constants of the classes concerned, so both sides share one spelling.
void registerBattleMenuPopUps() {
  const std::string popUps = GlobalConstants::RESOURCES_PATH_PREFABS_POPUP;
  engine::Templates::registerTemplate(popUps + GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT, buildContract);
  engine::Templates::registerTemplate(popUps + GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED,
                                      buildChampionship);
  engine::Templates::registerTemplate(PopUpBattleChampionshipFinished::REWARD_ROW_TEMPLATE,
                                      buildChampionshipRewardRow);
  engine::Templates::registerTemplate(BattleContractRewards::TEMPLATE, buildContractRewards);
  engine::Templates::registerTemplate(BattleContractRewards::REWARD_TILE_TEMPLATE, buildContractRewardTile);
  ShellHooks::addMainScenePart("ContractBattleButton", addContractButton);
  // The menu's openContractRewards hook stays empty: the rewards screen marks
  // the rewards fetched but credits nothing, and no contract reaches the game.
}

}  // namespace game
