/*
 * Shows one of three views on the button, a count, a countdown bar or a box ready to open, chosen
 * by setupStatus() from the store. attach() builds the elements once, then wake() measures the
 * full bar, from which later progress is scaled. A countdown is a chain of delayed calls:
 * updateUnlockingProgress() draws one step and schedules the next, and on reaching zero goes back
 * to setupStatus(). The paths that leave or restart the countdown cancel its pending calls.
 */
#include "lootbox/MenuLootboxButton.h"

#include <algorithm>

#include "art/LootboxArt.h"
#include "art/MenuArt.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "data/rules/LootboxStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxClockHand.h"
#include "lootbox/LootboxMenuPanel.h"
#include "lootbox/LootboxUi.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

std::string tr(const char* key) { return Translations::Instance().translate(key); }

constexpr float kStatusY = -36;
constexpr float kIconY = 30;
constexpr float kIconSize = 92;

}  // namespace

MenuLootboxButton* MenuLootboxButton::attach(engine::GameObject& button) {
  if (auto* existing = button.getComponent<MenuLootboxButton>()) return existing;
  auto* self = button.addComponent<MenuLootboxButton>();
  const engine::Vec2 size = LootboxUi::rect(&button)->sizeDelta();
  // The button's own icon makes room for the status row and the label.
  for (engine::GameObject* child : button.children()) {
    if (child->name() != "Icon") continue;
    LootboxUi::rect(child)->setSizeDelta({kIconSize, kIconSize});
    LootboxUi::rect(child)->setAnchoredPosition({0, kIconY});
    self->icon = child->getComponent<engine::Image>()->handle<engine::Image>();
  }
  self->labelText =
      LootboxUi::text(button, "Label", {0, -size.y * 0.5f + 22}, {size.x - 12, 34}, 28)->handle<engine::Text>();

  engine::GameObject* countObject = LootboxUi::element(button, "Count", {0, kStatusY}, {size.x - 20, 36});
  self->count = countObject->handle();
  self->countText = LootboxUi::text(*countObject, "CountText", {0, 0}, {size.x - 20, 36}, 30)->handle<engine::Text>();

  engine::GameObject* barObject = LootboxUi::element(button, "Bar", {0, kStatusY}, {size.x - 20, 36});
  self->bar = barObject->handle();
  engine::Text* barText = nullptr;
  // On a button 200 wide the row is 180 wide: the bar, 130 wide and shifted right by 22, spans -43
  // to 87, and the clock, 38 wide around -72, ends at -53, which leaves a gap of 10.
  self->barStatus = LootboxUi::fillBar(*barObject, {22, 0}, {size.x - 70, 30}, 22, &barText)->handle<SpritePart>();
  self->barStatusText = barText->handle<engine::Text>();
  self->barClockHand =
      LootboxUi::clock(*barObject, {-(size.x - 20) * 0.5f + 18, 0}, 38)->handle<LootboxClockHand>();

  engine::GameObject* unlockedObject = LootboxUi::stretched(button, "Unlocked");
  self->unlocked = unlockedObject->handle();
  self->unlockedIcon = LootboxUi::image(*unlockedObject, "UnlockedIcon", lootboxart::BOX_SPACESHIP, {0, kIconY},
                                        {kIconSize, kIconSize})
                           ->handle<engine::Image>();
  self->unlockedText =
      LootboxUi::text(*unlockedObject, "UnlockedText", {0, kStatusY}, {size.x - 20, 36}, 28)->handle<engine::Text>();
  if (engine::Text* t = self->unlockedText.get()) t->setColor(engine::Color::rgba8(120, 230, 110));

  engine::Image* finger = LootboxUi::image(button, "IntroductionFinger", menuart::FINGER, {0, size.y * 0.5f + 60},
                                           {80, 94});
  finger->gameObject().setActive(false);
  self->introductionFinger = finger->gameObject().handle();
  // Comes last because it writes to the label and measures the bar through the handles set above.
  self->wake();
  return self;
}

void MenuLootboxButton::awake() {
  // The names must match the strings given to invoke(), which finds the methods by name.
  registerMethod("updateUnlockingProgress", [this] { updateUnlockingProgress(); });
  registerMethod("startClockHandAnimation", [this] { startClockHandAnimation(); });
}

void MenuLootboxButton::wake() {
  if (woken_) return;
  woken_ = true;
  LootboxUi::setText(labelText, tr("battle_menu_lootbox_button_label_text"));
  LootboxUi::setShown(bar, true);
  if (SpritePart* part = barStatus.get()) {
    // The size of the whole fill is kept here, before a partial fill is shown, as the measure for
    // 100% progress.
    part->init();
    unlockingBarStatusFullSize_ = part->fullsize();
  }
  if (User::hasDoneSeventhLootboxIntroduction())
    if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
}

void MenuLootboxButton::setupStatus() {
  // Each refresh starts from the same base, three views hidden and the button's icon shown, so
  // nothing of the former view remains.
  LootboxUi::setShown(bar, false);
  LootboxUi::setShown(unlocked, false);
  LootboxUi::setShown(count, false);
  if (engine::Image* i = icon.get()) i->gameObject().setActive(true);
  const int n = LootboxStore::getLootboxCount();
  if (n == 0) {
    cancelInvoke();
    earliestUnlockingLootbox_.reset();
    LootboxUi::setShown(count, true);
    LootboxUi::setText(countText, "-");
    return;
  }
  // The box is held as a value, so later ticks ask for its remaining time without searching for
  // the earliest box again.
  earliestUnlockingLootbox_ = LootboxStore::getEarliestUnlockingLootbox();
  if (earliestUnlockingLootbox_) {
    if (LootboxMenuPanel::isReadyToOpen(*earliestUnlockingLootbox_)) {
      cancelInvoke();
      showOpenStatus();
    } else {
      showUnlockingStatus();
    }
    return;
  }
  cancelInvoke();
  LootboxUi::setShown(count, true);
  LootboxUi::setText(countText, TextFormat::format(tr("battle_menu_lootbox_button_count_text"), n));
}

// Needs earliestUnlockingLootbox_ to hold a box; setupStatus() has checked that before calling.
void MenuLootboxButton::showOpenStatus() {
  LootboxUi::setShown(unlocked, true);
  if (engine::Image* i = icon.get()) i->gameObject().setActive(false);
  LootboxUi::setText(unlockedText, tr("battle_menu_lootbox_button_unlocked_text"));
  LootboxUi::showSpriteInRatio(unlockedIcon.get(), LootboxMenuPanel::lootboxSpriteName(earliestUnlockingLootbox_->type));
}

void MenuLootboxButton::showUnlockingStatus() {
  LootboxUi::setShown(bar, true);
  if (LootboxClockHand* hand = barClockHand.get()) hand->reset();
  // Without this, a refresh during a countdown would start a second chain beside the pending one,
  // and both would keep rescheduling themselves.
  cancelInvoke();
  updateUnlockingProgress();
}

void MenuLootboxButton::updateUnlockingProgress() {
  const std::uint16_t rem =
      earliestUnlockingLootbox_ ? LootboxStore::getRemainingDuration(*earliestUnlockingLootbox_) : 0;
  if (rem == 0) {
    cancelInvoke();
    setupStatus();
    return;
  }
  // An empty optional gave 0 above and returned, so there is a box to refer to here.
  const LootboxModel& box = *earliestUnlockingLootbox_;
  LootboxUi::setText(barStatusText, LootboxMenuPanel::generateDurationString(rem));
  // With a duration of 3600 and 900 left, p is 2700 / 3600 = 0.75, so a fill 120 wide shows its
  // first 90.
  const float p = static_cast<float>(box.duration - rem) / static_cast<float>(box.duration);
  if (SpritePart* part = barStatus.get())
    part->showPart({0, 0, p * unlockingBarStatusFullSize_.x, unlockingBarStatusFullSize_.y}, true);
  invoke("updateUnlockingProgress", 1.0f);
  // The hand starts 0.2 seconds before the next update, and each update schedules just one turn.
  invoke("startClockHandAnimation", 0.8f);
}

void MenuLootboxButton::startClockHandAnimation() {
  if (LootboxClockHand* hand = barClockHand.get()) hand->startTurn();
}

void MenuLootboxButton::onLootboxMenuClosed() {
  if (!User::hasDoneSeventhLootboxIntroduction()) return;
  if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
}

}  // namespace game
