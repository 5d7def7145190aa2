/*
 * Runs the hangar screen around one list, dockNumbers_, which has an entry per position: the
 * dock's own number, or -1 when it is empty. setup() finds the components, fills the list and fits
 * the layout to the screen; start() then shows the chosen position and subscribes to orientation
 * and money changes. showSpaceship() serves the arrows as well as new or moved spaceships, and
 * passes the dock on to the preview, mini map, details and totals. It reads the list as it stands,
 * so the list must be rebuilt first when the fleet changes.
 */
#include "hangar/UpgradeController.h"

#include <algorithm>
#include <string>

#include "fleet/SpaceshipStatsCalculator.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "hangar/MiniMap.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/UpgradeSpaceshipNavigationAnimation.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/MenuIntroductionFinger.h"
#include "shell/PlanetUpgradeArrow.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

// The shift is relative to the current position, so a second call with the same offset moves the
// object again. An empty handle is ignored.
void moveX(const engine::Handle<engine::GameObject>& object, float dx) {
  if (engine::GameObject* o = object.get()) {
    engine::RectTransform& r = engine::RectTransform::of(*o);
    r.setAnchoredPosition(r.anchoredPosition() + engine::Vec2{dx, 0});
  }
}

// A missing object and a missing component both give an empty handle, so callers need only one
// test.
template <typename T>
engine::Handle<T> componentBelow(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  T* c = o ? o->getComponentInChildren<T>(true) : nullptr;
  return c ? c->template handle<T>() : engine::Handle<T>();
}

}  // namespace

engine::Canvas* UpgradeController::mainCanvas() const {
  engine::GameObject* o = mainCanvas_.get();
  return o ? o->getComponent<engine::Canvas>() : nullptr;
}

// start() calls this again, and the guard makes that harmless: the layout offsets below are
// relative and would otherwise be applied twice.
void UpgradeController::setup() {
  if (setupDone_) return;
  setupDone_ = true;
  if (engine::GameObject* canvas = scene().findWithTag(GlobalConstants::TAG_MAINCANVAS)) mainCanvas_ = canvas->handle();
  detailsController_ = componentBelow<DetailsController>(details);
  if (DetailsController* d = detailsController_.get()) {
    // The back pointer is set first, so the details panel already has it during its own setup.
    d->upgradeController = this;
    d->setup();
  }
  spaceshipPreview_ = componentBelow<SpaceshipPreview>(spaceship);
  previousSpaceshipPreview_ = componentBelow<SpaceshipPreview>(previousSpaceship);
  minimap_ = componentBelow<MiniMap>(miniMapObject);
  spaceshipButtonArrowComponent_ = componentBelow<PlanetUpgradeArrow>(spaceshipButtonArrow);
  HangarUi::setText(overviewButtonText, Translations::Instance().translate("upgrademenu_overview_text"));

  // The list has to exist before the mini map is given it and before the first occupied position
  // is looked up.
  buildSpaceshipsList();
  if (MiniMap* map = minimap_.get()) map->initSpaceships(dockNumbers_);
  setCurrentSpaceshipNumberToFirstSpaceship();

  const float d = GlobalConstants::getScreenWidthDifferenceByRatio();
  if (d > 0) {
    if (engine::GameObject* close = closeButton.get()) {
      engine::RectTransform& r = engine::RectTransform::of(*close);
      // The button moves left by a tenth of the extra width but stops at 28: with 200 extra units,
      // x = 60 becomes 40, while x = 40 would become 20 and is held at 28.
      r.setAnchoredPosition({std::max(r.anchoredPosition().x - 0.1f * d, CLOSE_BUTTON_MIN_X), r.anchoredPosition().y});
    }
    moveX(backgroundLeftSteel, -0.05f * d);
    moveX(backgroundRightSteel, 0.18f * d);
    moveX(details, 0.18f * d);
  } else if (d < 0) {
    const float w = static_cast<float>(engine::Screen::width());
    // The extra height in base units once the width is fitted. With a base of 1920 by 1080, a 1600
    // by 1200 screen gives 1920 / 1600 * 1200 - 1080 = 360. The test on w avoids a division by
    // zero.
    const float a = w > 0 ? GlobalConstants::BASE_WIDTH / w * static_cast<float>(engine::Screen::height()) - GlobalConstants::BASE_HEIGHT : 0.0f;
    engine::RectTransform& own = engine::RectTransform::of(gameObject());
    // The screen gives up the whole extra height, and each of the two spacers takes half of it,
    // 180 units in the example above.
    own.setSizeDelta(own.sizeDelta() + engine::Vec2{0, -a});
    for (const auto* spacer : {&topQuadraticSpacer, &bottomQuadraticSpacer}) {
      if (engine::GameObject* s = spacer->get()) {
        s->setActive(true);
        engine::RectTransform& r = engine::RectTransform::of(*s);
        r.setSizeDelta({r.sizeDelta().x, a / 2.0f});
      }
    }
    if (engine::GameObject* back = backdrop.get()) {
      engine::RectTransform& r = engine::RectTransform::of(*back);
      // The backdrop reaches out by the same half at the top and bottom, so it still covers the
      // area behind the spacers.
      r.setOffsetMin({0, -a / 2.0f});
      r.setOffsetMax({0, a / 2.0f});
    }
    // Records that the canvas setting was changed, so that closing or destroying the hangar puts
    // it back to 1.
    needsToAdjustMainCanvas_ = true;
    if (engine::Canvas* canvas = mainCanvas()) canvas->setMatchWidthOrHeight(0);
  }

  // Past this introduction state the finger is destroyed, and onCloseButtonClicked() later reads
  // its absence as a sign that no introduction was running here.
  if (User::getIntroductionState() > GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10) {
    if (engine::GameObject* finger = closeButtonIntroductionFinger.get()) finger->destroy();
  } else {
    HangarUi::show(overviewButton, false);
    HangarUi::show(navigationLeftButton, false);
    HangarUi::show(navigationRightButton, false);
    // Replaces the position chosen above. With the arrows hidden, the player stays on the third
    // position during the introduction.
    currentSpaceshipNumber_ = 2;
  }
}

void UpgradeController::start() {
  setup();
  showSpaceship(currentSpaceshipNumber_, false, false);
  // Read after setup(), which may have moved the button, and before the orientation handler is
  // registered, since that handler places the button from this value.
  if (engine::GameObject* close = closeButton.get())
    closeButtonInitPosition_ = engine::RectTransform::of(*close).anchoredPosition();
  subscribe(GameController::eventOnOrientationChanged(),
            [this](float width, float ratio) { onOrientationChanged(width, ratio); });
  if (GameController* gc = GameController::find()) {
    gc->triggerOnOrientationChangedDelegate([this](float width, float ratio) { onOrientationChanged(width, ratio); });
    subscribe(GameController::eventOnMoneyChanged(), [this](CurrencyModel money) { onMoneyChanged(money); });
    // The event reports later changes only, so the arrow's first state is set from the present
    // balance.
    onMoneyChanged(gc->getMoney());
  }
}

void UpgradeController::onDestroy() {
  // A hangar removed any other way than its close button still gives the canvas back.
  if (needsToAdjustMainCanvas_)
    if (engine::Canvas* canvas = mainCanvas()) canvas->setMatchWidthOrHeight(1);
}

void UpgradeController::buildSpaceshipsList() {
  // Starting from all -1 also clears docks that have been vacated since the last build. With ships
  // on docks 0 and 2 the list becomes 0, -1, 2, -1, -1.
  dockNumbers_.assign(POSITIONS, -1);
  for (int d : SpaceshipStore::getAllUsedDockNumbers()) {
    if (d < 0 || d >= POSITIONS) {
      engine::Log::warning("UpgradeController: a spaceship stands on dock " + std::to_string(d) +
                           ", which does not exist; it is not shown");
      continue;
    }
    dockNumbers_[static_cast<std::size_t>(d)] = d;
  }
}

// When every position is empty, the current number stays as it was.
void UpgradeController::setCurrentSpaceshipNumberToFirstSpaceship() {
  for (int i = 0; i < static_cast<int>(dockNumbers_.size()); ++i)
    if (dockNumbers_[static_cast<std::size_t>(i)] >= 0) {
      currentSpaceshipNumber_ = i;
      return;
    }
}

void UpgradeController::reinitMiniMap() {
  buildSpaceshipsList();
  if (MiniMap* map = minimap_.get()) map->initSpaceships(dockNumbers_);
}

void UpgradeController::showTotals(int dockNumber) {
  const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(dockNumber);
  HangarUi::setText(totalHealthText, std::to_string(stats.health));
  HangarUi::setText(totalShieldText, std::to_string(stats.defense));
  HangarUi::setText(totalDamageText, std::to_string(stats.damage));
  HangarUi::setText(totalSpeedText, std::to_string(stats.speed));
}

// Shows one position, empty or not; an index outside the list is ignored. The outgoing side is
// prepared first, because it needs the previous index and the picture still on screen, and both
// are overwritten further down.
void UpgradeController::showSpaceship(int index, bool withAnimation, bool animateToRightSide) {
  if (index < 0 || index >= static_cast<int>(dockNumbers_.size())) return;
  const int dock = dockNumbers_[static_cast<std::size_t>(index)];
  // Without animation, or on the very first call, there is nothing to slide out.
  if (previousShowSpaceshipIndex_ >= 0 && withAnimation) {
    const int previousDock = dockNumbers_[static_cast<std::size_t>(previousShowSpaceshipIndex_)];
    if (SpaceshipPreview* p = previousSpaceshipPreview_.get()) p->showSpaceshipInPreview(previousDock, true);
    if (engine::Image* previousCreate = previousCreateImage.get()) {
      previousCreate->gameObject().setActive(false);
      // createImage still holds the sprite of the position being left, as it is replaced only at
      // the end of this method. A position with a spaceship leaves the copied picture hidden.
      if (previousDock < 0 && createImage.get()) {
        previousCreate->setSprite(createImage->sprite());
        previousCreate->setNativeSize();
        previousCreate->gameObject().setActive(true);
      }
    }
    if (engine::GameObject* outgoing = previousSpaceship.get()) {
      outgoing->setActive(true);
      if (auto* slide = outgoing->getComponent<UpgradeSpaceshipNavigationAnimation>())
        slide->startAnimation(true, animateToRightSide);
    }
  }
  // Stored even without animation, so the next slide starts from what is really on screen.
  previousShowSpaceshipIndex_ = index;
  if (SpaceshipPreview* p = spaceshipPreview_.get()) p->showSpaceshipInPreview(dock, true);
  if (MiniMap* map = minimap_.get()) map->highlightSpaceship(index, dock == -1);
  if (DetailsController* d = detailsController_.get()) d->showSpaceship(dock, index);
  if (withAnimation)
    if (engine::GameObject* incoming = spaceship.get())
      if (auto* slide = incoming->getComponent<UpgradeSpaceshipNavigationAnimation>())
        slide->startAnimation(false, animateToRightSide);

  if (dock < 0) {
    for (const auto* text : {&totalHealthText, &totalShieldText, &totalDamageText, &totalSpeedText})
      HangarUi::setText(*text, "-");
    if (engine::Image* create = createImage.get()) {
      // The sprite is chosen by position, because the dock number is -1 here and cannot be an
      // index.
      create->setSprite(addCaptainSlotSprites[static_cast<std::size_t>(index)]);
      create->setNativeSize();
      create->gameObject().setActive(true);
    }
  } else {
    if (engine::Image* create = createImage.get()) create->gameObject().setActive(false);
    showTotals(dock);
  }
}

// The rebuild comes first, or showSpaceship() would still find the position empty.
void UpgradeController::spaceshipCreated(int index) {
  reinitMiniMap();
  showSpaceship(index, false, false);
}

// Refreshes the preview, map and totals in place, without a slide. The dock number also serves as
// the map position, because the list stores dock d at index d.
void UpgradeController::spaceshipChanged(int dockNumber) {
  if (SpaceshipPreview* p = spaceshipPreview_.get()) p->showSpaceshipInPreview(dockNumber, true);
  reinitMiniMap();
  if (MiniMap* map = minimap_.get()) map->highlightSpaceship(dockNumber, dockNumber < 0);
  spaceshipStatsChanged(dockNumber);
}

void UpgradeController::spaceshipStatsChanged(int dockNumber) { showTotals(dockNumber); }

// After a move the position in view may hold another spaceship or none, so the screen jumps to the
// first occupied one without a slide.
void UpgradeController::spaceshipPositionsChanged() {
  reinitMiniMap();
  setCurrentSpaceshipNumberToFirstSpaceship();
  showSpaceship(currentSpaceshipNumber_, false, false);
}

void UpgradeController::showCloseButtonIntroductionFinger() {
  engine::GameObject* finger = closeButtonIntroductionFinger.get();
  if (!finger) return;
  finger->setActive(true);
  if (auto* f = finger->getComponent<BattleMenuIntroductionFinger>()) {
    f->resetAnimationPositions(engine::RectTransform::of(*finger).anchoredPosition(), {20, 0});
    f->startAnimation();
  }
}

// The arrow shows when at least one unused spaceship type can be bought. A price equal to the
// balance counts as affordable, and the search ends at the first match.
void UpgradeController::onMoneyChanged(const CurrencyModel& money) {
  bool affordable = false;
  for (const auto& tmpl : SpaceshipStore::getAllNotUsedSpaceshipTemplates())
    if (!SpaceshipStore::getSpaceshipBuyCost(tmpl.type).isHigherThan(money)) {
      affordable = true;
      break;
    }
  HangarUi::show(spaceshipButtonArrow, affordable);
  if (PlanetUpgradeArrow* arrow = spaceshipButtonArrowComponent_.get()) {
    if (affordable)
      arrow->startAnimation(1);
    else
      arrow->stopAnimation();
  }
}

void UpgradeController::onOrientationChanged(float /*mainCanvasWidth*/, float /*widthRatio*/) {
  engine::GameObject* close = closeButton.get();
  if (!close) return;
  const engine::Rect safe = engine::Screen::safeArea();
  // Starting from the stored position keeps repeated calls from adding up: with x = 28 and a safe
  // area beginning at 44, x is 72 after each call.
  engine::Vec2 position = closeButtonInitPosition_;
  if (safe.x > 0) position.x += safe.x;
  engine::RectTransform::of(*close).setAnchoredPosition(position);
}

void UpgradeController::onCloseButtonClicked() {
  if (needsToAdjustMainCanvas_) {
    if (engine::Canvas* canvas = mainCanvas()) canvas->setMatchWidthOrHeight(1);
    // Cleared so that onDestroy() does not set the canvas a second time.
    needsToAdjustMainCanvas_ = false;
  }
  // Read before the hangar is destroyed, which may take the finger with it. The finger exists only
  // if setup() ran no later than the level 10 mine state, so together with the state test below it
  // means the first purchase step was reached during this visit.
  const bool fingerLeft = closeButtonIntroductionFinger.get() != nullptr;
  gameObject().destroy();
  if (fingerLeft && menuController && menuController->menuIntroductionFinger.get() &&
      User::getIntroductionState() == GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST)
    if (auto* f = menuController->menuIntroductionFinger->getComponent<MenuIntroductionFinger>())
      f->startMovementAnimation();
}

void UpgradeController::onPositioningButtonClicked() {
  PopUpController* host = PopUpController::find();
  if (!host) return;
  // The fields are filled after showPopUp() returns, so the pop-up cannot use them while it is
  // being created.
  if (auto* popUp = host->showPopUp<PopUpUpgradePositioning>(GlobalConstants::POPUP_TYPE_UPGRADEPOSITIONING)) {
    popUp->dockNumbers = dockNumbers_;
    popUp->upgradeController = this;
  }
}

void UpgradeController::onOverviewButtonClicked() {
  PopUpController* host = PopUpController::find();
  if (!host) return;
  if (auto* popUp = host->showPopUp<PopUpUpgradeChangeSpaceship>(GlobalConstants::POPUP_TYPE_UPGRADECHANGESPACESHIP)) {
    popUp->detailsController = detailsController_.get();
    popUp->isOverviewMode = true;
  }
}

void UpgradeController::onNavigateLeftButtonClicked() {
  if (!navigationAllowed_) return;
  // Steps back and wraps from position 0 to position 4. The slide runs to the right, as the new
  // spaceship comes in from the left.
  currentSpaceshipNumber_ = currentSpaceshipNumber_ == 0 ? static_cast<int>(dockNumbers_.size()) - 1 : currentSpaceshipNumber_ - 1;
  showSpaceship(currentSpaceshipNumber_, true, true);
}

void UpgradeController::onNavigateRightButtonClicked() {
  if (!navigationAllowed_) return;
  // Wraps from position 4 to 0: (4 + 1) % 5 = 0. The slide runs to the left.
  currentSpaceshipNumber_ = (currentSpaceshipNumber_ + 1) % static_cast<int>(dockNumbers_.size());
  showSpaceship(currentSpaceshipNumber_, true, false);
}

}  // namespace game
