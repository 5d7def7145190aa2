/*
 * Turns two taps into a swap of two entries of dockNumbers, and applies it only when its slide has
 * ended. start builds positionObjects_ parallel to dockNumbers: index i is a place on the screen,
 * and an entry below 0 means it is empty. The first tap fixes firstClickedIndex_ and makes the
 * possible partners pulse; the second blocks input and starts the slide, which update moves on
 * frame by frame. animationFinished swaps both vectors and admits input again, so the next pair
 * starts from the new arrangement. Only onOkButtonClicked passes that arrangement on.
 */
#include "hangar/PopUpUpgradePositioning.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/Database.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/UpgradeController.h"
#include "server/UpgradeApiCalls.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

// A missing object gives null, so callers can pass positionObject's result straight in and test
// once.
engine::RectTransform* rectOf(engine::GameObject* object) {
  return object ? &engine::RectTransform::of(*object) : nullptr;
}

}  // namespace

// An index outside the vector counts as empty, as does a negative entry, while 0 is a real dock.
// For {2, -1, 0} the places 0 and 2 are occupied.
bool PopUpUpgradePositioning::occupied(const std::vector<int>& docks, int index) {
  return index >= 0 && index < static_cast<int>(docks.size()) && docks[static_cast<std::size_t>(index)] >= 0;
}

// The place index doubles as the dock number here. Without a GameController every dock counts as
// locked, so swaps are refused rather than let through.
bool PopUpUpgradePositioning::unlocked(int index) {
  GameController* gc = GameController::find();
  return gc && gc->isDockNumberUnlocked(index);
}

// Each direction counts only if a spaceship travels that way. Moving one from place 0 to an empty,
// bought place 3 passes even if dock 0 is locked, since nothing lands there.
bool PopUpUpgradePositioning::swapLandsOnLockedDock(int first, int second) const {
  return (occupied(dockNumbers, first) && !unlocked(second)) || (occupied(dockNumbers, second) && !unlocked(first));
}

void PopUpUpgradePositioning::refuseLockedDock() {
  if (GameController* gc = GameController::find()) gc->showInfoBanner(tr(LOCKED_DOCK_BANNER));
}

// Searches by object identity because a place index fixed at setup would be wrong after the first
// swap. An object that is not in the list is ignored.
void PopUpUpgradePositioning::onPositionObjectClicked(const engine::GameObject& object) {
  for (std::size_t i = 0; i < positionObjects_.size(); ++i)
    if (positionObjects_[i].get() == &object) {
      onSpaceshipClicked(static_cast<int>(i));
      return;
    }
}

engine::GameObject* PopUpUpgradePositioning::positionObject(int index) const {
  if (index < 0 || index >= static_cast<int>(positionObjects_.size())) return nullptr;
  return positionObjects_[static_cast<std::size_t>(index)].get();
}

void PopUpUpgradePositioning::start() {
  if (PopUpController* host = PopUpController::find())
    host->setupPopUp(POPUP_WIDTH, POPUP_HEIGHT, tr("popup_upgradepositioning_title"), HangarUi::html("#cde5ec"),
                     HangarUi::html("#496eac"), HangarUi::html("#0b46a7"), false, true);
  // The code below indexes all five places, so a short list is filled up with empty places and a
  // long one is cut.
  if (dockNumbers.size() != POSITIONS) {
    engine::Log::warning("PopUpUpgradePositioning: " + std::to_string(dockNumbers.size()) +
                         " positions given; five are shown");
    dockNumbers.resize(POSITIONS, -1);
  }
  for (int i = 0; i < POSITIONS; ++i)
    if (SpaceshipPreview* p = spaceships[static_cast<std::size_t>(i)].get())
      p->showSpaceshipInPreview(dockNumbers[static_cast<std::size_t>(i)], true);
  // Must run once and in ascending order: each call appends one handle, and its place in
  // positionObjects_ is the index used everywhere else.
  for (int i = 0; i < POSITIONS; ++i) setupPosition(i);
  HangarUi::setText(descriptionText, tr("popup_upgradepositioning_description_first"));
  HangarUi::setText(okButtonText, tr("popup_upgradepositioning_button"));
}

void PopUpUpgradePositioning::setupPosition(int index) {
  const auto i = static_cast<std::size_t>(index);
  engine::Image* add = addImages[i].get();
  // A preview stands in a holder that takes the taps and slides; the holder is the position's object.
  SpaceshipPreview* p = spaceships[i].get();
  engine::GameObject* holder = p ? (p->gameObject().parent() ? p->gameObject().parent() : &p->gameObject()) : nullptr;
  if (occupied(dockNumbers, index)) {
    if (add) add->gameObject().setActive(false);
    // An empty handle is pushed when there is no holder; skipping it would shift the index of each
    // later place.
    positionObjects_.push_back(holder ? holder->handle() : engine::Handle<engine::GameObject>());
    return;
  }
  if (holder) holder->setActive(false);
  positionObjects_.push_back(add ? add->gameObject().handle() : engine::Handle<engine::GameObject>());
  if (!add) return;
  add->gameObject().setActive(true);
  // Fixes the height at 90 and keeps the picture's proportions: 120 x 60 becomes 180 x 90. The
  // height test prevents a division by zero.
  if (const auto& sprite = add->sprite(); sprite && sprite->rect.height > 0)
    add->rectTransform().setSizeDelta({sprite->rect.width * ADD_IMAGE_HEIGHT / sprite->rect.height, ADD_IMAGE_HEIGHT});
}

// The preview is looked for first because an occupied place's object is the holder around it,
// while an empty place's object is the add image itself.
void PopUpUpgradePositioning::tint(int index, engine::Color color) {
  engine::GameObject* object = positionObject(index);
  if (!object) return;
  if (auto* preview = object->getComponentInChildren<SpaceshipPreview>(true))
    preview->highlightWithColor(color);
  else if (auto* img = object->getComponent<engine::Image>())
    img->setColor(color);
}

void PopUpUpgradePositioning::onSpaceshipClicked(int index) {
  if (!inputAllowed_ || index < 0 || index >= POSITIONS) return;
  if (isFirstClick_) {
    // An empty place whose dock is not bought can take no spaceship at all.
    if (!occupied(dockNumbers, index) && !unlocked(index)) {
      refuseLockedDock();
      return;
    }
    isFirstClick_ = false;
    firstClickedIndex_ = index;
    HangarUi::setText(descriptionText, tr("popup_upgradepositioning_description_second"));
    highlightIndices_.clear();
    // Collects the places the second tap would accept. With {0, -1, -1, 1, -1} and place 1 tapped,
    // only 0 and 3 qualify, because two empty places have nothing to exchange; either drops out if
    // the swap would put a spaceship on a locked dock.
    for (int j = 0; j < POSITIONS; ++j)
      if (j != index && (occupied(dockNumbers, index) || occupied(dockNumbers, j)) && !swapLandsOnLockedDock(index, j))
        highlightIndices_.push_back(j);
    highlightLerpTime_ = 0;
    animateHighlight_ = true;
    startAlpha_ = 1.0f;
    endAlpha_ = 0.4f;
    return;
  }
  // Such a tap, like a refused one below, leaves the first selection and the pulsing as they are,
  // so the player can go on to pick another partner.
  if (index == firstClickedIndex_ || (!occupied(dockNumbers, index) && !occupied(dockNumbers, firstClickedIndex_)))
    return;
  if (swapLandsOnLockedDock(firstClickedIndex_, index)) {
    refuseLockedDock();
    return;
  }
  // Stays false until animationFinished; another tap during the slide would change the indices and
  // end points it is using.
  inputAllowed_ = false;
  secondClickedIndex_ = index;
  animatePositioning_ = true;
  positioningLerpTime_ = 0;
  engine::RectTransform* first = rectOf(positionObject(firstClickedIndex_));
  engine::RectTransform* second = rectOf(positionObject(secondClickedIndex_));
  if (first && second) {
    // Each object ends where the other starts, so both pairs are filled from the positions before
    // anything moves.
    firstSpaceshipStartPosition_ = secondSpaceshipEndPosition_ = first->anchoredPosition();
    secondSpaceshipStartPosition_ = firstSpaceshipEndPosition_ = second->anchoredPosition();
  }
  HangarUi::setButtonActive(okButton.get(), false, 0.5f);
  if (engine::Text* t = okButtonText.get()) t->setColor(HangarUi::DIMMED_BUTTON_TEXT);
  // The pulse may stop at any opacity down to 0.4, and once the list is cleared nothing would
  // bring these places back to full.
  for (int j : highlightIndices_) tint(j, engine::Color::white());
  highlightIndices_.clear();
  animateHighlight_ = false;
  startAlpha_ = 1.0f;
  endAlpha_ = 0.4f;
}

void PopUpUpgradePositioning::update(float deltaTime) {
  if (animateHighlight_) updateHighlighting(deltaTime);
  if (animatePositioning_) updatePositionAnimation(deltaTime);
}

void PopUpUpgradePositioning::updateHighlighting(float deltaTime) {
  highlightLerpTime_ += deltaTime / DURATION_HIGHLIGHT;
  const float t = std::clamp(highlightLerpTime_, 0.0f, 1.0f);
  const float alpha = startAlpha_ + (endAlpha_ - startAlpha_) * t;
  for (int j : highlightIndices_) tint(j, engine::Color{1, 1, 1, alpha});
  if (highlightLerpTime_ > 1.0f) {
    highlightLerpTime_ = 0;
    std::swap(startAlpha_, endAlpha_);
  }
}

// Progress is a share of 0.8 seconds, so a frame of 0.2 seconds adds 0.25. The clamp keeps a long
// frame from carrying the objects past their ends.
void PopUpUpgradePositioning::updatePositionAnimation(float deltaTime) {
  positioningLerpTime_ += deltaTime / DURATION_POSITIONING;
  const float t = std::clamp(positioningLerpTime_, 0.0f, 1.0f);
  if (engine::RectTransform* first = rectOf(positionObject(firstClickedIndex_)))
    first->setAnchoredPosition(engine::Vec2::lerp(firstSpaceshipStartPosition_, firstSpaceshipEndPosition_, t));
  if (engine::RectTransform* second = rectOf(positionObject(secondClickedIndex_)))
    second->setAnchoredPosition(engine::Vec2::lerp(secondSpaceshipStartPosition_, secondSpaceshipEndPosition_, t));
  if (positioningLerpTime_ > 1.0f) animationFinished();
}

void PopUpUpgradePositioning::animationFinished() {
  if (engine::RectTransform* first = rectOf(positionObject(firstClickedIndex_)))
    first->setAnchoredPosition(firstSpaceshipEndPosition_);
  if (engine::RectTransform* second = rectOf(positionObject(secondClickedIndex_)))
    second->setAnchoredPosition(secondSpaceshipEndPosition_);
  const auto a = static_cast<std::size_t>(firstClickedIndex_);
  const auto b = static_cast<std::size_t>(secondClickedIndex_);
  // Both vectors must be swapped together, or a tap would name a place whose entry belongs to the
  // other object. Swapping places 0 and 3 turns {0, 1, 2, -1, -1} into {-1, 1, 2, 0, -1}.
  if (a < positionObjects_.size() && b < positionObjects_.size()) std::swap(positionObjects_[a], positionObjects_[b]);
  if (a < dockNumbers.size() && b < dockNumbers.size()) std::swap(dockNumbers[a], dockNumbers[b]);
  HangarUi::setButtonActive(okButton.get(), true, 0.5f);
  if (engine::Text* t = okButtonText.get()) t->setColor(engine::Color::white());
  inputAllowed_ = true;
  isFirstClick_ = true;
  firstClickedIndex_ = secondClickedIndex_ = 0;
  positioningLerpTime_ = 0;
  animatePositioning_ = false;
  HangarUi::setText(descriptionText, tr("popup_upgradepositioning_description_first"));
}

void PopUpUpgradePositioning::onOkButtonClicked() {
  // During the slide dockNumbers still holds the old order, so an OK now would store the
  // arrangement without the swap on the screen.
  if (animatePositioning_) return;
  // Without a database nothing was stored, so there is nothing to report.
  if (Database::Instance().getSqLiteConnection()) {
    // The server is sent what the store returns from the update, so storing has to come first.
    const std::vector<SpaceshipModel> moved = SpaceshipStore::updateDockNumbers(dockNumbers);
    UpgradeApiCalls::spaceshipsChange(moved);
  } else {
    engine::Log::warning("PopUpUpgradePositioning: no database; the new positions are not stored");
  }
  if (upgradeController) upgradeController->spaceshipPositionsChanged();
  if (PopUpController* host = PopUpController::find()) host->closePopUp();
}

}  // namespace game
