/*
 * Lets the player pick a spaceship for a dock, swap the docked one, or just look through the list.
 * start chooses the mode, lays out the cards and builds rows of tiles; each tile reports its tap
 * to onSpaceshipClicked, which fills a card and stores the selection. onOkButtonClicked turns that
 * selection into a store change, a server call and a refresh of the details panel. A purchase
 * rebuilds all rows and then taps the new spaceship's tile. During the introduction a finger first
 * points at a tile or buy button, and after a selection at the OK button.
 */
#include "hangar/PopUpUpgradeChangeSpaceship.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "hangar/PUCSCard.h"
#include "hangar/PUCSListRow.h"
#include "hangar/PUCSSpaceship.h"
#include "server/UpgradeApiCalls.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

// Keeps the height by writing back the one already set; an empty handle is passed over.
void setWidth(const engine::Handle<engine::GameObject>& object, float width) {
  if (engine::GameObject* o = object.get()) {
    engine::RectTransform& r = engine::RectTransform::of(*o);
    r.setSizeDelta({width, r.sizeDelta().y});
  }
}

}  // namespace

// n tiles need n widths and n - 1 gaps, so one extra gap is added to the room before dividing. A
// list of 700 with outer margin 50, smallest gap 20 and tiles of 150 gives 670 / 170 = 3.9, so 3
// columns. A list too narrow for one tile still gets one column.
int PopUpUpgradeChangeSpaceship::columnsFor(float listWidth, float outerMargin, float minMargin, float tileWidth) {
  // Keeps the division below from a zero or negative divisor.
  if (minMargin + tileWidth <= 0) return 1;
  const float n = std::floor((listWidth - outerMargin + minMargin) / (minMargin + tileWidth));
  return std::max(1, static_cast<int>(n));
}

// Shares the room left by the tiles among the gaps, so a full row reaches both margins: 700 - 50 -
// 3 * 150 = 200 over two gaps gives 100 each. One column has no gap, and dividing by columns - 1
// would fail.
float PopUpUpgradeChangeSpaceship::spacingFor(float listWidth, float outerMargin, float tileWidth, int columns) {
  if (columns < 2) return 0.0f;
  return (listWidth - outerMargin - tileWidth * static_cast<float>(columns)) / static_cast<float>(columns - 1);
}

// Gives plain pointers for use at once; the next setupSpacehipRows destroys the tiles behind them.
// Objects already being destroyed are left out.
std::vector<PUCSSpaceship*> PopUpUpgradeChangeSpaceship::tiles() const {
  std::vector<PUCSSpaceship*> out;
  for (const auto& tile : spaceships_)
    if (engine::GameObject* t = tile.get(); t && !t->isDestroying())
      if (auto* c = t->getComponentInChildren<PUCSSpaceship>(true)) out.push_back(c);
  return out;
}

void PopUpUpgradeChangeSpaceship::start() {
  if (GameController* gc = GameController::find()) gameController_ = gc->handle<GameController>();
  // No current spaceship means there is none to swap, so the choice fills a dock. This can also be
  // true in overview mode, which is why isOverviewMode is tested first below.
  isAddMode_ = !spaceshipModel;
  std::string title;
  if (isOverviewMode)
    title = tr("popup_upgradechangespaceship_overviewmode_title");
  else
    title = TextFormat::format(tr("popup_upgradechangespaceship_title"),
                               tr(isAddMode_ ? "popup_upgradechangespaceship_mode_add"
                                             : "popup_upgradechangespaceship_mode_change"));
  if (PopUpController* host = PopUpController::find())
    host->setupPopUp(POPUP_WIDTH, POPUP_HEIGHT, title, HangarUi::html("#e7e8e0"), HangarUi::html("#5b544e"),
                     HangarUi::html("#796553"), false, true);

  if (isOverviewMode)
    setupOverviewContent();
  else if (isAddMode_)
    setupAddContent();
  else
    setupChangeContent();

  // A throwaway tile is made just to read its width, which the column count needs before any real
  // tile exists.
  if (engine::GameObject* probe = engine::Templates::instantiate(TILE_TEMPLATE_PATH, scene(), &gameObject())) {
    spaceshipWidth_ = engine::RectTransform::of(*probe).size().x;
    probe->destroy();
  }
  // Needs the list width and margins from the content setup and the tile width from the probe, so
  // it comes after both.
  setupSpacehipRows();
  showOkButtonNotClickable();

  // Past this introduction state the finger is removed for good; up to and including it the finger
  // is shown and the list is switched off, so the target does not scroll away from under it.
  if (User::getIntroductionState() > GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10) {
    if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
  } else {
    if (engine::GameObject* finger = introductionFinger.get()) {
      finger->setActive(true);
      if (auto* f = finger->getComponent<BattleMenuIntroductionFinger>()) {
        f->resetAnimationPositions(engine::RectTransform::of(*finger).anchoredPosition(), {20, 0});
        f->startAnimation();
      }
      // The target is looked up in the next update instead of here, once the tiles have been
      // created.
      fingerToPlace_ = true;
    }
    if (engine::ScrollView* list = spaceshipList.get()) list->setEnabled(false);
  }
}

void PopUpUpgradeChangeSpaceship::update(float /*deltaTime*/) {
  if (!fingerToPlace_) return;
  // Cleared before the checks, so placing is tried just once even when no target is found.
  fingerToPlace_ = false;
  // A tile picked in the meantime has already sent the finger to the OK button, and it must not be
  // pulled back.
  if (selectedSpaceship_.get()) return;
  if (engine::GameObject* target = introductionTarget()) pointFingerAt(*target);
}

// Prefers an owned spaceship that is not docked, then the buy button of one the player can pay
// for, then simply the first tile. Null comes back only when there are no tiles.
engine::GameObject* PopUpUpgradeChangeSpaceship::introductionTarget() const {
  const std::vector<PUCSSpaceship*> all = tiles();
  for (PUCSSpaceship* tile : all)
    if (tile->spaceshipModel && !tile->spaceshipModel->isEquipped()) return &tile->gameObject();
  const GameController* gc = gameController_.get();
  // A price equal to the player's money still counts as affordable; without a game controller no
  // buy button is chosen.
  for (PUCSSpaceship* tile : all)
    if (tile->spaceshipTemplateModel && tile->buyButton.get() && gc && !tile->buyAmount().isHigherThan(gc->getMoney()))
      return tile->buyButton.get();
  return all.empty() ? nullptr : &all.front()->gameObject();
}

// The finger points left with its tip at its left end: it stands just right
// of the target, at the target's middle height, and swings from there.
void PopUpUpgradeChangeSpaceship::pointFingerAt(engine::GameObject& target) {
  engine::GameObject* finger = introductionFinger.get();
  engine::GameObject* parent = finger ? finger->parent() : nullptr;
  if (!finger || !parent) return;
  const engine::RectTransform& parentRect = engine::RectTransform::of(*parent);
  const engine::Rect area = parentRect.canvasRect();
  const engine::Rect aim = engine::RectTransform::of(target).canvasRect();
  // An area without size gives no scale, and the division below would fail.
  if (area.width <= 0 || area.height <= 0) return;
  // Canvas units to the parent's own units (a pop-up may be scaled).
  const float k = parentRect.size().x / area.width;
  engine::RectTransform& fingerRect = engine::RectTransform::of(*finger);
  // The picture's height counts as the finger's length along x.
  const float halfLength = fingerRect.size().y * 0.5f;
  // Offsets are taken from the middle of the parent and then scaled. If the target's right edge
  // lies 120 canvas units right of the middle, k is 2 and the finger is 100 long, x is 240 + 50
  // less the tip inset. The inset is in the parent's units, so it is not scaled.
  const engine::Vec2 place{(aim.x + aim.width - (area.x + area.width * 0.5f)) * k + halfLength - FINGER_TIP_INSET,
                           (aim.y + aim.height * 0.5f - (area.y + area.height * 0.5f)) * k};
  fingerRect.setAnchoredPosition(place);
  if (auto* f = finger->getComponent<BattleMenuIntroductionFinger>()) {
    // The swing starts from the new place; without this it would keep the start position set
    // earlier.
    f->resetAnimationPositions(place, {20, 0});
    f->startAnimation();
  }
}

// The width is also stored because column count, gaps and row widths are worked out from it, so
// this has to run before setupSpacehipRows.
void PopUpUpgradeChangeSpaceship::setListWidth(float width, float cardPanelWidth) {
  spaceshipListWidth_ = width;
  if (engine::ScrollView* list = spaceshipList.get()) {
    engine::RectTransform& r = engine::RectTransform::of(list->gameObject());
    r.setSizeDelta({width, r.sizeDelta().y});
  }
  setWidth(cardPanel, cardPanelWidth);
}

// Only the right card is used, and the OK button is hidden because nothing can be confirmed in
// this mode. The list gets what the single card column and the gap leave over.
void PopUpUpgradeChangeSpaceship::setupOverviewContent() {
  HangarUi::show(leftCard, false);
  if (PUCSCard* card = rightCard.get()) {
    card->showModel(std::nullopt, std::nullopt, true);
    card->setLabelText(tr("popup_upgradechangespaceship_overviewmode_card_label"));
    card->setEmptyText(tr("popup_upgradechangespaceship_overviewmode_card_emptytext"));
  }
  HangarUi::setText(cancelButtonText, tr("popup_upgradechangespaceship_overviewmode_cancelbutton_text"));
  HangarUi::show(okButton, false);
  setListWidth(POPUP_WIDTH - SINGLE_CARD_COLUMN - PANEL_GAP, SINGLE_CARD_PANEL_WIDTH);
}

void PopUpUpgradeChangeSpaceship::setupAddContent() {
  HangarUi::show(leftCard, false);
  if (PUCSCard* card = rightCard.get()) {
    card->showModel(std::nullopt, std::nullopt, true);
    card->setLabelText(tr("popup_upgradechangespaceship_card_labelchoose"));
    card->setEmptyText(tr("popup_upgradechangespaceship_card_emptytext_addmode"));
  }
  // With the cancel button hidden, the OK button takes over its place.
  if (okButton.get() && cancelButton.get())
    engine::RectTransform::of(*okButton).setAnchoredPosition(engine::RectTransform::of(*cancelButton).anchoredPosition());
  HangarUi::setText(okButtonText, tr("popup_upgradechangespaceship_card_labelchoose"));
  HangarUi::show(cancelButton, false);
  setListWidth(POPUP_WIDTH - SINGLE_CARD_COLUMN - PANEL_GAP, SINGLE_CARD_PANEL_WIDTH);
}

// Uses both cards: the left one for the new choice, empty at first, and the right one for the
// current spaceship. start calls this only when spaceshipModel is set. The outer margin of 50 is
// split in two, so tiles begin 25 from the left edge.
void PopUpUpgradeChangeSpaceship::setupChangeContent() {
  spaceshipOuterMargin_ = 50.0f;
  spaceshipMinMargin_ = 20.0f;
  if (PUCSCard* card = leftCard.get()) {
    card->gameObject().setActive(true);
    card->showModel(std::nullopt, std::nullopt, true);
    card->setLabelText(tr("popup_upgradechangespaceship_card_labelnew"));
    card->setEmptyText(tr("popup_upgradechangespaceship_card_emptytext"));
  }
  if (PUCSCard* card = rightCard.get()) {
    card->showModel(spaceshipModel, std::nullopt, false);
    card->setLabelText(tr("popup_upgradechangespaceship_card_labelcurrent"));
    card->setEmptyText(tr("popup_upgradechangespaceship_card_emptytext"));
  }
  HangarUi::setText(okButtonText, tr("popup_upgradechangespaceship_button_change_ok"));
  HangarUi::setText(cancelButtonText, tr("cancel"));
  setListWidth(POPUP_WIDTH - DOUBLE_CARD_COLUMN - PANEL_GAP, DOUBLE_CARD_PANEL_WIDTH);
}

// Builds the list from nothing each time, so it can be called again after a purchase. Old rows and
// tiles are destroyed before their handles are dropped.
void PopUpUpgradeChangeSpaceship::setupSpacehipRows() {
  for (auto& row : rows_)
    if (engine::GameObject* r = row.get()) r->destroy();
  for (auto& tile : spaceships_)
    if (engine::GameObject* t = tile.get()) t->destroy();
  rows_.clear();
  spaceships_.clear();
  // addNewRow uses the content's height as its running position, so it has to start from zero or
  // the new rows would be placed below the old ones.
  if (engine::GameObject* content = spaceshipListContent.get()) engine::RectTransform::of(*content).setSizeDelta({0, 0});

  const int columns = columnsFor(spaceshipListWidth_, spaceshipOuterMargin_, spaceshipMinMargin_, spaceshipWidth_);
  const float spacing = spacingFor(spaceshipListWidth_, spaceshipOuterMargin_, spaceshipWidth_, columns);

  // Opens a labelled row, then a further one without a label whenever the current row is full.
  // Seven spaceships in three columns make rows of 3, 3 and 1. A new row is opened only when
  // another item needs it, so a full last row is not followed by an empty one.
  auto fill = [&](const std::string& label, auto&& items, auto&& add) {
    engine::GameObject* row = addNewRow(label);
    int column = 0;
    for (const auto& item : items) {
      if (column == columns) {
        row = addNewRow("");
        column = 0;
      }
      // If the row could not be made, its items are skipped but still counted, so the next row is
      // tried at the usual point.
      if (row) add(*row, item, column, spacing);
      ++column;
    }
  };
  fill(tr("popup_upgradechangespaceship_row_label_owned"), SpaceshipStore::getAllSpacships(),
       [this](engine::GameObject& row, const SpaceshipModel& m, int column, float s) {
         addSpaceshipToRow(row, m, std::nullopt, column, s);
       });
  const auto forSale = SpaceshipStore::getAllNotUsedSpaceshipTemplates();
  // The group is left out when empty, since fill would still add a row with just the label.
  if (!forSale.empty())
    fill(tr("popup_upgradechangespaceship_row_label_open"), forSale,
         [this](engine::GameObject& row, const SpaceshipTemplateModel& t, int column, float s) {
           addSpaceshipToRow(row, std::nullopt, t, column, s);
         });
}

// Puts a row at the lower end of the content and grows the content by the row's height. With rows
// 200 high the first stands at -10 and leaves a height of 210, the second stands at -210 and
// leaves 410. Gives null if the content or the row template is missing.
engine::GameObject* PopUpUpgradeChangeSpaceship::addNewRow(const std::string& label) {
  engine::GameObject* content = spaceshipListContent.get();
  if (!content) return nullptr;
  engine::GameObject* row = engine::Templates::instantiate(ROW_TEMPLATE_PATH, scene(), content);
  if (!row) return nullptr;
  // The row is not in rows_ yet, so the size is its own index: rows 0 and 2 get one shade, row 1
  // the other.
  if (auto* img = row->getComponent<engine::Image>())
    img->setColor(HangarUi::html(rows_.size() % 2 == 1 ? "#ecede7" : "#e7e8e0"));
  engine::RectTransform& contentRect = engine::RectTransform::of(*content);
  // Zero marks the first row, which gets 10 units of space above it.
  const float h = contentRect.sizeDelta().y == 0 ? 10.0f : contentRect.sizeDelta().y;
  engine::RectTransform& r = engine::RectTransform::of(*row);
  r.setAnchoredPosition({0, -h});
  r.setSizeDelta({spaceshipListWidth_, r.sizeDelta().y});
  if (!label.empty())
    if (auto* listRow = row->getComponent<PUCSListRow>()) listRow->showLabel(label);
  contentRect.setSizeDelta({contentRect.sizeDelta().x, h + r.size().y});
  rows_.push_back(row->handle());
  return row;
}

// The callers pass either a model or a template, never both. With tiles of 150, a gap of 100 and
// an outer margin of 50, column 2 starts at 250 * 2 + 25 = 525 and ends at 675, which leaves the
// other 25 of a 700 wide list.
void PopUpUpgradeChangeSpaceship::addSpaceshipToRow(engine::GameObject& row, const std::optional<SpaceshipModel>& model,
                                                    const std::optional<SpaceshipTemplateModel>& tmpl, int column,
                                                    float spaceshipMargin) {
  engine::GameObject* object = engine::Templates::instantiate(TILE_TEMPLATE_PATH, scene(), &row);
  if (!object) return;
  engine::RectTransform::of(*object).setAnchoredPosition(
      {(spaceshipWidth_ + spaceshipMargin) * static_cast<float>(column) + spaceshipOuterMargin_ * 0.5f, 20});
  if (auto* tile = object->getComponentInChildren<PUCSSpaceship>(true)) {
    tile->spaceshipModel = model;
    tile->spaceshipTemplateModel = tmpl;
    tile->popUpUpgradeChangeSpaceship = this;
    tile->gameController = gameController_.get();
  }
  // Stored even if the object holds no tile component, so that the next rebuild destroys it too.
  spaceships_.push_back(object->handle());
}

void PopUpUpgradeChangeSpaceship::showOkButtonClickable() {
  HangarUi::setButtonActive(okButton.get(), true, 0.5f);
  if (engine::Text* t = okButtonText.get()) t->setColor(engine::Color::white());
}

void PopUpUpgradeChangeSpaceship::showOkButtonNotClickable() {
  HangarUi::setButtonActive(okButton.get(), false, 0.5f);
  if (engine::Text* t = okButtonText.get()) t->setColor(HangarUi::DIMMED_BUTTON_TEXT);
}

// The rebuild moves the bought spaceship from the sale group to the owned one and destroys the
// tile it was bought from, so the caller must not touch that tile afterwards. The new tile is
// found by type and tapped through its own onClick, which takes the same path as a player's tap.
void PopUpUpgradeChangeSpaceship::onSpaceshipPurchased(int purchasedSpaceshipType) {
  setupSpacehipRows();
  for (PUCSSpaceship* tile : tiles())
    if (tile->spaceshipModel && tile->spaceshipModel->type == purchasedSpaceshipType) {
      tile->onClick();
      return;
    }
}

void PopUpUpgradeChangeSpaceship::onSpaceshipClicked(const std::optional<SpaceshipModel>& model,
                                                     const std::optional<SpaceshipTemplateModel>& tmpl,
                                                     PUCSSpaceship* clickedSpaceship) {
  // A handle is held instead of a pointer, since a rebuild may have destroyed the tile selected
  // before.
  if (PUCSSpaceship* previous = selectedSpaceship_.get()) previous->deselect();
  selectedSpaceship_ = clickedSpaceship ? clickedSpaceship->handle<PUCSSpaceship>() : engine::Handle<PUCSSpaceship>();
  // Empty for a spaceship that is for sale, which makes onOkButtonClicked return early.
  selectedSpaceshipModel_ = model;
  // Add and overview mode have just the right card; in change mode that one shows the current
  // spaceship, so the choice goes to the left.
  PUCSCard* card = (isAddMode_ || isOverviewMode) ? rightCard.get() : leftCard.get();
  if (card) card->showModel(model, tmpl, true);
  // A spaceship for sale can be looked at but not confirmed until it is owned.
  if (model)
    showOkButtonClickable();
  else
    showOkButtonNotClickable();
  if (engine::GameObject* finger = introductionFinger.get()) {
    if (auto* f = finger->getComponent<BattleMenuIntroductionFinger>()) {
      f->resetAnimationPositions(FINGER_POSITION, {20, 0});
      f->startAnimation();
    }
    // Turned over and tilted, so it points from below the card at the OK button.
    engine::RectTransform::of(*finger).setRotation(FINGER_ROTATION);
    finger->transform().setMirrored(true);
  }
}

void PopUpUpgradeChangeSpaceship::closePopUp() {
  if (PopUpController* host = PopUpController::find()) host->closePopUp();
}

// Stores the choice first and then reports it, so the strength event, the server call and the
// details panel all follow the changed store. The early returns for no selection, overview mode or
// a dock index out of range leave the pop-up open with nothing changed.
void PopUpUpgradeChangeSpaceship::onOkButtonClicked() {
  if (!selectedSpaceshipModel_ || isOverviewMode) return;
  // Works on a copy, so the pop-up's own selection stays as it was whatever the store does with
  // it.
  SpaceshipModel selected = *selectedSpaceshipModel_;
  std::vector<SpaceshipModel> changed;
  if (isAddMode_) {
    if (createModeSpaceshipIndex < 0 || createModeSpaceshipIndex > SpaceshipStore::MAX_DOCK) return;
    changed = SpaceshipStore::addSpaceship(selected, createModeSpaceshipIndex);
    // Counted after addSpaceship, so the number takes in the change just made.
    Analytics::track(TextFormat::format(Analytics::EVENT_NUMBER_OF_SPACESHIPS_USED,
                                        SpaceshipStore::getAllUsedSpaceships().size()));
  } else {
    // start left isAddMode_ false only because spaceshipModel was set, so it can be read here.
    // Choosing the docked spaceship again just closes the pop-up, with nothing stored or sent.
    if (selected.ID == spaceshipModel->ID) {
      closePopUp();
      return;
    }
    SpaceshipModel current = *spaceshipModel;
    changed = SpaceshipStore::changeSpaceship(current, selected);
  }
  if (GameController* gc = gameController_.get()) gc->needsToSendStrengthChangedEvent();
  // With no changed spaceships the server call is dropped, but the panel is still refreshed and
  // the pop-up closed.
  if (!changed.empty()) UpgradeApiCalls::spaceshipsChange(changed);
  if (detailsController) detailsController->reInitSpaceship();
  closePopUp();
}

// The details panel hears of the cancel before the pop-up closes.
void PopUpUpgradeChangeSpaceship::onCancelButtonClicked() {
  if (detailsController) detailsController->onChangeSpaceshipPopUpCancelled();
  closePopUp();
}

// Left empty, so a tap on the overlay neither cancels nor closes anything here.
void PopUpUpgradeChangeSpaceship::onOverlayClicked() {}

// Only passes the cancel on; unlike onCancelButtonClicked it does not call closePopUp.
void PopUpUpgradeChangeSpaceship::onCloseButtonClicked() {
  if (detailsController) detailsController->onChangeSpaceshipPopUpCancelled();
}

}  // namespace game
