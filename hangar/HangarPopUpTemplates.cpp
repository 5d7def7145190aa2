/*
 * Builds the hangar's two pop-ups, one for changing a spaceship and one for positioning, together
 * with the rows and tiles that fill the first one's list. Builders create the object tree, add the
 * controlling component, store handles in its fields and forward button clicks to its methods;
 * components with a setup step get it last. Pieces that depend on a state, such as buy buttons,
 * check marks, add signs and the finger, start inactive and wait for the controllers. registerAll
 * puts the four builders under their template paths and has to run before a pop-up, row or tile is
 * requested.
 */
#include "hangar/HangarPopUpTemplates.h"

#include <string>

#include "art/CounterArt.h"
#include "art/HangarArt.h"
#include "art/MenuArt.h"
#include "art/WidgetArt.h"
#include "data/GlobalConstants.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"
#include "hangar/PUCSCard.h"
#include "hangar/PUCSListRow.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "hangar/SpaceshipPreview.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

const Color kInk = HangarUi::INK;
const Color kSoftInk = HangarUi::SOFT_INK;
const Color kOk = HangarUi::BUTTON_GREEN;
const Color kCancel = HangarUi::BUTTON_GREY;
const Color kBuy = HangarUi::BUTTON_BLUE;

constexpr float kTileWidth = 220.0f;
constexpr float kTileHeight = 300.0f;
// Derived from the tile height, 300 + 40 = 340, so a taller tile makes its row taller as well.
constexpr float kRowHeight = kTileHeight + 40.0f;
constexpr float kLabelHeight = 56.0f;
constexpr float kCardWidth = 360.0f;
constexpr float kCardHeight = 640.0f;

// Gives a pop-up root that follows its parent's size, so children anchored to its edges stay there
// on other screen sizes.
engine::GameObject* stretched(engine::Scene& scene, engine::GameObject* parent, const char* name) {
  engine::GameObject* root = scene.createObject(name, parent);
  engine::RectTransform::of(*root).stretchToParent();
  return root;
}

// Anchors and pivot share the top left corner, so the position counts from the parent's corner
// with negative y going down. As both anchors coincide, the size delta is the actual size and does
// not follow the parent.
void placeTopLeft(engine::GameObject& object, Vec2 position, Vec2 size) {
  engine::RectTransform& r = engine::RectTransform::of(object);
  r.setAnchors({0, 1}, {0, 1});
  r.setPivot({0, 1});
  r.setAnchoredPosition(position);
  r.setSizeDelta(size);
}

engine::GameObject* buildRow(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* row = scene.createObject("Row", parent);
  placeTopLeft(*row, {0, 0}, {1000, kRowHeight});
  auto* image = row->addComponent<engine::Image>();
  // The row lies behind its tiles and only draws; without this its image could catch taps and
  // drags between them that are meant for the list.
  image->setRaycastTarget(false);
  auto* listRow = row->addComponent<PUCSListRow>();
  engine::GameObject* panel = HangarUi::element(*row, "LabelPanel", {0, 0}, {0, kLabelHeight});
  engine::RectTransform& pr = engine::RectTransform::of(*panel);
  // Anchored along the row's whole top edge. The zero width in the size delta means no difference
  // from the row's width, so a row of 1000 gets a label strip of 1000 by 56, also after the row is
  // resized.
  pr.setAnchors({0, 1}, {1, 1});
  pr.setPivot({0.5f, 1});
  pr.setAnchoredPosition({0, 0});
  pr.setSizeDelta({0, kLabelHeight});
  engine::Image* back = panel->addComponent<engine::Image>();
  back->setRaycastTarget(false);
  engine::Text* label = HangarUi::text(*panel, "LabelText", {0, 0}, {0, 0}, 30, kSoftInk, engine::TextAnchor::MiddleLeft,
                                       engine::FontFace::Bold);
  engine::RectTransform& lr = label->rectTransform();
  lr.setAnchors({0, 0}, {1, 1});
  // The offsets inset the text by 50 on the left and 20 on the right; in a strip 1000 wide it gets
  // 930.
  lr.setOffsetMin({50, 0});
  lr.setOffsetMax({-20, 0});
  // The label strip starts hidden, so a row shows a heading only after its panel has been
  // activated.
  panel->setActive(false);
  listRow->labelPanel = panel->handle();
  listRow->textBackground = back->handle<engine::Image>();
  listRow->labelText = label->handle<engine::Text>();
  return row;
}

engine::GameObject* buildTile(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* tile = scene.createObject("Tile", parent);
  engine::RectTransform& r = engine::RectTransform::of(*tile);
  // Unlike a row, a tile is placed from its parent's bottom left corner. At y 0 in a row of 340
  // the tile ends at 300 and leaves the upper 40 free.
  r.setAnchors({0, 0}, {0, 0});
  r.setPivot({0, 0});
  r.setSizeDelta({kTileWidth, kTileHeight});
  auto* background = tile->addComponent<engine::Image>();
  background->setSprite(engine::SpriteRegistry::get(hangarart::BUTTON));
  background->setType(engine::Image::Type::Sliced);
  auto* button = tile->addComponent<engine::Button>();
  // The button adds no look of its own for pressed or disabled states, so the background image,
  // whose handle goes to the PUCSSpaceship component, is not changed behind its back.
  button->setTransition(engine::Button::Transition::None);
  auto* s = tile->addComponent<PUCSSpaceship>();
  s->backgroundImage = background->handle<engine::Image>();
  Card* card = Card::create(tile, {190, 190});
  engine::RectTransform::of(card->gameObject()).setAnchoredPosition({0, 44});
  s->card = card->handle<Card>();
  Bar* bar = Bar::create(tile, {180, 30});
  engine::RectTransform::of(bar->gameObject()).setAnchoredPosition({0, -70});
  // The bar lies at y -70 and the level text at -72, practically the same spot, so the two should
  // not be shown together. The bar begins hidden.
  bar->gameObject().setActive(false);
  s->bar = bar->handle<Bar>();
  s->levelText = HangarUi::text(*tile, "LevelText", {0, -72}, {200, 36}, 26, kInk)->handle<engine::Text>();
  engine::GameObject* strength = HangarUi::element(*tile, "Strength", {0, -112}, {200, 40});
  HangarUi::image(*strength, "Icon", hangarart::ICON_STRENGTH, {-50, 0}, {34, 34});
  s->strengthText = HangarUi::text(*strength, "StrengthText", {20, 0}, {120, 40}, 28, kInk, engine::TextAnchor::MiddleLeft,
                                   engine::FontFace::Bold)
                        ->handle<engine::Text>();
  engine::GameObject* stars = HangarUi::element(*tile, "Stars", {0, 130}, {190, 30});
  // Only an empty holder is made here; the stars themselves have to be added below it later.
  s->starsParent = stars->handle();
  engine::Button* buy = HangarUi::button(*tile, "BuyButton", hangarart::BUTTON, {0, -98}, {196, 70}, kBuy);
  HangarUi::image(buy->gameObject(), "Coin", counterart::CASH, {-66, 2}, {40, 40});
  s->buyButtonAmount = HangarUi::text(buy->gameObject(), "Amount", {20, 2}, {140, 56}, 28, Color::white(),
                                      engine::TextAnchor::MiddleCenter, engine::FontFace::Bold)
                           ->handle<engine::Text>();
  s->buyButton = buy->gameObject().handle();
  // With centred pivots the buy button covers y -133 to -63 and so lies over the level and
  // strength lines. It has to stay hidden while those are to be read.
  buy->gameObject().setActive(false);
  s->subscribe(button->onClick(), [s] { s->onClick(); });
  s->subscribe(buy->onClick(), [s] { s->onBuyButtonClicked(); });
  // setup comes after the last handle is stored and the clicks are connected, because it takes no
  // arguments and can rely only on the fields.
  s->setup();
  return tile;
}

// Builds one of the two comparison cards inside the card panel. What describes a spaceship goes
// below the Content object, so one switch hides it all, while the label, the empty text and the
// check mark hang from the root and stay independent of it.
PUCSCard* buildCard(engine::GameObject& parent, const char* name, bool rightSide) {
  engine::GameObject* root = HangarUi::element(parent, name, {0, 0}, {kCardWidth, kCardHeight});
  engine::RectTransform& r = engine::RectTransform::of(*root);
  // One number serves as both anchor and pivot: 0 ties the card's left edge to the panel's left, 1
  // its right edge to the panel's right. When the panel's width changes, each card keeps to its
  // side.
  const float side = rightSide ? 1.0f : 0.0f;
  r.setAnchors({side, 1}, {side, 1});
  r.setPivot({side, 1});
  // The right card keeps 30 from the panel's edge. The left one first skips the strip that lies
  // behind the list and then keeps the same 30, so its margin is counted from the visible part.
  r.setAnchoredPosition({rightSide ? -30.0f : PopUpUpgradeChangeSpaceship::PANEL_BEHIND_LIST + 30.0f, -20});
  auto* card = root->addComponent<PUCSCard>();
  card->emptySprite = engine::SpriteRegistry::get(hangarart::CARD_EMPTY);
  card->fillSprite = engine::SpriteRegistry::get(hangarart::CARD_FILL);
  engine::Image* background = HangarUi::image(*root, "Background", hangarart::CARD_EMPTY, {0, 0}, {kCardWidth, kCardHeight});
  card->backgroundImage = background->handle<engine::Image>();
  card->labelText = HangarUi::text(*root, "LabelText", {0, 285}, {340, 50}, 30, kSoftInk, engine::TextAnchor::MiddleCenter,
                                   engine::FontFace::Bold)
                        ->handle<engine::Text>();
  card->emptyText = HangarUi::text(*root, "EmptyText", {0, 0}, {320, 300}, 28, kSoftInk)->handle<engine::Text>();
  engine::GameObject* content = HangarUi::element(*root, "Content", {0, 0}, {kCardWidth, kCardHeight});
  card->content = content->handle();
  card->rarityText = HangarUi::text(*content, "RarityText", {0, 235}, {340, 40}, 28, kInk, engine::TextAnchor::MiddleCenter,
                                    engine::FontFace::Bold)
                         ->handle<engine::Text>();
  card->preview = HangarUi::image(*content, "Preview", nullptr, {0, 120}, {300, 190})->handle<engine::Image>();
  card->levelText = HangarUi::text(*content, "LevelText", {0, -5}, {340, 40}, 28, kInk)->handle<engine::Text>();
  engine::GameObject* strength = HangarUi::element(*content, "Strength", {0, -50}, {340, 44});
  HangarUi::image(*strength, "Icon", hangarart::ICON_STRENGTH, {-70, 0}, {40, 40});
  card->strengthText = HangarUi::text(*strength, "StrengthText", {70, 0}, {220, 44}, 32, kInk, engine::TextAnchor::MiddleLeft,
                                      engine::FontFace::Bold)
                           ->handle<engine::Text>();
  const char* icons[4] = {hangarart::ICON_HEALTH, hangarart::ICON_SHIELD, hangarart::ICON_DAMAGE, hangarart::ICON_SPEED};
  engine::Handle<engine::Text>* texts[4] = {&card->healthText, &card->shieldText, &card->damageText, &card->speedText};
  // Icon and text share an index, so both arrays must keep the order health, shield, damage,
  // speed. The lines fall at y -110, -162, -214 and -266; with icons 40 high the last ends at
  // -286, inside the card's lower edge at -320.
  for (int i = 0; i < 4; ++i) {
    const float y = -110.0f - 52.0f * i;
    HangarUi::image(*content, "StatIcon", icons[i], {-140, y}, {40, 40});
    *texts[i] = HangarUi::text(*content, "StatText", {30, y}, {280, 44}, 26, kInk, engine::TextAnchor::MiddleLeft)
                    ->handle<engine::Text>();
  }
  // Created after the background and the content, so that it is drawn over them in the card's
  // upper right corner.
  engine::Image* check = HangarUi::image(*root, "Checkmark", widgetart::CARD_CHECK_MARK, {140, 250}, {56, 56});
  check->gameObject().setActive(false);
  card->checkmarkImage = check->gameObject().handle();
  card->setup();
  return card;
}

engine::GameObject* buildChangeSpaceship(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = stretched(scene, parent, "PopUpUpgradeChangeSpaceship");
  auto* popUp = root->addComponent<PopUpUpgradeChangeSpaceship>();

  engine::Image* viewport = HangarUi::image(*root, "SpaceshipList", nullptr, {0, 0}, {0, 0}, Color::clear());
  // The viewport's image is fully transparent but still has to receive touches, so that a drag
  // starting between the tiles reaches the scroll view.
  viewport->setRaycastTarget(true);
  engine::RectTransform& vr = viewport->rectTransform();
  // A strip of fixed width, 1285, at the left edge; the vertical anchors 0 and 1 with a zero
  // height delta make it as high as the pop-up.
  vr.setAnchors({0, 0}, {0, 1});
  vr.setPivot({0, 1});
  vr.setAnchoredPosition({0, 0});
  vr.setSizeDelta({1285, 0});
  auto* scroll = viewport->gameObject().addComponent<engine::ScrollView>();
  scroll->setHorizontal(false);
  engine::GameObject* content = HangarUi::element(viewport->gameObject(), "Content", {0, 0}, {0, 0});
  // The content begins without a size. It has to be given one when rows are added, since the
  // scroll range follows from it.
  placeTopLeft(*content, {0, 0}, {0, 0});
  scroll->setContent(&engine::RectTransform::of(*content));
  popUp->spaceshipList = scroll->handle<engine::ScrollView>();
  popUp->spaceshipListContent = content->handle();

  // The panel itself draws nothing and takes no taps: the part of it that
  // lies behind the list must leave the tiles to the player.
  engine::GameObject* panelObject = HangarUi::element(*root, "CardPanel", {0, 0}, {0, 0});
  engine::RectTransform& pr = engine::RectTransform::of(*panelObject);
  // Tied to the right edge at full height with the pivot on that edge, so a change of width moves
  // only the left side. The width set here is the one for a single card.
  pr.setAnchors({1, 0}, {1, 1});
  pr.setPivot({1, 1});
  pr.setAnchoredPosition({0, 0});
  pr.setSizeDelta({PopUpUpgradeChangeSpaceship::SINGLE_CARD_PANEL_WIDTH, 0});
  engine::Image* panelBack = HangarUi::image(*panelObject, "Background", nullptr, {0, 0}, {0, 0}, Color::rgba8(0, 0, 0, 18));
  engine::RectTransform& br = panelBack->rectTransform();
  br.setAnchors({0, 0}, {1, 1});
  // The tint starts where the list ends; the panel's strip behind the list stays undrawn.
  br.setOffsetMin({PopUpUpgradeChangeSpaceship::PANEL_BEHIND_LIST, 0});
  br.setOffsetMax({0, 0});
  popUp->cardPanel = panelObject->handle();
  popUp->leftCard = buildCard(*panelObject, "LeftCard", false)->handle<PUCSCard>();
  popUp->rightCard = buildCard(*panelObject, "RightCard", true)->handle<PUCSCard>();

  // Both buttons hang from the panel's lower right corner, so that the add
  // mode can move OK into the cancel button's place.
  auto bottomButton = [&](const char* name, Color color, float x) {
    engine::Button* b = HangarUi::button(*panelObject, name, hangarart::BUTTON, {0, 0}, {kCardWidth, 100}, color);
    engine::RectTransform& r = engine::RectTransform::of(b->gameObject());
    r.setAnchors({1, 0}, {1, 0});
    r.setPivot({1, 0});
    r.setAnchoredPosition({x, 40});
    return b;
  };
  // The x is the button's right edge, counted from the panel's: -30 - 360 - 30 = -420. OK thus
  // covers -780 to -420 and cancel -390 to -30, with 30 between them. A new card width shifts OK
  // accordingly.
  engine::Button* ok = bottomButton("OkButton", kOk, -30.0f - kCardWidth - 30.0f);
  engine::Button* cancel = bottomButton("CancelButton", kCancel, -30.0f);
  popUp->okButton = ok->gameObject().handle();
  popUp->cancelButton = cancel->gameObject().handle();
  popUp->okButtonText = HangarUi::label(*ok, 36, Color::white())->handle<engine::Text>();
  popUp->cancelButtonText = HangarUi::label(*cancel, 36, Color::white())->handle<engine::Text>();
  popUp->subscribe(ok->onClick(), [popUp] { popUp->onOkButtonClicked(); });
  popUp->subscribe(cancel->onClick(), [popUp] { popUp->onCancelButtonClicked(); });

  // It points at the first tile; after the first pick it moves to the OK button.
  engine::Image* finger = HangarUi::image(*root, "IntroductionFinger", menuart::FINGER, {-610, 170}, {110, 128});
  engine::RectTransform::of(finger->gameObject()).setRotation(-90);
  finger->gameObject().addComponent<BattleMenuIntroductionFinger>()->useHorizontalOffset = true;
  // Hidden until the pop-up activates it. As the last child of the root it is drawn over both the
  // list and the card panel.
  finger->gameObject().setActive(false);
  popUp->introductionFinger = finger->gameObject().handle();
  return root;
}

engine::GameObject* buildPositioning(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = stretched(scene, parent, "PopUpUpgradePositioning");
  auto* popUp = root->addComponent<PopUpUpgradePositioning>();
  // The index in this list is the position number used in both handle arrays and in the object
  // names, so reordering the entries moves positions on screen. POSITIONS has to match the number
  // of entries.
  const Vec2 places[PopUpUpgradePositioning::POSITIONS] = {{-330, 140}, {-330, -110}, {0, 15}, {330, 140}, {330, -110}};
  for (int i = 0; i < PopUpUpgradePositioning::POSITIONS; ++i) {
    const auto index = static_cast<std::size_t>(i);
    engine::Button* slot = HangarUi::button(*root, "Position" + std::to_string(i), nullptr, places[i], {300, 210},
                                            Color::clear());
    slot->setTransition(engine::Button::Transition::None);
    SpaceshipPreview* preview = HangarUi::spaceshipPreview(slot->gameObject(), "Widget", {0, 0}, {280, 200});
    popUp->spaceships[index] = preview->handle<SpaceshipPreview>();
    // The click passes on the object that was hit, so the handler has to find the position from
    // it. The handle is captured by value because the loop's locals are gone by then, and it is
    // tested first in case the object no longer exists.
    const engine::Handle<engine::GameObject> slotObject = slot->gameObject().handle();
    popUp->subscribe(slot->onClick(), [popUp, slotObject] {
      if (slotObject.get()) popUp->onPositionObjectClicked(*slotObject);
    });

    // The add sign is a sibling of the slot and not its child, so it can be shown while the slot
    // is hidden. Created later at the same place, it lies on top and takes the tap there; both
    // report to the same handler.
    engine::Button* add = HangarUi::button(*root, "AddImage" + std::to_string(i), hangarart::ADD_POSITION, places[i], {90, 90},
                                           Color::white());
    add->setTransition(engine::Button::Transition::None);
    add->gameObject().setActive(false);
    // Relies on the button's Image being on the same object as the Button; the result is used
    // without a test.
    popUp->addImages[index] = add->gameObject().getComponent<engine::Image>()->handle<engine::Image>();
    const engine::Handle<engine::GameObject> addObject = add->gameObject().handle();
    popUp->subscribe(add->onClick(), [popUp, addObject] {
      if (addObject.get()) popUp->onPositionObjectClicked(*addObject);
    });
  }
  popUp->descriptionText = HangarUi::text(*root, "DescriptionText", {0, 285}, {1000, 60}, 32, kInk)->handle<engine::Text>();
  engine::Button* ok = HangarUi::button(*root, "OkButton", hangarart::BUTTON, {0, -270}, {340, 96}, kOk);
  popUp->okButton = ok->gameObject().handle();
  popUp->okButtonText = HangarUi::label(*ok, 36, Color::white())->handle<engine::Text>();
  popUp->subscribe(ok->onClick(), [popUp] { popUp->onOkButtonClicked(); });
  return root;
}

}  // namespace

void HangarPopUpTemplates::registerAll() {
  engine::Templates::registerTemplate(PopUpUpgradeChangeSpaceship::ROW_TEMPLATE_PATH, buildRow);
  engine::Templates::registerTemplate(PopUpUpgradeChangeSpaceship::TILE_TEMPLATE_PATH, buildTile);
  // A pop-up's path is a fixed prefix followed by its type constant, so whoever opens one by type
  // must build the path the same way. Rows and tiles use complete paths from the pop-up class.
  engine::Templates::registerTemplate(std::string("Prefabs/PopUp/") + GlobalConstants::POPUP_TYPE_UPGRADECHANGESPACESHIP,
                                      buildChangeSpaceship);
  engine::Templates::registerTemplate(std::string("Prefabs/PopUp/") + GlobalConstants::POPUP_TYPE_UPGRADEPOSITIONING,
                                      buildPositioning);
}

}  // namespace game
