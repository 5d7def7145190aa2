/*
 * Runs one tile of the change pop-up's list, which shows either an owned spaceship or one for
 * sale. start() picks the kind; a tile for sale also works out its price and follows the player's
 * money to dim its buy button. A tap is passed to the pop-up, while the buy button sends a
 * purchase to the server. The answer is handled from a copied Purchase record rather than from the
 * tile, which may be gone by then.
 */
#include "hangar/PUCSSpaceship.h"

#include <string>

#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "server/RuleRecords.h"
#include "server/SpaceshipApiCalls.h"
#include "server/wire/SpaceshipPurchasedResponse.h"
#include "server/wire/WireJson.h"
#include "shell/GameController.h"
#include "shell/Translations.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"

namespace game {
namespace {
std::string tr(std::string_view key) { return Translations::Instance().translate(key); }
}  // namespace

void PUCSSpaceship::setup() {
  if (setupDone_) return;
  setupDone_ = true;
  if (engine::Image* bg = backgroundImage.get()) bg->setColor(HangarUi::html(BACKGROUND_COLOR));
  // The text colour is taken from the template before onMoneyChanged() first overwrites it; read
  // later, it could already be the dimmed one.
  if (engine::Text* amount = buyButtonAmount.get()) activeBuyButtonTextColor_ = amount->color();
  inactiveBuyButtonTextColor_ = HangarUi::DIMMED_BUTTON_TEXT;
}

void PUCSSpaceship::start() {
  setup();
  // If both models are set, the owned one wins and the tile offers nothing to buy.
  if (spaceshipModel) {
    showSpaceshipModel();
  } else if (spaceshipTemplateModel) {
    showSpaceshipTemplateModel();
    // Subscribed only after the price is set, because onMoneyChanged() compares the money with
    // buyAmount_. Owned tiles have no price and do not listen.
    subscribe(GameController::eventOnMoneyChanged(), [this](CurrencyModel money) { onMoneyChanged(money); });
  }
}

// Needs spaceshipModel to be set, as it is read without a check; start() makes sure of that.
void PUCSSpaceship::showSpaceshipModel() {
  HangarUi::show(buyButton, false);
  if (Card* c = card.get()) {
    c->showSpaceship(&*spaceshipModel);
    c->setCheckMarkActive(spaceshipModel->isEquipped());
  }
  HangarUi::setText(levelText, TextFormat::format(tr("popup_upgradechangespaceship_level_text"), spaceshipModel->level));
  HangarUi::setText(strengthText, std::to_string(spaceshipModel->strength));
}

void PUCSSpaceship::showSpaceshipTemplateModel() {
  if (Card* c = card.get()) {
    c->showSpaceship(&*spaceshipTemplateModel);
    c->setCheckMarkActive(false);
  }
  HangarUi::show(starsParent, false);
  if (Bar* b = bar.get()) b->gameObject().setActive(false);
  HangarUi::show(levelText, false);
  HangarUi::show(buyButton, true);
  // This price is used for the button text, the dimming and the purchase itself; a zero price is
  // shown as the "for free" text.
  buyAmount_ = SpaceshipStore::getSpaceshipBuyCost(spaceshipTemplateModel->type);
  HangarUi::setText(buyButtonAmount,
                    buyAmount_.isZero() ? tr("popup_upgradechangespaceship_for_free_text") : buyAmount_.ToString());
  // The buy button stands where an owned spaceship shows its strength.
  if (engine::Text* strength = strengthText.get())
    if (engine::GameObject* row = strength->gameObject().parent()) row->setActive(false);
  // The event only reports later changes, so the button's first state is set here from the current
  // money.
  if (gameController) onMoneyChanged(gameController->getMoney());
}

void PUCSSpaceship::onMoneyChanged(const CurrencyModel& money) {
  // Money equal to the price is enough: a price of 500 with 500 in hand is affordable.
  const bool affordable = !buyAmount_.isHigherThan(money);
  HangarUi::setButtonActive(buyButton.get(), affordable, HangarUi::DIMMED_ALPHA);
  if (engine::Text* amount = buyButtonAmount.get())
    amount->setColor(affordable ? activeBuyButtonTextColor_ : inactiveBuyButtonTextColor_);
}

void PUCSSpaceship::onClick() {
  if (popUpUpgradeChangeSpaceship) popUpUpgradeChangeSpaceship->onSpaceshipClicked(spaceshipModel, spaceshipTemplateModel, this);
  // Coloured after the pop-up has been told, so that if it deselects this same tile during the
  // call, the tile still ends up active.
  if (engine::Image* bg = backgroundImage.get()) bg->setColor(HangarUi::html(ACTIVE_BACKGROUND_COLOR));
}

void PUCSSpaceship::deselect() {
  if (engine::Image* bg = backgroundImage.get()) bg->setColor(HangarUi::html(BACKGROUND_COLOR));
}

void PUCSSpaceship::onBuyButtonClicked() {
  if (!spaceshipTemplateModel || !gameController) return;
  // The dimmed button still takes clicks, so the price is checked here against the money of this
  // moment.
  if (buyAmount_.isHigherThan(gameController->getMoney())) {
    gameController->showInfoBanner(tr("battle_menu_info_banner_not_enough_cash"));
    return;
  }
  const int type = spaceshipTemplateModel->type;
  // Checked before the cast to an 8-bit number below, which would turn -1 into 255.
  if (type < 0 || type >= GameConstants::SPACESHIP_TYPE_COUNT) {
    engine::Log::warning("PUCSSpaceship: spaceship type " + std::to_string(type) + " cannot be bought");
    return;
  }
  gameController->showStartApiCallLoading();
  // The answer may come after this list was closed (another pop-up took its
  // place): it still belongs to the game, which stores, pays and hides the
  // waiting overlay then.
  Purchase purchase{gameController->handle<GameController>(),
                    popUpUpgradeChangeSpaceship ? popUpUpgradeChangeSpaceship->handle<PopUpUpgradeChangeSpaceship>()
                                                : engine::Handle<PopUpUpgradeChangeSpaceship>(),
                    buyAmount_, type};
  // The callback is bound to the life of the game controller and captures only the copied record,
  // never this tile.
  SpaceshipApiCalls::purchase(static_cast<std::uint8_t>(type),
                              gameController->whileAlive([purchase](bool error, const std::string& response, std::int32_t) {
                                finishPurchase(purchase, error, response);
                              }));
}

// Collects the same record from the tile's present state and goes through the same steps. The type
// serves only for the mismatch warning there, so -1 does no harm when no template is set.
void PUCSSpaceship::onPurchaseApiCallFinished(bool error, const std::string& responseString,
                                              std::int32_t /*storedCallID*/) {
  Purchase purchase{gameController ? gameController->handle<GameController>() : engine::Handle<GameController>(),
                    popUpUpgradeChangeSpaceship ? popUpUpgradeChangeSpaceship->handle<PopUpUpgradeChangeSpaceship>()
                                                : engine::Handle<PopUpUpgradeChangeSpaceship>(),
                    buyAmount_, spaceshipTemplateModel ? spaceshipTemplateModel->type : -1};
  finishPurchase(purchase, error, responseString);
}

// Works without the tile: the game and the pop-up are reached through handles and skipped if they
// are gone, while the spaceship is stored either way. The checks run before anything is stored,
// and the price is taken only after storing has succeeded.
void PUCSSpaceship::finishPurchase(const Purchase& purchase, bool error, const std::string& responseString) {
  GameController* gc = purchase.game.get();
  // Comes before every return, so a failed or unreadable answer also removes the waiting overlay.
  if (gc) gc->hideStartApiCallLoading();
  if (error) return;
  const auto reply = parseWire<SpaceshipPurchasedResponse>(responseString);
  // An answer counts as a purchase only if it reports success and carries a spaceship with an id
  // other than 0.
  if (!reply || !reply->success || !reply->data || !reply->data->spaceship || reply->data->spaceship->id == 0) {
    engine::Log::warning("PUCSSpaceship: the purchase was not confirmed; nothing paid");
    return;
  }
  SpaceshipRecord record = RuleRecords::from(*reply->data->spaceship);
  // A different type is only logged. If type 3 was ordered and type 5 arrives, 5 is stored and the
  // price shown for 3 is paid.
  if (record.type != purchase.type) {
    engine::Log::warning("PUCSSpaceship: the server sold type " + std::to_string(record.type) + " for type " +
                         std::to_string(purchase.type) + "; stored as sold");
  }
  // Types count from 0, so the count itself is already out of range.
  if (record.type >= GameConstants::SPACESHIP_TYPE_COUNT) {
    engine::Log::warning("PUCSSpaceship: the bought spaceship has the unknown type " + std::to_string(record.type) +
                         "; nothing stored or paid");
    return;
  }
  // The server sold it: a dock that does not exist leaves it in the hangar,
  // as the start-up snapshot keeps such a spaceship, and it is paid for.
  if (record.dockNumber < -1 || record.dockNumber > SpaceshipStore::MAX_DOCK) {
    engine::Log::warning("PUCSSpaceship: the bought spaceship came with dock " + std::to_string(record.dockNumber) +
                         "; it is kept in the hangar");
    record.dockNumber = -1;
  }
  const auto stored = SpaceshipStore::storeSpaceship(record);
  if (!stored) {
    engine::Log::warning("PUCSSpaceship: the bought spaceship could not be stored; nothing paid");
    return;
  }
  // The list rebuilds its rows here, which removes the tile that was tapped.
  if (PopUpUpgradeChangeSpaceship* popUp = purchase.popUp.get()) popUp->onSpaceshipPurchased(stored->type);
  // Uses the price copied at the tap, since the tile holding buyAmount_ may have been removed by
  // the rebuild above.
  if (gc) gc->decreaseMoney(purchase.price);
  // Reached only by a stored purchase; each failure above returns earlier and is not tracked.
  Analytics::track(TextFormat::format(Analytics::EVENT_NUMBER_OF_SPACESHIPS_PURCHASED, SpaceshipStore::getSpaceshipCount()));
}

}  // namespace game
