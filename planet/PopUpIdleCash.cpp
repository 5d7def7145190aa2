/*
 * Pays the idle money into the wallet and words the time away. Offers may arrive before or after
 * start, so takeOffer only stores the figures and showTexts waits until the pop-up has started.
 * The collect button, the overlay, the close button and destruction all lead to onClose, where one
 * flag lets a single call pay. The payment is framed by two counts of affordable upgrades, whose
 * difference is what gets tracked.
 */
#include "planet/PopUpIdleCash.h"

#include "data/Analytics.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/UnitModel.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "planet/UnitUpgradeCalculator.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/ShellHooks.h"
#include "shell/Translations.h"

namespace game {
namespace {

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

// A whole part and its rest: the rest shown only when it is not zero.
std::string durationText(std::uint32_t whole, std::uint32_t rest, const char* fullKey, const char* shortKey) {
  if (rest == 0) return TextFormat::format(tr(shortKey), whole);
  return TextFormat::format(tr(fullKey), whole, rest);
}

// Single precision, rounded down, as the durations were always counted.
std::uint32_t floorDivide(std::uint32_t value, float divisor) {
  return static_cast<std::uint32_t>(static_cast<float>(value) / divisor);
}

}  // namespace

void PopUpIdleCash::start() {
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  if (PopUpController* host = PopUpController::find()) {
    popUpController_ = host->handle<PopUpController>();
    host->setupPopUp(0.0f, 0.0f, tr("popup_idlecash_title"), GlobalConstants::getColorByHtml("#d2d2d2"),
                     GlobalConstants::getColorByHtml("#3A6E89"), GlobalConstants::getColorByHtml("#2C5165"), true,
                     false);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
  }
  // Has to be set before showTexts, which does nothing until then.
  started_ = true;
  showTexts();
  if (engine::Text* text = descriptionText.get()) text->setText(tr("popup_idlecash_description_text"));
  if (engine::Text* text = buttonLabelText.get()) text->setText(tr("popup_idlecash_collect_text"));
}

void PopUpIdleCash::showTexts() {
  if (!started_) return;
  if (engine::Text* text = moneyValueText.get()) text->setText(money.ToString());
  if (engine::Text* text = idleDurationText.get()) text->setText(generateIdleDurationString(secondsSinceLastLeave));
}

void PopUpIdleCash::takeOffer(const IdleCashOffer& offer, bool addToOpen) {
  if (credited_) {
    // Already paid: a new offer must not ride on a closing pop-up.
    engine::Log::warning("PopUpIdleCash: offer for a pop-up that has already paid out; not added");
    return;
  }
  if (addToOpen) {
    // Adding lets one payment cover both absences: 3600 seconds on screen and an offer of 1800
    // become 5400, shown as one hour and 30 minutes.
    money = money.add(offer.money);
    elixir = elixir.add(offer.elixir);
    secondsSinceLastLeave += offer.seconds;
  } else {
    money = offer.money;
    elixir = offer.elixir;
    secondsSinceLastLeave = offer.seconds;
  }
  showTexts();
}

void PopUpIdleCash::onOkClicked() {
  // Paying comes before closing, so whatever the closing calls back into this pop-up finds the
  // money already credited.
  onClose();
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

void PopUpIdleCash::onOverlayClicked() { onOkClicked(); }

// Pays only; unlike the collect button it does not ask the host to close.
void PopUpIdleCash::onCloseButtonClicked() { onClose(); }

// Replaced by another pop-up before the player collected: the money is
// still the player's.
void PopUpIdleCash::onDestroy() {
  // The game may already be gone when the scene is torn down; testing for it here avoids the error
  // that onClose would log.
  if (!credited_ && gameController_) onClose();
}

// Shows the largest unit that fits and the one below it, and drops the rest. 3725 seconds are 62
// minutes, so one hour and 2 minutes, without the last 5 seconds; 90000 seconds are 25 hours, so
// one day and one hour.
std::string PopUpIdleCash::generateIdleDurationString(std::uint32_t s) {
  if (s < 60) return TextFormat::format(tr("popup_idlecash_duration_seconds"), s);
  const std::uint32_t m = floorDivide(s, 60.0f);
  if (m < 60)
    return durationText(m, s - 60 * m, "popup_idlecash_duration_minutes", "popup_idlecash_duration_minutes_short");
  const std::uint32_t h = floorDivide(m, 60.0f);
  if (h < 24)
    return durationText(h, m - 60 * h, "popup_idlecash_duration_hours", "popup_idlecash_duration_hours_short");
  const std::uint32_t d = floorDivide(h, 24.0f);
  return durationText(d, h - 24 * d, "popup_idlecash_duration_days", "popup_idlecash_duration_days_short");
}

int PopUpIdleCash::calculateUpgradeCount(const UnitModel& unitModel, const CurrencyModel& wallet) {
  return UnitUpgradeCalculator::idleCashUpgradeCount(unitModel, wallet);
}

int PopUpIdleCash::meanUpgradeCount(const CurrencyModel& wallet) {
  const UnitModel* collector = UnitStore::getMaterialCollectorModel();
  const UnitModel* boss = UnitStore::getBoss();
  // With either model absent both measurements give 0, so no event follows, while the money is
  // still paid.
  if (!collector || !boss) return 0;
  const int sum = calculateUpgradeCount(*collector, wallet) + calculateUpgradeCount(*boss, wallet);
  return (sum + 1) / 2;  // the mean, rounded up
}

// Each limit belongs to its own step: 10 still counts as the first, 11 as the second, and anything
// above 200 as the last.
const char* PopUpIdleCash::upgradesEventName(int before) {
  if (before <= 10) return Analytics::EVENT_IDLECASH_UPGRADES_10;
  if (before <= 20) return Analytics::EVENT_IDLECASH_UPGRADES_20;
  if (before <= 50) return Analytics::EVENT_IDLECASH_UPGRADES_50;
  if (before <= 75) return Analytics::EVENT_IDLECASH_UPGRADES_75;
  if (before <= 100) return Analytics::EVENT_IDLECASH_UPGRADES_100;
  if (before <= 125) return Analytics::EVENT_IDLECASH_UPGRADES_125;
  if (before <= 150) return Analytics::EVENT_IDLECASH_UPGRADES_150;
  if (before <= 200) return Analytics::EVENT_IDLECASH_UPGRADES_200;
  return Analytics::EVENT_IDLECASH_UPGRADES_MORE;
}

void PopUpIdleCash::onClose() {
  if (credited_) return;
  GameController* game = gameController_.get();
  // The flag stays unset here, so a later call can still pay.
  if (!game) {
    engine::Log::error("PopUpIdleCash: no game state; the idle cash stays unpaid");
    return;
  }
  // Set before the wallet changes, so that nothing set off by the new money can pay a second time.
  credited_ = true;
  const int before = meanUpgradeCount(game->getMoney());
  game->increaseMoney(money);
  const int after = meanUpgradeCount(game->getMoney());
  // The event is chosen by the count before paying and carries the gain: from 12 to 15 upgrades, a
  // gain of 3 is tracked under the step that ends at 20.
  if (after - before < 1) return;
  Analytics::track(upgradesEventName(before),
                   {{"upgrades", std::int64_t{after - before}}, {"seconds", std::int64_t{secondsSinceLastLeave}}});
}

}  // namespace game
