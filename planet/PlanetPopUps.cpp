/*
 * Builds the object trees of the planet's pop-ups and map pieces in code and registers each
 * builder as a template under a path. A builder creates the objects, adds the behaviour that runs
 * them, stores handles to the parts in its fields and routes clicks to its methods; what the parts
 * show later is up to that behaviour. registerPlanetPopUps() has to run before one of these paths
 * is instantiated. The idle-cash offer takes a separate way in, through a shell hook.
 */
#include "planet/PlanetPopUps.h"

#include "art/CounterArt.h"
#include "art/MenuArt.h"
#include "art/PlanetPopUpArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"
#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "planet/PRLRow.h"
#include "planet/PUBattleRewardIcon.h"
#include "planet/PlanetScreenLayout.h"
#include "planet/PlanetSpeechBubble.h"
#include "planet/PlanetTutorialBattleGoal.h"
#include "planet/PlanetTutorialMineGoal.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/PopUpIdleCash.h"
#include "planet/PopUpPlanetResearchLaboratory.h"
#include "planet/PopUpPlanetUnit.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/PlanetUpgradeArrow.h"
#include "shell/ShellHooks.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

using L = PlanetScreenLayout;
using engine::Color;
using engine::FontFace;
using engine::GameObject;
using engine::TextAnchor;

const Color kInk = planetpopupart::INK;
const Color kWhite = Color::white();
const Color kGold = planetpopupart::HIGHLIGHT;
const Color kGreenText = Color::rgba8(46, 130, 60);
const Color kTeal = Color::rgba8(58, 110, 137);
const Color kGreenButton = Color::rgba8(76, 166, 82);
const Color kBoxTint = Color::rgba8(238, 240, 241);

// The content area of a pop-up below its head.
constexpr float kHead = 110.0f;

// Puts the shadow on the text's own object, 2 units to the right and 2 down, at an alpha of 140
// out of 255, so that light lettering stands out from its background.
engine::Shadow* addShadow(engine::Text& text) {
  auto* shadow = text.gameObject().addComponent<engine::Shadow>();
  shadow->setColor(Color::rgba8(0, 0, 0, 140));
  shadow->setDistance({2.0f, -2.0f});
  return shadow;
}

template <typename T>
engine::Handle<T> handleOf(T* component) {
  // A null component gives an empty handle instead of a crash. The word template is needed because
  // T is still unknown here; without it the compiler would read the < as a comparison.
  return component ? component->template handle<T>() : engine::Handle<T>{};
}

// A box with a label, a big value and its increase below.
struct AttributeBox {
  engine::Text* label;
  engine::Text* value;
  engine::Text* increase;
};

// Stacks three lines in a box 150 high: label from 8 to 46, value from 46 to 102, increase from
// 104 to 142. The 14 units kept free on both sides leave 292 of the 320 for text. The result holds
// plain pointers, which the caller turns into handles straight away.
AttributeBox attributeBox(GameObject& parent, const char* name, float x, float y) {
  constexpr float w = 320.0f;
  constexpr float h = 150.0f;
  engine::Image* box = L::image(parent, name, planetpopupart::BOX, x, y, w, h, true);
  box->setColor(kBoxTint);
  GameObject& b = box->gameObject();
  AttributeBox out{};
  out.label = L::text(b, "Label", 14, 8, w - 28, 38, 26, kInk, TextAnchor::MiddleCenter);
  out.value = L::text(b, "Value", 14, 46, w - 28, 56, 42, kInk, TextAnchor::MiddleCenter, FontFace::Bold);
  out.increase = L::text(b, "Increase", 14, 104, w - 28, 38, 28, kGreenText, TextAnchor::MiddleCenter, FontFace::Bold);
  return out;
}

// A bar background with its fill parts; returns the background object.
GameObject* barWithFill(GameObject& parent, const char* name, float x, float y, float w, float h) {
  // Creates the background alone. Callers add their L::fill parts as children of the returned
  // object, so these move with it and disappear when it is switched off.
  return &L::image(parent, name, planetpopupart::BAR, x, y, w, h, true)->gameObject();
}

// --- the unit pop-up ---

void buildUpgradeSide(GameObject& root, PopUpPlanetUnit& popUp) {
  popUp.typeIcon = handleOf(L::image(root, "TypeIcon", planetpopupart::UNIT_ICON_MINE, 30, 22, 110, 110));

  popUp.barInfoText =
      handleOf(L::text(root, "BarInfoText", 160, 18, 420, 40, 26, kInk, TextAnchor::MiddleLeft, FontFace::Bold));
  GameObject* bar = barWithFill(root, "Bar", 160, 64, 420, 44);
  // The preview is created before the solid fill and so comes earlier among the bar's children.
  // Swapping the two lines would put the preview on top of the progress already reached.
  popUp.barPreviewStatus = handleOf(L::fill(*bar, "BarPreviewStatus", planetpopupart::BAR_PREVIEW, 5));
  popUp.barStatus = handleOf(L::fill(*bar, "BarStatus", planetpopupart::BAR_FILL, 5));
  GameObject* reward = L::node(root, "BarReward", 590, 58, 120, 56);
  // Picture and count share one parent node, so a single handle is enough to show or hide the
  // whole reward, while the two inner handles serve to change its content.
  popUp.barReward = reward->handle();
  popUp.barRewardImage = L::image(*reward, "BarRewardImage", counterart::SCREW, 0, 6, 44, 44)->gameObject().handle();
  popUp.barRewardCountText =
      handleOf(L::text(*reward, "BarRewardCountText", 46, 0, 74, 56, 26, kInk, TextAnchor::MiddleLeft, FontFace::Bold));

  // The two boxes fill the 730 units of width evenly: 30 margin, 320 box, 30 gap, 320 box, 30
  // margin. Widening the box in attributeBox() means moving the second x as well.
  const AttributeBox first = attributeBox(root, "LeftFirstBox", 30, 150);
  popUp.leftFirstBoxLabelText = handleOf(first.label);
  popUp.leftFirstBoxValueText = handleOf(first.value);
  popUp.leftFirstBoxIncreaseText = handleOf(first.increase);
  const AttributeBox second = attributeBox(root, "LeftSecondBox", 380, 150);
  popUp.leftSecondBoxLabelText = handleOf(second.label);
  popUp.leftSecondBoxValueText = handleOf(second.value);
  popUp.leftSecondBoxIncreaseText = handleOf(second.increase);

  // The selector: four labels over a track, the marker behind the chosen one.
  engine::Button* sliderButton = L::button(root, "Slider", planetpopupart::SELECTOR, kWhite, 145, 310, 440, 60);
  // The track is one single button, and a tap on any of its labels counts as a tap on the whole.
  // Without a transition it doesn't change its look when pressed, which leaves the marker as the
  // sign of the choice.
  sliderButton->setTransition(engine::Button::Transition::None);
  GameObject& slider = sliderButton->gameObject();
  popUp.slider = slider.handle();
  // Created before the labels so that it lies behind them. It gets the same left-middle anchor and
  // pivot as the labels below, so an x taken from a label also fits the marker.
  engine::Image* marker = L::image(slider, "SliderStatus", planetpopupart::SELECTOR_MARKER, 0, 0, 110, 52, true);
  auto& markerRect = marker->rectTransform();
  markerRect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  markerRect.setPivot({0.0f, 0.5f});
  popUp.sliderStatus = marker->gameObject().handle();
  // The two arrays run in parallel: entry i of the names belongs to entry i of the handle fields,
  // so a new step has to be added to both, and to the loop's limit.
  engine::Handle<engine::Text>* labels[] = {&popUp.x1Text, &popUp.x10Text, &popUp.x100Text, &popUp.maxText};
  const char* names[] = {"X1Text", "X10Text", "X100Text", "MaxText"};
  for (int i = 0; i < 4; ++i) {
    engine::Text* label = L::text(slider, names[i], 0, 0, 100, 52, 28, kInk, TextAnchor::MiddleCenter, FontFace::Bold);
    auto& rect = label->rectTransform();
    rect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.setPivot({0.0f, 0.5f});
    // Puts the labels at x 10, 115, 220 and 325. The last one ends at 425, inside the 440 of the
    // track.
    rect.setAnchoredPosition({10.0f + 105.0f * static_cast<float>(i), 0.0f});
    addShadow(*label);
    *labels[i] = handleOf(label);
  }
  // The handler holds a plain pointer to the pop-up, so it mustn't outlive it. That is why the
  // subscription is made through the pop-up itself and not kept elsewhere; the other click
  // handlers here follow the same pattern.
  popUp.subscribe(sliderButton->onClick(), [p = &popUp] { p->onSliderClicked(); });

  engine::Button* upgrade = L::button(root, "UpgradeButton", popupart::BUTTON, kGreenButton, 165, 380, 400, 96);
  popUp.upgradeButton = handleOf(upgrade);
  // L::button() hands back the Button, so the Image on the same object is looked up separately to
  // give the pop-up direct access to it.
  popUp.upgradeButtonImage = handleOf(upgrade->gameObject().getComponent<engine::Image>());
  GameObject& u = upgrade->gameObject();
  popUp.upgradeButtonLabelText =
      handleOf(L::text(u, "Label", 14, 6, 372, 38, 30, kWhite, TextAnchor::MiddleCenter, FontFace::Bold));
  addShadow(*popUp.upgradeButtonLabelText.get());
  L::image(u, "Coin", widgetart::COIN, 96, 50, 34, 34);
  popUp.upgradeButtonAmountText =
      handleOf(L::text(u, "Amount", 136, 46, 230, 42, 32, kWhite, TextAnchor::MiddleLeft, FontFace::Bold));
  addShadow(*popUp.upgradeButtonAmountText.get());
  popUp.subscribe(upgrade->onClick(), [p = &popUp] { p->onUpgradeButtonClicked(); });

  // Centred on x 365, the middle of the 730 units, like the selector and the button whose area it
  // overlaps. It starts hidden, since it would cover both.
  engine::Image* complete = L::image(root, "UpgradeCompleteIndicator", planetpopupart::CHECK, 315, 330, 100, 100);
  popUp.upgradeCompleteIndicator = complete->gameObject().handle();
  complete->gameObject().setActive(false);

  // Bottom-left anchored, so the pointer's positions count from that corner.
  GameObject* fingerObject = root.scene().createObject("UpgradeButtonIntroductionFinger", &root);
  auto& fingerRect = engine::RectTransform::of(*fingerObject);
  fingerRect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  // The pivot is the middle of the picture's top edge, so the position tells where that edge sits.
  // In an area 780 high, 330 from the bottom is 450 from the top, which is within the upgrade
  // button (380 to 476), and x 540 is near its right end at 565.
  fingerRect.setPivot({0.5f, 1.0f});
  fingerRect.setSizeDelta({90.0f, 110.0f});
  fingerRect.setAnchoredPosition({540.0f, 330.0f});
  auto* fingerImage = fingerObject->addComponent<engine::Image>();
  fingerImage->setSprite(engine::SpriteRegistry::get(menuart::FINGER));
  fingerImage->setPreserveAspect(true);
  // The finger lies over the upgrade button, so it mustn't catch touches; otherwise it would block
  // the very tap it asks for.
  fingerImage->setRaycastTarget(false);
  auto* finger = fingerObject->addComponent<BattleMenuIntroductionFinger>();
  finger->autostartAnimation = false;
  fingerObject->setActive(false);
  popUp.upgradeButtonIntroductionFinger = handleOf(finger);
}

void buildBattleSide(GameObject& root, PopUpPlanetUnit& popUp) {
  // Label and strength, the progress bar, the next reward; the fight button
  // sits in the dark band at the bottom (its top 148 units below).
  constexpr float top = 482.0f;
  // Runs from the top of this part to the bottom of the 780-high content area, which leaves 298.
  // Positions below count from this node and not from the pop-up.
  constexpr float height = 780.0f - top;
  GameObject* fight = L::node(root, "Fight", 0, top, 730, height);
  popUp.fight = fight->handle();
  popUp.rightBattleLabelText = handleOf(
      L::text(*fight, "RightBattleLabelText", 30, 0, 420, 36, 28, kInk, TextAnchor::MiddleLeft, FontFace::Bold));
  L::image(*fight, "StrengthIcon", counterart::STRENGTH, 540, 0, 36, 36);
  popUp.rightStrengthText =
      handleOf(L::text(*fight, "RightStrengthText", 580, 0, 120, 36, 28, kInk, TextAnchor::MiddleLeft, FontFace::Bold));

  // Bar and status text hang together: the text is a child of the bar and covers it fully, so
  // hiding the bar through its handle takes the text along.
  GameObject* bar = barWithFill(*fight, "RightBar", 30, 44, 240, 34);
  popUp.rightBar = bar->handle();
  popUp.rightBarStatus = handleOf(L::fill(*bar, "RightBarStatus", planetpopupart::BAR_FILL, 4));
  popUp.rightBarStatusText = handleOf(
      L::text(*bar, "RightBarStatusText", 0, 0, 240, 34, 22, kWhite, TextAnchor::MiddleCenter, FontFace::Bold));

  // Without the bar (no battle won yet) the reward row moves up into its place.
  engine::Image* icon = L::image(*fight, "RightIcon", widgetart::COIN, 30, 73, 46, 46);
  // The reward is either money or speed, so the icon component gets both pictures and a height for
  // each. The coin given to the image above is merely the first picture.
  auto* rewardIcon = icon->gameObject().addComponent<PUBattleRewardIcon>();
  rewardIcon->moneySprite = engine::SpriteRegistry::get(widgetart::COIN);
  rewardIcon->speedSprite = engine::SpriteRegistry::get(planetpopupart::SPEED);
  rewardIcon->moneyHeight = 42.0f;
  rewardIcon->speedHeight = 46.0f;
  popUp.rightIcon = handleOf(rewardIcon);
  popUp.rightIncreaseText = handleOf(
      L::text(*fight, "RightIncreaseText", 86, 88, 614, 40, 28, kGreenText, TextAnchor::MiddleLeft, FontFace::Bold));
  // Shares the bar's line: the bar ends at 270 and this text starts at 290, with the same top and
  // height.
  popUp.rightBattleCompleteText = handleOf(L::text(*fight, "RightBattleCompleteText", 290, 44, 410, 34, 28, kGreenText,
                                                   TextAnchor::MiddleLeft, FontFace::Bold));

  // Centred in the dark band: the band starts at 148 and is 150 high, so a button of 92 leaves 29
  // above and below, and 148 + 29 gives 177. The check mark further down follows the same sum with
  // 90, which gives 178.
  engine::Button* button =
      L::button(*fight, "FightButton", popupart::BUTTON, Color::rgba8(214, 84, 60), 195, 177, 340, 92);
  popUp.fightButton = handleOf(button);
  L::image(button->gameObject(), "Swords", menuart::SWORDS, 30, 18, 56, 56);
  popUp.fightButtonLabelText = handleOf(
      L::text(button->gameObject(), "Label", 90, 8, 230, 76, 34, kWhite, TextAnchor::MiddleCenter, FontFace::Bold));
  addShadow(*popUp.fightButtonLabelText.get());
  popUp.subscribe(button->onClick(), [p = &popUp] { p->onFightButtonClicked(); });
  engine::Image* complete = L::image(*fight, "FightCompleteIndicator", planetpopupart::CHECK, 320, 178, 90, 90);
  popUp.fightCompleteIndicator = complete->gameObject().handle();

  // Has exactly the position and size of the fight part, as the two take turns in the same place.
  // With both switched on, their texts would overlap.
  GameObject* placeholder = L::node(root, "FightPlaceholder", 0, top, 730, height);
  popUp.fightPlaceholder = placeholder->handle();
  engine::Text* text =
      L::text(*placeholder, "FightPlaceholderText", 40, 160, 650, 120, 28, kInk, TextAnchor::MiddleCenter);
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  popUp.fightPlaceholderText = handleOf(text);
}

GameObject* buildUnitPopUp(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.createObject("PopUpPlanetUnit", parent);
  engine::RectTransform::of(*root).stretchToParent();
  // The behaviour is added before its parts because both build functions write into its fields.
  // Its awake() therefore can't rely on any of the handles.
  auto* popUp = root->addComponent<PopUpPlanetUnit>();
  buildUpgradeSide(*root, *popUp);
  buildBattleSide(*root, *popUp);
  return root;
}

// --- the idle-cash pop-up ---

GameObject* buildIdleCashPopUp(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.createObject("PopUpIdleCash", parent);
  engine::RectTransform::of(*root).stretchToParent();
  auto* popUp = root->addComponent<PopUpIdleCash>();
  // The chest, 220 wide at x 255, is centred on 365 like the money line and the collect button. A
  // change to one width needs a new x to keep that axis.
  L::image(*root, "Chest", planetpopupart::CHEST, 255, 24, 220, 172);
  engine::Text* money =
      L::text(*root, "MoneyValueText", 30, 206, 670, 84, 66, kGold, TextAnchor::MiddleCenter, FontFace::Bold);
  addShadow(*money);
  popUp->moneyValueText = handleOf(money);
  L::image(*root, "Clock", planetpopupart::CLOCK, 30, 300, 44, 44)->gameObject().setActive(false);
  popUp->idleDurationText = handleOf(
      L::text(*root, "IdleDurationText", 30, 296, 670, 50, 32, kInk, TextAnchor::MiddleCenter, FontFace::Bold));
  engine::Text* description = L::text(*root, "DescriptionText", 50, 360, 630, 150, 30, kInk, TextAnchor::MiddleCenter);
  // The description is a longer sentence, so it breaks at its 630 units of width instead of
  // running out of the pop-up.
  description->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  popUp->descriptionText = handleOf(description);
  engine::Button* collect = L::button(*root, "CollectButton", popupart::BUTTON, kGreenButton, 215, 578, 300, 96);
  engine::Text* label =
      L::text(collect->gameObject(), "Label", 10, 6, 280, 84, 38, kWhite, TextAnchor::MiddleCenter, FontFace::Bold);
  addShadow(*label);
  popUp->buttonLabelText = handleOf(label);
  popUp->subscribe(collect->onClick(), [popUp] { popUp->onOkClicked(); });
  return root;
}

void fillIdleCashPopUp(GameObject& content, const IdleCashOffer& offer, bool addToOpen) {
  // The shell passes the content object without knowing the behaviour's type, so it is searched
  // for here. If it isn't found, the offer is logged as not shown and nothing is changed.
  // Otherwise the offer and the add-to-open flag go on to the pop-up untouched.
  auto* popUp = content.getComponentInChildren<PopUpIdleCash>(true);
  if (!popUp) {
    engine::Log::error("idle-cash pop-up content without its behaviour; the offer is not shown");
    return;
  }
  popUp->takeOffer(offer, addToOpen);
}

// --- the research laboratory ---

GameObject* buildResearchRow(engine::Scene& scene, GameObject* parent) {
  constexpr float width = 670.0f;
  GameObject* root = scene.createObject("PRLRow", parent);
  // Every row is built at the top left of its parent, so whoever creates several has to move them
  // apart, by PRLRow::HEIGHT to stack them without overlap.
  L::placeFromTop(*root, 0, 0, width, PRLRow::HEIGHT);
  auto* row = root->addComponent<PRLRow>();
  // The picture stays 4 units short of the row at the top and at the bottom, so rows stacked edge
  // to edge show a gap of 8 between them.
  engine::Image* background = L::image(*root, "Background", planetpopupart::BOX, 0, 4, width, PRLRow::HEIGHT - 8, true);
  background->setColor(kBoxTint);
  row->background = handleOf(background);
  row->titleText =
      handleOf(L::text(*root, "TitleText", 20, 10, width - 40, 40, 26, kInk, TextAnchor::MiddleLeft, FontFace::Bold));
  // Shown only while the button is hidden, so it takes the whole width.
  row->descriptionText =
      handleOf(L::text(*root, "DescriptionText", 20, 56, width - 40, 44, 24, kInk, TextAnchor::MiddleLeft));
  // Ends at 650, which leaves the same 20 units on the right that the title has on the left. It
  // lies over the right part of the description line, so the two aren't meant to show together.
  engine::Button* button = L::button(*root, "Button", popupart::BUTTON, kTeal, 470, 50, 180, 62);
  row->button = handleOf(button);
  row->buttonImage = handleOf(button->gameObject().getComponent<engine::Image>());
  L::image(button->gameObject(), "Coin", widgetart::COIN, 14, 15, 32, 32);
  engine::Text* amount =
      L::text(button->gameObject(), "AmountText", 50, 6, 120, 50, 28, kWhite, TextAnchor::MiddleCenter, FontFace::Bold);
  addShadow(*amount);
  row->amountText = handleOf(amount);
  row->subscribe(button->onClick(), [row] { row->onButtonClicked(); });
  return root;
}

GameObject* buildResearchPopUp(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.createObject("PopUpPlanetResearchLaboratory", parent);
  engine::RectTransform::of(*root).stretchToParent();
  auto* popUp = root->addComponent<PopUpPlanetResearchLaboratory>();
  popUp->barInfoText =
      handleOf(L::text(*root, "BarInfoText", 30, 18, 670, 40, 28, kInk, TextAnchor::MiddleLeft, FontFace::Bold));
  GameObject* bar = barWithFill(*root, "Bar", 30, 64, 670, 36);
  popUp->barStatus = handleOf(L::fill(*bar, "BarStatus", planetpopupart::BAR_FILL, 4));
  // More rows than fit: the list scrolls inside its window.
  GameObject* area = L::node(*root, "RowsArea", 30, 120, 670, 640);
  auto* areaImage = area->addComponent<engine::Image>();
  // Fully transparent, so nothing is drawn, but it gives the area a graphic that touches can land
  // on, even between two rows.
  areaImage->setColor(Color::rgba8(0, 0, 0, 0));
  GameObject* content = scene.createObject("Content", area);
  auto& rect = engine::RectTransform::of(*content);
  // Pinned to the top edge over the full width, with the pivot at the top, so the list grows
  // downwards as rows are added. The zero size means the area's width of 670, the same as a row's,
  // and no height yet; there is nothing to scroll until the height is set.
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.setPivot({0.5f, 1.0f});
  rect.setAnchoredPosition({0.0f, 0.0f});
  rect.setSizeDelta({0.0f, 0.0f});
  auto* scroll = area->addComponent<engine::ScrollView>();
  scroll->setContent(&rect);
  scroll->setHorizontal(false);
  popUp->content = content->handle();
  // Lies over the middle of the rows' window, which spans 120 to 760, so it is meant for a list
  // that has nothing left to show.
  engine::Text* complete =
      L::text(*root, "CompleteText", 40, 300, 650, 120, 32, kInk, TextAnchor::MiddleCenter, FontFace::Bold);
  complete->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  popUp->completeText = handleOf(complete);
  return root;
}

// --- pieces on the map ---

GameObject* buildUpgradeButton(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.createObject("UpgradeButton", parent);
  auto& rect = engine::RectTransform::of(*root);
  // Sets the size and leaves the position to whoever creates the button, since it depends on the
  // unit it belongs to.
  rect.setSizeDelta({150.0f, 84.0f});
  auto* image = root->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(planetpopupart::UPGRADE_BUTTON));
  image->setType(engine::Image::Type::Sliced);
  auto* clickable = root->addComponent<engine::Button>();
  // Adding the component runs its awake() at once, when no child exists yet, and the builder calls
  // it again once the handles are set. So awake() has to tolerate two runs and empty handles in
  // the first.
  auto* button = root->addComponent<PlanetUpgradeButton>();
  // The caption sits in a node of its own, and the behaviour gets handles to both: the node to
  // show or hide it, the text to change the wording.
  GameObject* label = L::node(*root, "Label", 0, 6, 150, 30);
  button->label = label->handle();
  engine::Text* labelText = L::text(*label, "LabelText", 8, 0, 134, 30, 20, Color::rgba8(200, 226, 240),
                                    TextAnchor::MiddleCenter, FontFace::Bold);
  button->labelText = handleOf(labelText);
  engine::Text* level =
      L::text(*root, "LevelText", 8, 36, 134, 42, 36, kWhite, TextAnchor::MiddleCenter, FontFace::Bold);
  addShadow(*level);
  button->levelText = handleOf(level);

  // The sign floats above the button's top edge.
  GameObject* indicatorObject = scene.createObject("UpgradeIndicator", root);
  auto& indicatorRect = engine::RectTransform::of(*indicatorObject);
  // Anchored to the middle of the top edge with its own pivot at the bottom, so the 8 units are
  // the gap between button and sign. On a button 84 high, the sign starts 92 above the button's
  // lower edge, and it keeps the gap if the button's height changes.
  indicatorRect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  indicatorRect.setPivot({0.5f, 0.0f});
  indicatorRect.setAnchoredPosition({0.0f, 8.0f});
  auto* indicatorImage = indicatorObject->addComponent<engine::Image>();
  indicatorImage->setRaycastTarget(false);
  auto* indicator = indicatorObject->addComponent<PlanetUpgradeArrow>();
  indicator->arrow1 = engine::SpriteRegistry::get(menuart::ARROW_1);
  indicator->arrow2 = engine::SpriteRegistry::get(menuart::ARROW_2);
  indicator->arrow3 = engine::SpriteRegistry::get(menuart::ARROW_3);
  indicator->swords = engine::SpriteRegistry::get(menuart::SWORDS);
  // Hidden only after its four pictures are set, so it is complete whenever the button's behaviour
  // switches it on.
  indicatorObject->setActive(false);
  button->upgradeIndicator = handleOf(indicator);
  // awake() ran before the label existed.
  button->awake();
  button->subscribe(clickable->onClick(), [button] { button->onUpgradeButtonClicked(); });
  return root;
}

GameObject* buildSpeechBubble(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.createObject("SpeechBubble", parent);
  auto& rect = engine::RectTransform::of(*root);
  // With the pivot in the middle of the lower edge, a change of size makes the bubble grow upwards
  // and to both sides, while the point it speaks from stays put. The size below is just a starting
  // value.
  rect.setPivot({0.5f, 0.0f});
  rect.setSizeDelta({200.0f, 70.0f});
  auto* image = root->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(planetpopupart::SPEECH_BUBBLE));
  image->setType(engine::Image::Type::Sliced);
  // Bubble, tail and text all ignore touches, so a tap goes through to whatever the bubble covers.
  image->setRaycastTarget(false);
  // The tail keeps its shape whatever width the bubble takes.
  GameObject* tail = scene.createObject("Tail", root);
  auto& tailRect = engine::RectTransform::of(*tail);
  tailRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  tailRect.setPivot({0.5f, 1.0f});
  // Hangs from the lower edge but is pushed up by 3, so it overlaps the bubble and no seam shows;
  // 19 of its 22 units stick out below.
  tailRect.setAnchoredPosition({0.0f, 3.0f});
  tailRect.setSizeDelta({34.0f, 22.0f});
  auto* tailImage = tail->addComponent<engine::Image>();
  tailImage->setSprite(engine::SpriteRegistry::get(planetpopupart::SPEECH_BUBBLE_TAIL));
  tailImage->setRaycastTarget(false);
  GameObject* textObject = scene.createObject("Text", root);
  auto& textRect = engine::RectTransform::of(*textObject);
  // Stretched over the bubble, so the text area follows each change of its size. Half the margin
  // goes to each side, which makes the area the bubble's size minus TEXT_MARGIN: a bubble 200 wide
  // leaves 200 - margin.x.
  textRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  const engine::Vec2 margin = PlanetSpeechBubble::TEXT_MARGIN;
  // The tail takes part of the bottom margin.
  textRect.setOffsetMin({margin.x / 2.0f, margin.y / 2.0f});
  textRect.setOffsetMax({-margin.x / 2.0f, -margin.y / 2.0f});
  auto* text = textObject->addComponent<engine::Text>();
  text->setFontSize(26);
  text->setColor(kInk);
  text->setFace(FontFace::Bold);
  text->setAlignment(TextAnchor::MiddleCenter);
  // Lines aren't broken at the bubble's width, so the bubble has to be sized to the text and not
  // the other way round.
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->setRaycastTarget(false);
  auto* bubble = root->addComponent<PlanetSpeechBubble>();
  bubble->text = handleOf(text);
  return root;
}

// The goal panel's frame with its text; the bar below is optional.
struct GoalParts {
  GameObject* goal;
  engine::Text* goalText;
  GameObject* bar;
  SpritePart* barStatus;
  engine::Text* barStatusText;
};

// Lays out from the height: the text gets height - 64 below a margin of 12, and the bar starts 46
// above the lower edge. At 136 that is text from 12 to 84 and a bar from 90 to 122; at 108, text
// from 12 to 56 and a bar from 62 to 94. A height of 64 or less would leave no room for text.
GoalParts buildGoal(engine::Scene& scene, GameObject* parent, const char* name, float height) {
  constexpr float width = 580.0f;
  GameObject* root = scene.createObject(name, parent);
  engine::RectTransform::of(*root).setSizeDelta({width, height});
  GoalParts parts{};
  engine::Image* panel = L::image(*root, "Goal", planetpopupart::GOAL_PANEL, 0, 0, width, height, true);
  parts.goal = &panel->gameObject();
  GameObject* textArea = L::node(*parts.goal, "TextArea", 16, 12, width - 32, height - 64);
  parts.goalText = L::text(*textArea, "GoalText", 0, 0, width - 32, height - 64, 24, kWhite, TextAnchor::MiddleCenter,
                           FontFace::Bold);
  auto& textRect = parts.goalText->rectTransform();
  // Re-anchored to the middle of the area's top edge, so the text keeps its upper edge and its
  // centre line if its size is changed later.
  textRect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  textRect.setPivot({0.5f, 1.0f});
  textRect.setAnchoredPosition({0.0f, 0.0f});
  parts.goalText->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  addShadow(*parts.goalText);
  parts.bar = barWithFill(*parts.goal, "Bar", 80, height - 46, width - 160, 32);
  parts.barStatus = L::fill(*parts.bar, "BarStatus", planetpopupart::BAR_FILL, 4);
  // A child of the panel and not of the bar, although it covers the same rectangle, so it stays
  // visible when the bar is switched off.
  parts.barStatusText = L::text(*parts.goal, "BarStatusText", 80, height - 46, width - 160, 32, 22, kWhite,
                                TextAnchor::MiddleCenter, FontFace::Bold);
  addShadow(*parts.barStatusText);
  return parts;
}

GameObject* buildMineGoal(engine::Scene& scene, GameObject* parent) {
  GoalParts parts = buildGoal(scene, parent, "TutorialMineGoal", 136.0f);
  // The behaviour goes on the root, one level above the panel, so the panel can be hidden through
  // its handle without switching off the behaviour too.
  GameObject* root = parts.goal->parent();
  auto* goal = root->addComponent<PlanetTutorialMineGoal>();
  goal->goal = parts.goal->handle();
  goal->goalText = handleOf(parts.goalText);
  // The mine goal gets a handle to the bar itself, so it can do without it and show the status
  // text alone. The battle goal gets the fill and the text but not the bar.
  goal->bar = parts.bar->handle();
  goal->barStatus = handleOf(parts.barStatus);
  goal->barStatusText = handleOf(parts.barStatusText);
  return root;
}

GameObject* buildBattleGoal(engine::Scene& scene, GameObject* parent) {
  GoalParts parts = buildGoal(scene, parent, "TutorialBattleGoal", 108.0f);
  GameObject* root = parts.goal->parent();
  auto* goal = root->addComponent<PlanetTutorialBattleGoal>();
  goal->goal = parts.goal->handle();
  goal->goalText = handleOf(parts.goalText);
  goal->barStatus = handleOf(parts.barStatus);
  goal->barStatusText = handleOf(parts.barStatusText);
  return root;
}

// The result has to equal the path under which the shell asks for the pop-up, as the lookup goes
// by this string. The type mustn't be null, since appending a null pointer to a std::string is
// undefined.
std::string popUpPath(const char* type) { return std::string("Prefabs/PopUp/") + type; }

}  // namespace

void registerPlanetPopUps() {
  // Registering stores the function and builds nothing yet; every builder shares the signature of
  // scene and parent in, root object out. Pop-ups are listed under a path made from their type,
  // the other pieces under a path constant of the class that belongs to them.
  engine::Templates::registerTemplate(popUpPath(GlobalConstants::POPUP_TYPE_PLANETUNIT), buildUnitPopUp);
  engine::Templates::registerTemplate(popUpPath(GlobalConstants::POPUP_TYPE_IDLECASH), buildIdleCashPopUp);
  engine::Templates::registerTemplate(popUpPath(GlobalConstants::POPUP_TYPE_PLANETRESEARCHLABORATORY),
                                      buildResearchPopUp);
  engine::Templates::registerTemplate(PopUpPlanetResearchLaboratory::ROW_TEMPLATE_PATH, buildResearchRow);
  engine::Templates::registerTemplate(PlanetUpgradeButton::TEMPLATE_PATH, buildUpgradeButton);
  engine::Templates::registerTemplate(PlanetSpeechBubble::TEMPLATE_PATH, buildSpeechBubble);
  engine::Templates::registerTemplate(PlanetTutorialMineGoal::TEMPLATE_PATH, buildMineGoal);
  engine::Templates::registerTemplate(PlanetTutorialBattleGoal::TEMPLATE_PATH, buildBattleGoal);
  // Instantiating the template creates an empty pop-up; this hook is what brings the offer into
  // it. Without it the shell would have no way to pass the amount on.
  ShellHooks::setIdleCashPopUp(fillIdleCashPopUp);
}

}  // namespace game
