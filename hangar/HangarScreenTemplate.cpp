/*
 * Builds the hangar screen as a tree of objects in code and wires it to its two controllers. The
 * build function makes the root with an UpgradeController, then the navigation half on the left,
 * then the details panel with a DetailsController of its own. Helpers create one piece of the tree
 * and store handles to its parts in controller fields, while button clicks are subscribed to
 * controller methods. Build order matters twice over: later siblings are drawn over earlier ones,
 * and the details panel needs the finished navigation object. Much of the tree starts inactive or
 * without text, and waits for the controllers to fill and show it.
 */
#include "hangar/HangarScreenTemplate.h"

#include <cmath>
#include <numbers>
#include <string>

#include "art/CounterArt.h"
#include "art/HangarArt.h"
#include "art/MenuArt.h"
#include "art/PlanetPopUpArt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "hangar/CreateModeLockAnimation.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarPartTemplates.h"
#include "hangar/HangarUi.h"
#include "hangar/MiniMap.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/UpgradeController.h"
#include "hangar/UpgradeSpaceshipIdleAnimation.h"
#include "hangar/UpgradeSpaceshipNavigationAnimation.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/PlanetUpgradeArrow.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"
#include "shell/widgets/Star.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

const Color kBackground = Color::rgba8(22, 34, 58);
const Color kSpacer = Color::rgba8(14, 22, 40);
// The names taken from HangarUi are the palette shared with the rest of the hangar, so a change of
// those values belongs there and reaches beyond this screen. The colours written out as numbers
// are local to this screen.
const Color kPanel = HangarUi::PANEL;
const Color kInk = HangarUi::INK;
const Color kSoftInk = HangarUi::SOFT_INK;
const Color kGain = HangarUi::GAIN;
const Color kLight = Color::rgba8(232, 238, 248);
const Color kButtonBlue = HangarUi::BUTTON_BLUE;
const Color kButtonGreen = HangarUi::BUTTON_GREEN;

// Makes a finger picture that already carries its animation component. The place given here is
// relative to the parent's default anchoring, so a caller that re-anchors the finger has to place
// it again and tell the component, as the close button's finger does.
engine::GameObject* addFinger(engine::GameObject& parent, const std::string& name, Vec2 position, float rotation) {
  engine::Image* image = HangarUi::image(parent, name, menuart::FINGER, position, {110, 128});
  engine::GameObject& finger = image->gameObject();
  engine::RectTransform::of(finger).setRotation(rotation);
  finger.addComponent<BattleMenuIntroductionFinger>()->useHorizontalOffset = true;
  return &finger;
}

// Builds an icon with a label over a value and an increase, and hands the three texts back through
// the reference parameters. The caller passes controller fields directly, so the row itself needs
// no handle. The value text is also returned, though the callers here have no use for it.
engine::Text* addStatRow(engine::GameObject& parent, const char* icon, Vec2 position, engine::Handle<engine::Text>& label,
                         engine::Handle<engine::Text>& value, engine::Handle<engine::Text>& increase) {
  engine::GameObject* row = HangarUi::element(parent, "Stat", position, {360, 70});
  HangarUi::image(*row, "Icon", icon, {-150, 0}, {52, 52});
  label = HangarUi::text(*row, "Label", {-20, 16}, {200, 34}, 24, kSoftInk, engine::TextAnchor::MiddleLeft)
              ->handle<engine::Text>();
  // Moves the label from the x it was created with to -12, the x of the value below. Both are 200
  // wide and left-aligned, so the equal x makes their left edges line up.
  engine::RectTransform::of(label->gameObject()).setAnchoredPosition({-12, 16});
  engine::Text* v = HangarUi::text(*row, "Value", {-12, -16}, {200, 38}, 32, kInk, engine::TextAnchor::MiddleLeft,
                                   engine::FontFace::Bold);
  value = v->handle<engine::Text>();
  increase = HangarUi::text(*row, "Increase", {110, -16}, {140, 38}, 28, kGain, engine::TextAnchor::MiddleRight,
                            engine::FontFace::Bold)
                 ->handle<engine::Text>();
  return v;
}

// Makes one level bar from a raw picture instead of an Image, with a SpritePart on the same object
// for the controller to drive. The left anchoring comes before any use, so that the bar is tied to
// the left end of its track.
SpritePart* addBar(engine::GameObject& parent, const std::string& name, const char* sprite, Vec2 size) {
  engine::GameObject* object = HangarUi::element(parent, name, {0, 0}, size);
  HangarUi::anchor(*object, {0, 0.5f});
  auto* raw = object->addComponent<engine::RawImage>();
  // A sprite name that isn't registered leaves the bar without a picture, but the object and its
  // SpritePart still exist, so the handles stored by the caller are valid either way.
  if (auto s = engine::SpriteRegistry::get(sprite)) raw->setPicture(s->picture);
  raw->setRaycastTarget(false);
  return object->addComponent<SpritePart>();
}

// Builds one price, an icon with its amount. The group is placed at the middle of its parent, and
// the caller moves it if it needs another spot.
engine::GameObject* costGroup(engine::GameObject& parent, const std::string& name, const char* icon,
                              engine::Handle<engine::Text>& amount) {
  engine::GameObject* group = HangarUi::element(parent, name, {0, 0}, {150, 50});
  HangarUi::image(*group, "Icon", icon, {-52, 0}, {44, 44});
  amount = HangarUi::text(*group, "Amount", {24, 0}, {110, 44}, 28, kInk, engine::TextAnchor::MiddleLeft,
                          engine::FontFace::Bold)
               ->handle<engine::Text>();
  return group;
}

// Fills the part of the panel that describes an existing spaceship. The click handlers capture the
// controller by reference, so it must live as long as the subscriptions do; it sits on the same
// panel that holds these buttons.
void buildBody(engine::GameObject& panel, DetailsController& d) {
  engine::GameObject* details = HangarUi::element(panel, "SpaceshipDetails", {0, 0}, {0, 0});
  engine::RectTransform::of(*details).stretchToParent();
  d.spaceshipDetails = details->handle();
  // A second stretched layer inside the details gives the controller two handles, so that the
  // content can be switched separately from the object around it.
  engine::GameObject* body = HangarUi::element(*details, "Content", {0, 0}, {0, 0});
  engine::RectTransform::of(*body).stretchToParent();
  d.spaceshipDetailsContent = body->handle();

  // Strength.
  engine::GameObject* strength = HangarUi::element(*body, "Strength", {0, 330}, {400, 56});
  HangarUi::image(*strength, "Icon", hangarart::ICON_STRENGTH, {-150, 0}, {48, 48});
  d.strengthLabel = HangarUi::text(*strength, "Label", {-20, 0}, {200, 48}, 28, kSoftInk, engine::TextAnchor::MiddleLeft)
                        ->handle<engine::Text>();
  engine::RectTransform::of(d.strengthLabel->gameObject()).setAnchoredPosition({-20, 0});
  d.strengthText = HangarUi::text(*strength, "Value", {110, 0}, {180, 48}, 36, kInk, engine::TextAnchor::MiddleRight,
                                  engine::FontFace::Bold)
                       ->handle<engine::Text>();

  // Level with its two bars.
  d.levelLabel = HangarUi::text(*body, "LevelLabel", {-170, 262}, {300, 40}, 26, kSoftInk, engine::TextAnchor::MiddleLeft)
                     ->handle<engine::Text>();
  // The label and this text share one line without overlapping: the label is 300 wide around -170
  // and ends at -20, and this one is 340 wide around 150 and starts at -20.
  d.levelText = HangarUi::text(*body, "LevelText", {150, 262}, {340, 40}, 28, kInk, engine::TextAnchor::MiddleRight,
                               engine::FontFace::Bold)
                    ->handle<engine::Text>();
  engine::Image* barBack = HangarUi::image(*body, "LevelBar", hangarart::BAR_BACK, {0, 222}, {660, 30});
  // The fill area is 8 smaller than the 660 by 30 track in both directions, which together with
  // the x of 4 leaves a rim of 4 on every side.
  engine::GameObject* bars = HangarUi::element(barBack->gameObject(), "Fill", {4, 0}, {652, 22});
  HangarUi::anchor(*bars, {0, 0.5f});
  // The preview bar is created before the status bar, so the current level is drawn over it and
  // the preview shows just where it reaches further. Swapping the two lines would hide the current
  // level under the preview.
  d.levelBarPreviewStatus = addBar(*bars, "LevelBarPreviewStatus", hangarart::BAR_PREVIEW, {652, 22})->handle<SpritePart>();
  d.levelBarStatus = addBar(*bars, "LevelBarStatus", hangarart::BAR_FILL, {652, 22})->handle<SpritePart>();

  // Statistics, two by two.
  addStatRow(*body, hangarart::ICON_HEALTH, {-170, 140}, d.healthLabel, d.healthValueText, d.healthIncreaseText);
  addStatRow(*body, hangarart::ICON_SHIELD, {200, 140}, d.shieldLabel, d.shieldValueText, d.shieldIncreaseText);
  addStatRow(*body, hangarart::ICON_DAMAGE, {-170, 50}, d.damageLabel, d.damageValueText, d.damageIncreaseText);
  addStatRow(*body, hangarart::ICON_SPEED, {200, 50}, d.speedLabel, d.speedValueText, d.speedIncreaseText);

  // The level-count selector.
  // The unit pop-up's selector pictures, so both screens choose levels the same way.
  engine::Button* slider = HangarUi::button(*body, "Slider", planetpopupart::SELECTOR, {0, -60}, {560, 66}, Color::white());
  // The selector shows its state through the marker and not through the button's own look, so the
  // button's transition is switched off.
  slider->setTransition(engine::Button::Transition::None);
  d.slider = slider->gameObject().handle();
  // The marker is created before the labels so that they are drawn on top of it. At x 0 it lies
  // between the second and third label and points at no choice until it is moved.
  engine::Image* status = HangarUi::image(slider->gameObject(), "SliderStatus", planetpopupart::SELECTOR_MARKER, {0, 0}, {130, 56});
  d.sliderStatus = status->gameObject().handle();
  engine::Handle<engine::Text>* labels[4] = {&d.x1Text, &d.x10Text, &d.x100Text, &d.maxText};
  for (int i = 0; i < 4; ++i) {
    // The labels stand at -207, -69, 69 and 207, evenly around the middle. The step of 138 leaves
    // 18 between labels 120 wide, and a marker 130 wide placed at 207 ends at 272, still inside
    // the half width of 280.
    engine::Text* t = HangarUi::text(slider->gameObject(), "SliderText", {-207.0f + 138.0f * i, 0}, {120, 56}, 28,
                                     Color::white(), engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    auto* shadow = t->gameObject().addComponent<engine::Shadow>();
    shadow->setColor(Color::rgba8(0, 0, 0, 110));
    *labels[i] = t->handle<engine::Text>();
  }
  // The whole selector is a single button: the labels have no click handlers of their own, so the
  // controller gets one call wherever the selector is pressed.
  d.subscribe(slider->onClick(), [&d] { d.onSliderClicked(); });

  // Costs and the upgrade button.
  engine::GameObject* costs = HangarUi::element(*body, "Costs", {-20, -150}, {600, 56});
  // Cash and screws are built on the same spot in the middle of the row, so they cover each other
  // if both are shown without being moved. The elixir group is shifted to the right of them and
  // can stand beside either.
  d.upgradeCash = costGroup(*costs, "UpgradeCash", counterart::CASH, d.upgradeCashAmount)->handle();
  d.upgradeScrew = costGroup(*costs, "UpgradeScrew", counterart::SCREW, d.upgradeScrewAmount)->handle();
  engine::GameObject* elixir = costGroup(*costs, "UpgradeElixir", counterart::ELIXIR, d.upgradeElixirAmount);
  engine::RectTransform::of(*elixir).setAnchoredPosition({145, 0});
  d.upgradeElixir = elixir->handle();

  engine::Button* upgrade = HangarUi::button(*body, "UpgradeButton", hangarart::BUTTON, {0, -250}, {480, 110}, kButtonGreen);
  d.upgradeButton = upgrade->gameObject().handle();
  d.upgradeText = HangarUi::label(*upgrade, 38, Color::white())->handle<engine::Text>();
  d.subscribe(upgrade->onClick(), [&d] { d.onUpgradeButtonClicked(); });

  engine::Button* change = HangarUi::button(*body, "ChangeButton", hangarart::BUTTON, {0, -375}, {480, 84}, kButtonBlue);
  d.changeButton = change->gameObject().handle();
  // This text is fixed at build time and no handle to it is kept, unlike the upgrade button's
  // text, which the controller receives so that it can rewrite it.
  HangarUi::label(*change, 30, Color::white())->setText(Translations::Instance().translate("upgrademenu_change_button_text"));
  d.subscribe(change->onClick(), [&d] { d.onChangeSpaceshipButtonClicked(); });
}

// Builds the view for a position that has no spaceship yet. It takes the navigation object as
// well, because the lock animation is given handles to both halves of the screen.
void buildCreateMode(engine::GameObject& panel, DetailsController& d, engine::GameObject& navigation) {
  engine::GameObject* create = HangarUi::element(panel, "CreateMode", {0, 0}, {0, 0});
  engine::RectTransform::of(*create).stretchToParent();
  d.createMode = create->handle();
  // The create mode covers the body content, which stays shown beneath it.
  engine::Image* cover = HangarUi::image(*create, "Background", nullptr, {0, -30}, {780, 880}, kPanel);
  // The cover must take clicks as well as hide the body; without this, presses beside the buttons
  // here could reach the selector and buttons that are still active beneath.
  cover->setRaycastTarget(true);
  d.createModeCaptainImage = HangarUi::image(*create, "CaptainImage", nullptr, {0, 170}, {213, 213})->handle<engine::Image>();
  // The portraits are looked up once and kept by position, so the controller can change the
  // picture by index without going through the registry.
  for (int i = 0; i < hangarart::POSITIONS; ++i)
    d.createModeCaptainSprites[static_cast<std::size_t>(i)] = engine::SpriteRegistry::get(hangarart::createModeCaptain(i));
  d.createModeDescriptionText = HangarUi::text(*create, "DescriptionText", {0, -40}, {680, 150}, 30, kInk)
                                    ->handle<engine::Text>();
  // The buttons stand left of the middle, so that the introduction finger's
  // fixed place on their right end points at them without covering them.
  engine::Button* choose = HangarUi::button(*create, "ChooseButton", hangarart::BUTTON, {-40, -255}, {440, 110}, kButtonGreen);
  d.createModeChooseButton = choose->gameObject().handle();
  d.createModeChooseButtonText = HangarUi::label(*choose, 36, Color::white())->handle<engine::Text>();
  d.subscribe(choose->onClick(), [&d] { d.onCreateModeChooseButtonClicked(); });
  // This button has the same place and size as the choose button. It is created later and would
  // cover it, so the controller has to show one of the two at a time.
  engine::Button* add = HangarUi::button(*create, "AddButton", hangarart::BUTTON, {-40, -255}, {440, 110}, kButtonGreen);
  d.createModeAddButton = add->gameObject().handle();
  HangarUi::image(add->gameObject(), "Coin", counterart::CASH, {-120, 0}, {56, 56});
  engine::Text* amount = HangarUi::text(add->gameObject(), "AmountText", {30, 0}, {280, 80}, 38, Color::white(),
                                        engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
  d.createModeAddButtonAmountText = amount->handle<engine::Text>();
  d.subscribe(add->onClick(), [&d] { d.onCreateModeAddButtonClicked(); });

  // The lock on the captain's portrait, with the pieces it breaks into.
  // At the portrait's lower corner, clear of the captain's face.
  engine::GameObject* lockRoot = HangarUi::element(*create, "CreateModeLock", {105, 95}, {240, 240});
  engine::Image* lock = HangarUi::image(*lockRoot, "LockImage", hangarart::LOCK, {0, 0}, {240, 240});
  // The scale comes from the animation's own constant, so the lock at rest looks the same before
  // the animation has run.
  lock->rectTransform().setLocalScale({CreateModeLockAnimation::LOCK_RESTING_SCALE, CreateModeLockAnimation::LOCK_RESTING_SCALE});
  // The pieces lie under the lock picture, which hides them until it shrinks away.
  engine::GameObject* pieces = HangarUi::element(*lockRoot, "Pieces", {0, 0}, {0, 0});
  // The holder is created after the lock picture and would be drawn over it, so it has to be moved
  // to the front of the sibling order.
  pieces->setAsFirstSibling();
  for (int row = -1; row <= 1; ++row)
    for (int col = -1; col <= 1; ++col) {
      // Nine pieces form a grid with a step of 25, so pieces 40 wide overlap by 15. The shift of
      // -8 puts the rows at -33, -8 and 17.
      engine::Image* piece = HangarUi::image(*pieces, "Piece", hangarart::LOCK_PIECE, {25.0f * col, 25.0f * row - 8.0f},
                                             {40, 40});
      // The factor runs from -1 to 7, which gives turns from -40 to 280 in steps of 40. The middle
      // piece gets 3 * 40 = 120. As the span stays below a full circle, no two pieces are turned
      // alike.
      piece->rectTransform().setRotation(static_cast<float>((row + 1) * 3 + col) * 40.0f);
    }
  auto* animation = lockRoot->addComponent<CreateModeLockAnimation>();
  animation->upgradeNavigation = navigation.handle();
  animation->upgradeDetails = panel.handle();
  animation->piecesParent = pieces->handle();
  animation->lockImage = lock->handle<engine::Image>();
  // Keep this call after the loop and after the parent handle is set, so that the pieces are
  // already at their resting places when it runs.
  animation->capturePositions();
  d.createModeLock = animation->handle<CreateModeLockAnimation>();
  lockRoot->setActive(false);

  engine::GameObject* finger = addFinger(*create, "IntroductionFinger", DetailsController::CREATE_MODE_FINGER_POSITION, -90);
  d.introductionFinger = finger->handle();
  create->setActive(false);
}

// Builds the right-hand panel with its controller, name, stars and tabs, then adds the body, the
// parts panel and the create mode. The navigation object is passed through to the create mode.
engine::GameObject* buildDetails(engine::GameObject& root, engine::GameObject& navigation) {
  engine::Image* panel = HangarUi::image(root, "Details", hangarart::PANEL, {470, -20}, {820, 1000}, kPanel);
  panel->setRaycastTarget(true);
  engine::GameObject& p = panel->gameObject();
  auto* d = p.addComponent<DetailsController>();
  d->nameText = HangarUi::text(p, "NameText", {0, 445}, {780, 64}, 42, kInk, engine::TextAnchor::MiddleCenter,
                               engine::FontFace::Bold)
                    ->handle<engine::Text>();
  engine::GameObject* starsRow = HangarUi::element(p, "StarsRow", {0, 392}, {265, 45});
  engine::GameObject* stars = HangarUi::element(*starsRow, "Stars", {0, 0}, {265, 45});
  HangarUi::anchor(*stars, {0, 0.5f});
  d->starsParent = stars->handle();
  for (int i = 0; i < 5; ++i) {
    Star* star = Star::create(stars, {45, 45});
    engine::GameObject& s = star->gameObject();
    HangarUi::anchor(s, {0, 0.5f});
    // The step is the star's width of 45 plus a gap of 10. The fifth star starts at 220 and ends
    // at 265, exactly the width of the row, so a change of size, gap or count must also change the
    // row.
    engine::RectTransform::of(s).setAnchoredPosition({55.0f * i, 0});
    d->stars[static_cast<std::size_t>(i)] = star->handle<Star>();
    s.setActive(false);
  }
  engine::GameObject* tabs = HangarUi::element(p, "Tabs", {-390, 470}, {700, 110});
  HangarUi::anchor(*tabs, {0, 0.5f});
  d->tabsParent = tabs->handle();

  buildBody(p, *d);
  d->partDetails = HangarPartTemplates::buildPartsPanel(p)->handle();
  // The create mode comes last so that its cover is drawn over the body and the parts panel.
  buildCreateMode(p, *d, navigation);
  return &p;
}

// The five small previews of the mini map in the order of the positions.
MiniMap* buildMiniMap(engine::GameObject& root) {
  engine::Image* back = HangarUi::image(root, "MiniMap", hangarart::PANEL, {-420, -370}, {470, 230}, Color::rgba8(255, 255, 255, 40));
  auto* map = back->gameObject().addComponent<MiniMap>();
  // Positions 0 and 1 form the left column, 2 is the middle, and 3 and 4 form the right column.
  // Rings of 140 by 104 fit the steps of 150 across and 110 down, so neighbouring highlights don't
  // touch.
  const Vec2 places[MiniMap::POSITIONS] = {{-150, 55}, {-150, -55}, {0, 0}, {150, 55}, {150, -55}};
  for (int i = 0; i < MiniMap::POSITIONS; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Within a position the ring is created first, then the preview, then the add picture, so the
    // highlight lies behind the ship and the add picture in front.
    engine::Image* ring = HangarUi::image(back->gameObject(), "HighlightRing" + std::to_string(i), hangarart::HIGHLIGHT_RING,
                                          places[i], {140, 104});
    ring->gameObject().setActive(false);
    map->highlightRings[index] = ring->handle<engine::Image>();
    map->previews[index] = HangarUi::spaceshipPreview(back->gameObject(), "Position" + std::to_string(i), places[i], {120, 90})
                               ->handle<SpaceshipPreview>();
    engine::Image* add = HangarUi::image(back->gameObject(), "AddImage" + std::to_string(i), hangarart::ADD_POSITION,
                                         places[i], {50, 50});
    add->gameObject().setActive(false);
    map->addImages[index] = add->handle<engine::Image>();
  }
  return map;
}

// The holder carries the sliding animation, and the preview is its child. Whatever else is put
// into the holder, such as the create picture, therefore moves along with the ship.
engine::GameObject* buildSlidingPreview(engine::GameObject& root, const std::string& name) {
  engine::GameObject* holder = HangarUi::element(root, name, {-420, 140}, {600, 440});
  HangarUi::spaceshipPreview(*holder, "Widget", {0, 0}, {600, 440});
  holder->addComponent<UpgradeSpaceshipNavigationAnimation>();
  return holder;
}

engine::GameObject* buildTotal(engine::GameObject& parent, const char* icon, float x, engine::Handle<engine::Text>& text) {
  engine::GameObject* group = HangarUi::element(parent, "Total", {x, 0}, {180, 60});
  HangarUi::image(*group, "Icon", icon, {-60, 0}, {48, 48});
  text = HangarUi::text(*group, "Value", {30, 0}, {130, 50}, 32, kLight, engine::TextAnchor::MiddleLeft, engine::FontFace::Bold)
             ->handle<engine::Text>();
  return group;
}

// The icon is optional; with null the button stays bare. Otherwise the icon scales with the
// button, so a size of 130 gives an icon of 71.5.
engine::Button* roundButton(engine::GameObject& parent, const std::string& name, const char* icon, Vec2 position, float size) {
  engine::Button* button = HangarUi::button(parent, name, hangarart::ROUND_BUTTON, position, {size, size}, kButtonBlue);
  if (icon) HangarUi::image(button->gameObject(), "Icon", icon, {0, 2}, {size * 0.55f, size * 0.55f});
  return button;
}

}  // namespace

engine::GameObject* HangarScreenTemplate::build(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = scene.createObject("UpgradeMenu", parent);
  engine::RectTransform::of(*root).stretchToParent();
  auto* background = root->addComponent<engine::Image>();
  background->setColor(kBackground);

  auto* c = root->addComponent<UpgradeController>();
  engine::Image* backdrop = HangarUi::image(*root, "Backdrop", nullptr, {0, 0}, {0, 0}, kBackground);
  // As the first child, the backdrop lies beneath everything else and catches the presses that no
  // control above it takes, so they don't fall through to what is behind the hangar.
  backdrop->setRaycastTarget(true);
  engine::RectTransform::of(backdrop->gameObject()).stretchToParent();
  c->backdrop = backdrop->gameObject().handle();
  // The bars hang outside the screen's own rectangle, over the menu above
  // and below it, so that the hangar keeps its reference height uncovered.
  auto spacer = [&](const char* name, float anchorY) {
    engine::Image* bar = HangarUi::image(*root, name, nullptr, {0, 0}, {0, 0}, kSpacer);
    bar->setRaycastTarget(true);
    engine::RectTransform& r = bar->rectTransform();
    r.setAnchors({0, anchorY}, {1, anchorY});
    // The pivot is the opposite of the anchor, which makes the bar grow outwards. For the top bar,
    // anchor 1 gives pivot 0, so its lower edge rests on the screen's upper edge; the bottom bar
    // is the mirror image. Both have no height yet and stay invisible until they are given one.
    r.setPivot({0.5f, 1.0f - anchorY});
    r.setAnchoredPosition({0, 0});
    bar->gameObject().setActive(false);
    return bar->gameObject().handle();
  };
  c->topQuadraticSpacer = spacer("TopQuadraticSpacer", 1);
  c->bottomQuadraticSpacer = spacer("BottomQuadraticSpacer", 0);
  c->backgroundLeftSteel = HangarUi::image(*root, "BackgroundLeftSteel", hangarart::STEEL_SIDE, {-918, 0}, {70, 1000})
                               ->gameObject().handle();
  c->backgroundRightSteel = HangarUi::image(*root, "BackgroundRightSteel", hangarart::STEEL_SIDE, {918, 0}, {70, 1000})
                                ->gameObject().handle();
  HangarUi::image(*root, "DockFloor", hangarart::DOCK_FLOOR, {-420, -60}, {640, 140});

  engine::GameObject* navigation = HangarUi::element(*root, "UpgradeNavigation", {0, 0}, {0, 0});
  engine::RectTransform::of(*navigation).stretchToParent();

  // The outgoing ship is built before the incoming one at the same place, so the incoming one is
  // drawn over it while both are shown. It stays inactive until a change of position needs it.
  engine::GameObject* outgoing = buildSlidingPreview(*navigation, "PreviousSpaceship");
  engine::Image* previousCreate = HangarUi::image(*outgoing, "PreviousCreateImage", nullptr, {0, 0}, {0, 0});
  previousCreate->gameObject().setActive(false);
  outgoing->setActive(false);
  c->previousSpaceship = outgoing->handle();
  c->previousCreateImage = previousCreate->handle<engine::Image>();

  engine::GameObject* incoming = buildSlidingPreview(*navigation, "Spaceship");
  // The idle animation goes on the preview inside the holder, while the sliding animation sits on
  // the holder, so the two work on different objects. The search includes inactive children, and
  // the result isn't tested because the holder was just built with a preview.
  incoming->getComponentInChildren<SpaceshipPreview>(true)->gameObject().addComponent<UpgradeSpaceshipIdleAnimation>();
  // The picture has neither sprite nor size yet, so both must be set before it can be seen.
  engine::Image* create = HangarUi::image(*incoming, "CreateImage", nullptr, {0, 0}, {0, 0});
  create->gameObject().setActive(false);
  c->spaceship = incoming->handle();
  c->createImage = create->handle<engine::Image>();
  for (int i = 0; i < UpgradeController::POSITIONS; ++i)
    c->addCaptainSlotSprites[static_cast<std::size_t>(i)] = engine::SpriteRegistry::get(hangarart::emptyPosition(i));

  // The two arrows stand 400 to either side of the ship's centre at -420. The preview spans -720
  // to -120 and this arrow ends at -780, which leaves a gap of 60.
  engine::Button* left = HangarUi::button(*navigation, "NavigationLeftButton", hangarart::ARROW_LEFT, {-820, 140}, {80, 120},
                                          kLight);
  engine::Button* right = HangarUi::button(*navigation, "NavigationRightButton", hangarart::ARROW_RIGHT, {-20, 140}, {80, 120},
                                           kLight);
  c->navigationLeftButton = left->gameObject().handle();
  c->navigationRightButton = right->gameObject().handle();
  c->subscribe(left->onClick(), [c] { c->onNavigateLeftButtonClicked(); });
  c->subscribe(right->onClick(), [c] { c->onNavigateRightButtonClicked(); });

  engine::GameObject* totals = HangarUi::element(*navigation, "Totals", {-420, -175}, {760, 70});
  // The four totals stand 190 apart and are 180 wide, so 10 remains between them. The outermost
  // one ends at 285 + 90 = 375, just within the row's half width of 380.
  buildTotal(*totals, hangarart::ICON_HEALTH, -285, c->totalHealthText);
  buildTotal(*totals, hangarart::ICON_SHIELD, -95, c->totalShieldText);
  buildTotal(*totals, hangarart::ICON_DAMAGE, 95, c->totalDamageText);
  buildTotal(*totals, hangarart::ICON_SPEED, 285, c->totalSpeedText);

  engine::Button* overview = roundButton(*navigation, "OverviewButton", hangarart::ICON_OVERVIEW, {-790, -350}, 130);
  c->overviewButton = overview->gameObject().handle();
  c->overviewButtonText = HangarUi::text(overview->gameObject(), "Text", {0, -90}, {220, 40}, 26, kLight,
                                         engine::TextAnchor::MiddleCenter, engine::FontFace::Bold)
                              ->handle<engine::Text>();
  c->subscribe(overview->onClick(), [c] { c->onOverviewButtonClicked(); });
  engine::GameObject* arrowObject = HangarUi::element(overview->gameObject(), "SpaceshipButtonArrow", {0, 100}, {64, 64});
  auto* arrowImage = arrowObject->addComponent<engine::Image>();
  // The arrow is a child of the overview button and must not take its clicks.
  arrowImage->setRaycastTarget(false);
  auto* arrow = arrowObject->addComponent<PlanetUpgradeArrow>();
  arrow->arrow1 = engine::SpriteRegistry::get(menuart::ARROW_1);
  arrow->arrow2 = engine::SpriteRegistry::get(menuart::ARROW_2);
  arrow->arrow3 = engine::SpriteRegistry::get(menuart::ARROW_3);
  arrow->swords = engine::SpriteRegistry::get(menuart::SWORDS);
  arrowObject->setActive(false);
  c->spaceshipButtonArrow = arrowObject->handle();

  engine::Button* positioning = roundButton(*navigation, "PositioningButton", hangarart::ICON_POSITIONING, {-50, -350}, 130);
  c->positioningButton = positioning->gameObject().handle();
  c->subscribe(positioning->onClick(), [c] { c->onPositioningButtonClicked(); });

  c->miniMapObject = buildMiniMap(*navigation)->gameObject().handle();
  // The details are built after the navigation because the create mode's lock animation needs its
  // handle, and as a later child of the root they are drawn over it.
  c->details = buildDetails(*root, *navigation)->handle();

  engine::Button* close = HangarUi::button(*root, "CloseButton", hangarart::CLOSE, {44, -24}, {96, 96}, Color::white());
  // Anchored to the upper left corner, the button keeps its distance from that corner when the
  // screen's size changes. It is created after both halves, so it stays on top of them.
  HangarUi::anchor(close->gameObject(), {0, 1});
  c->closeButton = close->gameObject().handle();
  c->subscribe(close->onClick(), [c] { c->onCloseButtonClicked(); });
  engine::GameObject* closeFinger = addFinger(*root, "CloseButtonIntroductionFinger", {0, 0}, -90);
  HangarUi::anchor(*closeFinger, {0, 1});
  engine::RectTransform::of(*closeFinger).setAnchoredPosition({150, -20});
  // The finger's animation component was added while the finger still had its first place, so it
  // is told the new one explicitly. The first pair repeats the position set just above, and the
  // two must be changed together.
  closeFinger->getComponent<BattleMenuIntroductionFinger>()->resetAnimationPositions({150, -20}, {20, 0});
  closeFinger->setActive(false);
  c->closeButtonIntroductionFinger = closeFinger->handle();
  return root;
}

// Links the template path to the build function, so this has to run before the screen is requested
// by that path.
void HangarScreenTemplate::registerTemplate() { engine::Templates::registerTemplate(TEMPLATE_PATH, build); }

}  // namespace game
