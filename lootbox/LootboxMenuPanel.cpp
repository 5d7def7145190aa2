/*
 * Builds one panel of the lootbox menu and runs it for the next box of a single type. create()
 * lays out the widgets with one sub-view per state, start() fills in what depends on the type, and
 * setupStatus() then picks the view from the box's start stamp and time left. While a box unlocks,
 * a timed call repeats once a second and redraws the bar, the clock and the falling price until no
 * time is left, when it hands back to setupStatus(). The click handlers change the box through
 * LootboxStore, report it through LootboxApiCalls and choose the view again. The box in
 * lootboxModel_ is shared state that may be empty, so code reached from outside setupStatus()
 * tests it first.
 */
#include "lootbox/LootboxMenuPanel.h"

#include <algorithm>
#include <cmath>

#include "art/LootboxArt.h"
#include "art/MenuArt.h"
#include "art/WidgetArt.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "data/rules/LootboxStore.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxClockHand.h"
#include "lootbox/LootboxMenuController.h"
#include "lootbox/LootboxUi.h"
#include "server/LootboxApiCalls.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

std::string tr(const char* key) { return Translations::Instance().translate(key); }

constexpr engine::Vec2 kFingerOffset{20, 0};
// The panel's rows from the top window down: the title, the content line,
// the row of the view (time, bar, info) and the view's button, which keeps a
// margin to the panel's frame.
constexpr float kTitleY = -20;
constexpr float kContentY = -86;
constexpr float kRowY = -184;
constexpr float kButtonY = -296;

// Puts a view's main button at the common place and size, so switching views does not move it. The
// text inside it comes back through `label`.
engine::Button* viewButton(engine::GameObject& view, const char* name, const char* sprite, engine::Text** label) {
  return LootboxUi::button(view, name, sprite, {0, kButtonY}, {360, 116}, label, 40);
}

}  // namespace

// Builds the widget tree and stores handles to it, but sets neither lootboxType, panelNumber nor
// lootboxMenuController. start() reads the first two, so they have to be in place before it runs.
LootboxMenuPanel* LootboxMenuPanel::create(engine::GameObject& parent) {
  engine::GameObject* root = LootboxUi::element(parent, "LootboxMenuPanel", {0, 0}, SIZE);
  engine::Image* shadowImage =
      LootboxUi::image(*root, "Shadow", lootboxart::PANEL_SHADOW, {12, -14}, SIZE, true);
  LootboxUi::image(*root, "Background", lootboxart::PANEL, {0, 0}, SIZE, true);
  auto* self = root->addComponent<LootboxMenuPanel>();
  self->shadow = shadowImage->gameObject().handle();

  // Positions count from the panel's centre. The window is 344 high and centred 190 below the top
  // edge, which leaves 190 - 172 = 18 units of frame above it, the same as the 18 left at each
  // side by SIZE.x - 36.
  const float topY = SIZE.y * 0.5f - 190;
  self->topWindowColorImage =
      LootboxUi::image(*root, "TopWindow", lootboxart::PANEL_TOP, {0, topY}, {SIZE.x - 36, 344}, true)
          ->handle<engine::Image>();
  self->topWindowLootboxImage =
      LootboxUi::image(*root, "LootboxImage", lootboxart::BOX_SPACESHIP, {0, topY}, {290, 290})->handle<engine::Image>();

  // On the panel's corner, over the frame, so it stands out from the top window of the same tint.
  engine::GameObject* badge = LootboxUi::element(*root, "Count", {SIZE.x * 0.5f - 14, SIZE.y * 0.5f - 14}, {84, 84});
  self->count = badge->handle();
  // Two copies of one badge sprite lie on each other, 84 and 68 units wide, so the larger shows as
  // a rim of 8 units around the smaller. Both get the same tint in start(); the lower alpha of the
  // inner one is what tells them apart.
  self->countColorImage = LootboxUi::image(*badge, "Color", lootboxart::BADGE, {0, 0}, {84, 84})->handle<engine::Image>();
  self->countColorOverlayImage =
      LootboxUi::image(*badge, "Overlay", lootboxart::BADGE, {0, 0}, {68, 68})->handle<engine::Image>();
  if (engine::Image* overlay = self->countColorOverlayImage.get()) overlay->setAlpha(0.6f);
  self->countText = LootboxUi::text(*badge, "CountText", {0, 0}, {84, 84}, 36)->handle<engine::Text>();

  self->statusInfoText = LootboxUi::text(*root, "StatusInfoText", {0, kTitleY}, {SIZE.x - 40, 56}, 40)
                             ->handle<engine::Text>();
  self->contentIcon = LootboxUi::image(*root, "ContentIcon", lootboxart::CONTENT_SPACESHIP, {-150, kContentY}, {64, 64})
                          ->handle<engine::Image>();
  self->contentText = LootboxUi::text(*root, "ContentText", {40, kContentY}, {300, 56}, 32, engine::TextAnchor::MiddleLeft,
                                      engine::FontFace::Regular)
                          ->handle<engine::Text>();

  // Reused by the viewButton() calls below, each of which overwrites it. The handle to a button's
  // text must be taken before the next button is built.
  engine::Text* label = nullptr;
  // Start unlock: how long it takes, and the button.
  engine::GameObject* startView = LootboxUi::stretched(*root, "StartUnlock");
  self->startUnlock = startView->handle();
  LootboxUi::image(*startView, "Clock", widgetart::CLOCK_FACE, {-96, kRowY}, {52, 52});
  self->startUnlockDurationText = LootboxUi::text(*startView, "Duration", {30, kRowY}, {200, 56}, 38,
                                                  engine::TextAnchor::MiddleLeft)
                                      ->handle<engine::Text>();
  self->startUnlockButton = viewButton(*startView, "StartUnlockButton", lootboxart::BUTTON_GREEN, &label)
                                ->handle<engine::Button>();
  self->startUnlockButtonText = label->handle<engine::Text>();

  // Unlocking: bar with the time left and the ticking clock, and buy-now.
  engine::GameObject* unlockView = LootboxUi::stretched(*root, "Unlocking");
  self->unlocking = unlockView->handle();
  const engine::Vec2 barSize{330, 46};
  engine::Text* barText = nullptr;
  // The bar is 330 wide around x = 24, so its left edge is at -141. The clock, 64 wide around
  // -176, ends at -144 and just clears it.
  self->unlockingBarStatus =
      LootboxUi::fillBar(*unlockView, {24, kRowY}, barSize, 32, &barText)->handle<SpritePart>();
  self->unlockingBarStatusText = barText->handle<engine::Text>();
  self->unlockingClockHand = LootboxUi::clock(*unlockView, {-176, kRowY}, 64)->handle<LootboxClockHand>();
  engine::Button* buy = viewButton(*unlockView, "BuyButton", lootboxart::BUTTON_BLUE, &label);
  self->unlockingBuyButton = buy->handle<engine::Button>();
  self->unlockingBuyButtonText = label->handle<engine::Text>();
  // Two lines on the button: the word above, the price with its diamond below.
  LootboxUi::rect(&label->gameObject())->setAnchoredPosition({0, 22});
  LootboxUi::rect(&label->gameObject())->setSizeDelta({336, 46});
  label->setFontSize(34);
  // The icon ends at x = -8 and the price's box begins at 5, so the left-aligned number follows
  // right after the diamond. showUnlockingStatus() moves the price to the middle when there is no
  // icon.
  self->unlockingBuyButtonDiamondIcon_ =
      LootboxUi::image(buy->gameObject(), "Diamond", widgetart::DIAMOND, {-28, -26}, {40, 40})->gameObject().handle();
  self->unlockingBuyButtonDiamondsText =
      LootboxUi::text(buy->gameObject(), "Price", {100, -26}, {190, 44}, 34, engine::TextAnchor::MiddleLeft)
          ->handle<engine::Text>();

  // Open: the ready line stands where the other views show their title, so
  // the panel keeps one, and the button.
  engine::GameObject* openView = LootboxUi::stretched(*root, "Open");
  self->open = openView->handle();
  self->openInfoText = LootboxUi::text(*openView, "OpenInfoText", {0, kTitleY}, {SIZE.x - 30, 56}, 32)
                           ->handle<engine::Text>();
  self->openButton = viewButton(*openView, "OpenButton", lootboxart::BUTTON_GREEN, &label)->handle<engine::Button>();
  self->openButtonText = label->handle<engine::Text>();

  // No box: the type's name over the picture and a line where the buttons are.
  engine::GameObject* noBoxView = LootboxUi::stretched(*root, "NoLootbox");
  self->noLootbox = noBoxView->handle();
  self->noLootboxOverlayText = LootboxUi::text(*noBoxView, "OverlayText", {0, kTitleY}, {SIZE.x - 40, 56}, 40)
                                   ->handle<engine::Text>();
  self->noLootboxText = LootboxUi::text(*noBoxView, "Text", {0, kButtonY + 40}, {SIZE.x - 60, 140}, 34,
                                        engine::TextAnchor::MiddleCenter, engine::FontFace::Regular)
                            ->handle<engine::Text>();

  engine::Image* finger = LootboxUi::image(*root, "IntroductionFinger", menuart::FINGER,
                                           {SIZE.x * 0.5f - 20, kButtonY - 30}, {100, 116});
  // The finger must not move by itself, because only start() knows whether this panel is the one
  // that needs it.
  finger->gameObject().addComponent<BattleMenuIntroductionFinger>()->autostartAnimation = false;
  self->introductionFinger = finger->gameObject().handle();

  // The handlers test the box's state again themselves, so a click that arrives after the state
  // has changed does nothing.
  self->subscribe(self->startUnlockButton->onClick(), [self] { self->onStartUnlockButtonClicked(); });
  self->subscribe(buy->onClick(), [self] { self->onBuyButtonClicked(); });
  self->subscribe(self->openButton->onClick(), [self] { self->onOpenButtonClicked(); });
  return self;
}

// invoke() finds its target by name. The strings here must match those used in
// updateUnlockingProgress(), or the countdown would stop after its first tick.
void LootboxMenuPanel::awake() {
  registerMethod("updateUnlockingProgress", [this] { updateUnlockingProgress(); });
  registerMethod("startClockHandAnimation", [this] { startClockHandAnimation(); });
}

// Completes the panel once its type is known. The bar's size, the tint and the price colour are
// read or set before setupStatus(), which may already draw an unlocking box and use them.
void LootboxMenuPanel::start() {
  subscribe(GameController::eventOnDiamondsChanged(), [this](std::int32_t diamonds) { onDiamondsChanged(diamonds); });
  // The full size is read after init() and kept, because every tick works out the visible width
  // from it and not from the part shown last.
  if (SpritePart* bar = unlockingBarStatus.get()) {
    bar->init();
    unlockingBarStatusFullSize_ = bar->fullsize();
  }
  loadLootbox();
  for (const auto& image : {countColorImage, countColorOverlayImage, topWindowColorImage}) {
    if (engine::Image* i = image.get()) {
      // The alpha is saved and put back around setColor(), so the tint does not wipe out the 0.6
      // given to the badge's inner layer in create().
      const float alpha = i->alpha();
      i->setColor(GlobalConstants::getColorByHtml(TOP_WINDOW_COLOR));
      i->setAlpha(alpha);
    }
  }
  setupLootboxImage();
  setupContent();
  if (engine::RectTransform* r = LootboxUi::rect(topWindowLootboxImage.get() ? &topWindowLootboxImage->gameObject()
                                                                              : nullptr)) {
    // The picture drifts between 5 units above and 5 units below its layout position, 10 units per
    // pass.
    const engine::Vec2 p = r->anchoredPosition();
    lootboxAnimationStartPosition_ = {p.x, p.y + 5};
    lootboxAnimationEndPosition_ = {p.x, p.y - 5};
  }
  // Each step of panelNumber starts the drift about a third of a pass further on, so neighbouring
  // panels do not bob in step: number 2 begins at 0.66.
  lootboxAnimationLerpTime_ = static_cast<float>(panelNumber) * 0.33f;

  const std::string typeLabel = getTypeLabelText(lootboxType);
  LootboxUi::setText(startUnlockButtonText, tr("lootbox_menu_startunlock_button_text"));
  LootboxUi::setText(unlockingBuyButtonText, tr("lootbox_menu_unlocking_button_text"));
  LootboxUi::setText(openButtonText, tr("lootbox_menu_open_button_text"));
  LootboxUi::setText(openInfoText, typeLabel + tr("lootbox_menu_open_info_text"));
  LootboxUi::setText(noLootboxText, tr("lootbox_menu_nolootbox_text"));
  LootboxUi::setText(noLootboxOverlayText, typeLabel);
  // Remembers the colour for a price the player can pay. It has to be read before setupStatus(),
  // which can already recolour the text for a player with too few diamonds.
  if (engine::Text* price = unlockingBuyButtonDiamondsText.get()) activeUnlockingBuyButtonTextColor_ = price->color();
  setupStatus();

  // Only the spaceship panel points the way, and only at a box it can act on:
  // a finger over an empty panel would point at nothing.
  if (lootboxType == GameConstants::LOOTBOX_TYPE_SPACESHIP && !User::hasDoneSeventhLootboxIntroduction() &&
      lootboxModel_) {
    if (engine::GameObject* finger = introductionFinger.get()) {
      auto* bob = finger->getComponent<BattleMenuIntroductionFinger>();
      bob->resetAnimationPositions(LootboxUi::rect(finger)->anchoredPosition(), kFingerOffset);
      bob->startAnimation();
    }
  } else {
    destroyFinger();
  }
}

// Fetches the next box of this type and the number held. With none held the badge is hidden and
// its text left alone. Callers follow this with setupContent() and setupStatus(), since nothing
// else is redrawn here.
void LootboxMenuPanel::loadLootbox() {
  lootboxModel_ = LootboxStore::getNextLootboxByType(lootboxType);
  const int n = LootboxStore::getLootboxTypeCount(lootboxType);
  LootboxUi::setShown(count, n > 0);
  if (n > 0) LootboxUi::setText(countText, TextFormat::format(tr("lootbox_menu_count_text"), n));
}

// Picks up a changed stock after start() has run. The picture, the tint and the type's labels
// depend on lootboxType alone and are not set again.
void LootboxMenuPanel::refreshPanel() {
  loadLootbox();
  setupContent();
  setupStatus();
}

// A type other than spaceship or cards gets the objects picture. getTypeLabelText() and
// setupContent() fall back in the same way, so picture, label and icon agree.
const char* LootboxMenuPanel::lootboxSpriteName(int type) {
  switch (type) {
    case GameConstants::LOOTBOX_TYPE_SPACESHIP: return lootboxart::BOX_SPACESHIP;
    case GameConstants::LOOTBOX_TYPE_CARDS: return lootboxart::BOX_CARDS;
    default: return lootboxart::BOX_OBJECTS;
  }
}

std::string LootboxMenuPanel::getTypeLabelText(int type) {
  switch (type) {
    case GameConstants::LOOTBOX_TYPE_SPACESHIP: return tr("lootbox_menu_type_spaceship");
    case GameConstants::LOOTBOX_TYPE_CARDS: return tr("lootbox_menu_type_cards");
    default: return tr("lootbox_menu_type_objects");
  }
}

void LootboxMenuPanel::setupLootboxImage() {
  LootboxUi::showSpriteInRatio(topWindowLootboxImage.get(), lootboxSpriteName(lootboxType));
}

// The icon depends on the type alone and is set even without a box; the text needs the box's
// contents, hence the return between them.
void LootboxMenuPanel::setupContent() {
  const char* icon = lootboxType == GameConstants::LOOTBOX_TYPE_SPACESHIP ? lootboxart::CONTENT_SPACESHIP
                     : lootboxType == GameConstants::LOOTBOX_TYPE_CARDS   ? lootboxart::CONTENT_CARDS
                                                                          : lootboxart::CONTENT_OBJECTS;
  LootboxUi::showSpriteInRatio(contentIcon.get(), icon);
  if (!lootboxModel_) return;
  const LootboxModel& box = *lootboxModel_;
  if (lootboxType == GameConstants::LOOTBOX_TYPE_SPACESHIP) {
    LootboxUi::setText(contentText, TextFormat::format(tr("lootbox_menu_content_type_spaceship_text"), 1));
  } else if (lootboxType == GameConstants::LOOTBOX_TYPE_CARDS) {
    // Counts the filled card slots and not the cards: counts of 5, 0 and 3 give 2. The objects
    // branch does the same with cash and diamonds, so its result is 0, 1 or 2.
    const int kinds = (box.card1Count != 0) + (box.card2Count != 0) + (box.card3Count != 0);
    LootboxUi::setText(contentText, TextFormat::format(tr("lootbox_menu_content_type_cards_text"), kinds));
  } else {
    const int items = (box.moneyPercentage != 0) + (box.diamonds != 0);
    LootboxUi::setText(contentText, TextFormat::format(tr("lootbox_menu_content_type_objects_text"), items));
  }
}

// Sets all four views on every call, so the previous one needs no separate hiding. The callers
// pass exactly one true, as the views overlap on the panel.
void LootboxMenuPanel::showViews(bool noBox, bool startView, bool unlockView, bool openView) {
  LootboxUi::setShown(noLootbox, noBox);
  LootboxUi::setShown(startUnlock, startView);
  LootboxUi::setShown(unlocking, unlockView);
  LootboxUi::setShown(open, openView);
}

// The order of the tests matters. An empty model must be caught first, because the start and
// unlocking views read the box without a test of their own. Ready comes before unlocking, because
// a box with no time left can still report that it is unlocking.
void LootboxMenuPanel::setupStatus() {
  if (!lootboxModel_) {
    noLootboxAvailableStatus();
  } else if (isReadyToOpen(*lootboxModel_)) {
    showOpenStatus();
  } else if (lootboxModel_->isUnlocking()) {
    showUnlockingStatus();
  } else {
    showStartUnlockStatus();
  }
}

// The common title is hidden because this view brings its own text at the same height; both would
// otherwise be drawn over each other. The open view hides it for the same reason.
void LootboxMenuPanel::noLootboxAvailableStatus() {
  cancelInvoke();
  showViews(true, false, false, false);
  LootboxUi::setShown(statusInfoText, false);
}

void LootboxMenuPanel::showOpenStatus() {
  cancelInvoke();
  showViews(false, false, false, true);
  LootboxUi::setShown(statusInfoText, false);
  LootboxUi::setText(statusInfoText, "");
}

// Shows the whole duration, as the countdown has not begun. cancelInvoke() drops a tick left from
// an earlier box, which would otherwise still run on this one.
void LootboxMenuPanel::showStartUnlockStatus() {
  cancelInvoke();
  showViews(false, true, false, false);
  LootboxUi::setShown(statusInfoText, true);
  LootboxUi::setText(statusInfoText, getTypeLabelText(lootboxType));
  LootboxUi::setText(startUnlockDurationText, generateDurationString(lootboxModel_->duration));
}

// Prepares the fixed parts of the countdown view and then runs the first tick at once, so the bar
// and the time are right from the first moment and not a second later.
void LootboxMenuPanel::showUnlockingStatus() {
  showViews(false, false, true, false);
  LootboxUi::setShown(statusInfoText, true);
  LootboxUi::setText(statusInfoText, tr("lootbox_menu_status_info_text_unlocking"));
  // The word for a free skip is set first as the default. For a box with a cost,
  // updateUnlockingProgress() replaces it with the number before this method returns, unless the
  // time has run out.
  LootboxUi::setText(unlockingBuyButtonDiamondsText, tr("lootbox_menu_unlocking_free_text"));
  // A free skip shows no diamond beside its word; the word then stands centred.
  const bool free = lootboxModel_->openDiamondsCost == 0;
  LootboxUi::setShown(unlockingBuyButtonDiamondIcon_, !free);
  if (engine::Text* price = unlockingBuyButtonDiamondsText.get()) {
    price->setAlignment(free ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    // 100 and -26 are the price's position from create(). They are written again here because an
    // earlier free box may have moved the text to the middle.
    price->rectTransform().setAnchoredPosition({free ? 0.0f : 100.0f, -26});
  }
  if (LootboxClockHand* hand = unlockingClockHand.get()) hand->reset();
  // Pending ticks are dropped before a new chain starts. A refresh during a countdown would
  // otherwise leave two chains running, each scheduling its own next call.
  cancelInvoke();
  updateUnlockingProgress();
}

// A started box with no time left is ready, also when its start stamp lies
// ahead of the clock and its duration is 0: judged by the start and end stamps
// alone, such a box would count as unlocking with nothing left to count down,
// and the view and its tick would hand it back and forth for ever.
bool LootboxMenuPanel::isReadyToOpen(const LootboxModel& box) {
  // The start stamp is tested because a box that was not started is not ready, however short its
  // duration.
  return box.startTime != 0 && LootboxStore::getRemainingDuration(box) == 0;
}

// Shows at most two units and drops the smaller rest. 45 gives seconds, 125 gives 2 minutes 5
// seconds, 605 gives just 10 minutes because seconds are left out from ten minutes on, 3600 gives
// 1 hour, and 3725 gives 1 hour 2 minutes. Negative input counts as 0.
std::string LootboxMenuPanel::generateDurationString(int duration) {
  const int d = std::max(duration, 0);
  if (d < 60) return TextFormat::format(tr("lootbox_menu_duration_seconds"), d);
  const int m = d / 60;
  const int s = d - 60 * m;
  if (m >= 60) {
    const int h = m / 60;
    const int r = m - 60 * h;
    if (r != 0) return TextFormat::format(tr("lootbox_menu_duration_hours"), h, r);
    return TextFormat::format(tr("lootbox_menu_duration_hours_short"), h);
  }
  if (s != 0 && m < 10) return TextFormat::format(tr("lootbox_menu_duration_minutes"), m, s);
  return TextFormat::format(tr("lootbox_menu_duration_minutes_short"), m);
}

// Despite the name, the result is the part already done, from 0 at the start to 1 at the end: a
// duration of 3600 with 900 left gives 0.75. A missing box or a duration of 0 counts as done,
// which also avoids dividing by zero.
float LootboxMenuPanel::calculateRemainingUnlockingPercentage(std::uint16_t remainingDuration) const {
  if (!lootboxModel_ || lootboxModel_->duration == 0) return 1.0f;
  const float duration = static_cast<float>(lootboxModel_->duration);
  return (duration - static_cast<float>(remainingDuration)) / duration;
}

// The price falls with the time left and is rounded up. A full cost of 10 with 0.75 done gives
// 2.5, so 3 diamonds. The lower limit of 1 would also turn a cost of 0 into 1, so free boxes must
// be sorted out by the caller, as updateUnlockingProgress() and currentPrice() do.
int LootboxMenuPanel::calculateRemainingUnlockingDiamondsCost(float remainingPercentage) const {
  if (!lootboxModel_) return 0;
  const float cost = (1.0f - remainingPercentage) * static_cast<float>(lootboxModel_->openDiamondsCost);
  return std::max(1, static_cast<int>(std::ceil(cost)));
}

// One tick of the countdown. It works from the store's remaining time and does not count its own
// calls, so a late or missed tick causes no drift.
void LootboxMenuPanel::updateUnlockingProgress() {
  if (!lootboxModel_) return;
  // The store keeps the time left within the box's duration, also when the
  // clock was set back.
  const std::uint16_t rem = LootboxStore::getRemainingDuration(*lootboxModel_);
  if (rem == 0) {
    // The chain ends here: setupStatus() now finds the box ready and shows the open view, and the
    // main menu is told so its lootbox button can follow.
    cancelInvoke();
    setupStatus();
    if (LootboxMenuController* menu = lootboxMenuController.get())
      if (MenuController* mainMenu = menu->mainMenu()) mainMenu->needsToUpdateLootboxButton();
    return;
  }
  const float p = calculateRemainingUnlockingPercentage(rem);
  LootboxUi::setText(unlockingBarStatusText, generateDurationString(rem));
  // The width shown is the done part of the full width, so the bar grows from empty to full: 0.75
  // done shows three quarters of it.
  if (SpritePart* bar = unlockingBarStatus.get())
    bar->showPart({0, 0, p * unlockingBarStatusFullSize_.x, unlockingBarStatusFullSize_.y}, true);
  if (lootboxModel_->openDiamondsCost != 0) {
    // The new price must be stored before onDiamondsChanged() runs, because that method compares
    // the balance with the stored value. The check is repeated each tick since a falling price can
    // become affordable without any change in the balance. With no game controller the balance
    // counts as 0.
    lastCalculateRemainingUnlockingDiamondsCost_ = calculateRemainingUnlockingDiamondsCost(p);
    GameController* gc = GameController::find();
    onDiamondsChanged(gc ? gc->getDiamonds() : 0);
    LootboxUi::setText(unlockingBuyButtonDiamondsText, std::to_string(lastCalculateRemainingUnlockingDiamondsCost_));
  }
  // Each tick books the next one. The clock hand is started 0.2 seconds before it, so its turn
  // leads into the moment when the time changes.
  invoke("updateUnlockingProgress", 1.0f);
  invoke("startClockHandAnimation", 0.8f);
}

void LootboxMenuPanel::startClockHandAnimation() {
  if (LootboxClockHand* hand = unlockingClockHand.get()) hand->startTurn();
}

void LootboxMenuPanel::update(float deltaTime) { lootboxAnimation(deltaTime); }

// Moves the picture back and forth: one pass takes LOOTBOX_ANIMATION_DURATION, then the two ends
// are swapped. The clamp keeps a long frame from pushing the picture past its end, and the time
// beyond the end is dropped, not carried into the next pass.
void LootboxMenuPanel::lootboxAnimation(float deltaTime) {
  engine::Image* picture = topWindowLootboxImage.get();
  if (!picture) return;
  lootboxAnimationLerpTime_ += deltaTime / LOOTBOX_ANIMATION_DURATION;
  const float t = std::clamp(lootboxAnimationLerpTime_, 0.0f, 1.0f);
  const engine::Vec2 a = lootboxAnimationStartPosition_;
  const engine::Vec2 b = lootboxAnimationEndPosition_;
  picture->rectTransform().setAnchoredPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  if (lootboxAnimationLerpTime_ > 1) {
    lootboxAnimationLerpTime_ = 0;
    std::swap(lootboxAnimationStartPosition_, lootboxAnimationEndPosition_);
  }
}

// Returns the price worked out by the last tick instead of a fresh one, so the player pays the
// number shown on the button. A missing box and a free one both give 0.
int LootboxMenuPanel::currentPrice() const {
  if (!lootboxModel_ || lootboxModel_->openDiamondsCost == 0) return 0;
  return lastCalculateRemainingUnlockingDiamondsCost_;
}

// Called on a change of the balance and from each tick of a box with a cost. The state test keeps
// the event from touching the button while another view is shown.
void LootboxMenuPanel::onDiamondsChanged(std::int32_t diamonds) {
  if (!lootboxModel_ || !lootboxModel_->isUnlocking() || isReadyToOpen(*lootboxModel_)) return;
  const bool affordable = diamonds >= currentPrice();
  if (engine::Button* b = unlockingBuyButton.get()) {
    // An unaffordable button is dimmed to about 0.55 and loses its press effect, but it is not
    // disabled here: a click still reaches onBuyButtonClicked(), which explains what is missing.
    b->setTransition(affordable ? engine::Button::Transition::ColorTint : engine::Button::Transition::None);
    if (auto* face = b->gameObject().getComponent<engine::Image>()) {
      face->setColor(engine::Color::white());
      face->setAlpha(affordable ? 1.0f : 140.0f / 255.0f);
    }
  }
  if (engine::Text* price = unlockingBuyButtonDiamondsText.get())
    price->setColor(affordable ? activeUnlockingBuyButtonTextColor_
                               : GlobalConstants::getColorByHtml(INACTIVE_PRICE_COLOR));
}

// A box with a start stamp is refused, so a second click cannot restart the countdown. The store
// changes the box first, then the call is sent with it, and setupStatus() chooses the view from
// the result.
void LootboxMenuPanel::onStartUnlockButtonClicked() {
  if (!lootboxModel_ || lootboxModel_->startTime != 0) return;
  LootboxStore::startUnlock(*lootboxModel_);
  LootboxApiCalls::startUnlock(*lootboxModel_);
  setupStatus();
  if (LootboxMenuController* menu = lootboxMenuController.get())
    if (MenuController* mainMenu = menu->mainMenu()) mainMenu->needsToUpdateLootboxButton();
}

void LootboxMenuPanel::onBuyButtonClicked() {
  if (!lootboxModel_ || !lootboxModel_->isUnlocking() || isReadyToOpen(*lootboxModel_)) return;
  GameController* gc = GameController::find();
  if (!gc) return;
  // The price is read once, before the store touches the box, so the amount checked and the amount
  // taken are the same.
  const int price = currentPrice();
  if (gc->getDiamonds() < price) {
    gc->showInfoBanner(tr("battle_menu_info_banner_not_enough_diamonds"));
    return;
  }
  // The countdown is stopped before the purchase changes the box, so no tick is left waiting once
  // the box is being opened.
  cancelInvoke();
  LootboxStore::buy(*lootboxModel_);
  LootboxApiCalls::buy(*lootboxModel_);
  gc->decreaseDiamonds(price);
  setupStatus();
  if (LootboxMenuController* menu = lootboxMenuController.get())
    if (MenuController* mainMenu = menu->mainMenu()) mainMenu->needsToUpdateLootboxButton();
  openThisLootbox();
}

// Unlike a purchase, opening a ready box costs nothing and changes nothing in the store here; it
// goes straight to the opening.
void LootboxMenuPanel::onOpenButtonClicked() {
  if (!lootboxModel_ || !isReadyToOpen(*lootboxModel_)) return;
  openThisLootbox();
}

// Shared end of buying and opening. The finger goes first, since the player has now done what it
// pointed at. The menu runs the opening and receives the picture's current sprite, or an empty one
// if the picture is gone.
void LootboxMenuPanel::openThisLootbox() {
  destroyFinger();
  LootboxMenuController* menu = lootboxMenuController.get();
  if (!menu || !lootboxModel_) return;
  engine::Image* picture = topWindowLootboxImage.get();
  menu->openLootbox(*lootboxModel_, picture ? picture->sprite() : engine::SpritePtr{});
}

// Called from start() on panels that need no finger and again when a box is opened, so the handle
// is tested first: the finger may be gone already.
void LootboxMenuPanel::destroyFinger() {
  if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
}

}  // namespace game
