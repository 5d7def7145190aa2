/*
 * Runs the hangar's details panel, which shows either the ship in a dock with its tabs and upgrade
 * offer, or create mode, where an empty dock is bought and filled. showSpaceship picks the mode,
 * and currentDockNumber_ (-1 in create mode) tells the event handlers which one is on. In details
 * mode onTabClicked stores the tab's models and draws its content; setupUpgrade then puts the
 * offer into calculated_, and onUpgradeButtonClicked charges exactly that offer. setup must come
 * before any drawing, since it finds the controllers and takes the bar size and text colours.
 */
#include "hangar/DetailsController.h"

#include <algorithm>
#include <string>

#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "hangar/CreateModeLockAnimation.h"
#include "hangar/HangarUi.h"
#include "hangar/PartDetailsController.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/Tab.h"
#include "hangar/UpgradeController.h"
#include "server/ServerCalls.h"
#include "server/UpgradeApiCalls.h"
#include "server/wire/PutUserSetTutorialRequestACO.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"
#include "shell/widgets/Star.h"

namespace game {
namespace {

constexpr const char* kCaller = "DetailsController";

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

// A missing label gives white, so setup can store a colour without a check of its own.
engine::Color textColor(const engine::Handle<engine::Text>& text) {
  return text.get() ? text->color() : engine::Color::white();
}

void setColor(const engine::Handle<engine::Text>& text, engine::Color color) {
  if (engine::Text* t = text.get()) t->setColor(color);
}

std::string plus(std::uint32_t value) { return TextFormat::format("+ {0}", value); }

void placeAt(const engine::Handle<engine::GameObject>& object, engine::Vec2 position) {
  if (engine::GameObject* o = object.get()) engine::RectTransform::of(*o).setAnchoredPosition(position);
}

}  // namespace

GameController* DetailsController::game() const { return gameController_.get(); }

// Read anew on each call, so a check sees the present sums. Without a game controller they keep
// their default values.
UpgradeCalculator::Balances DetailsController::balances() const {
  UpgradeCalculator::Balances b;
  if (GameController* gc = game()) {
    b.money = gc->getMoney();
    b.screw = gc->getScrew();
    b.elixir = gc->getElixir();
  }
  return b;
}

void DetailsController::setup() {
  // A second run would do harm: once setupUpgradeButton has dimmed a label, its dimmed colour
  // would be stored as the active one.
  if (setupDone_) return;
  setupDone_ = true;
  if (GameController* gc = GameController::find()) gameController_ = gc->handle<GameController>();
  if (engine::GameObject* parts = partDetails.get()) {
    if (auto* pdc = parts->getComponentInChildren<PartDetailsController>(true)) {
      partDetailsController_ = pdc->handle<PartDetailsController>();
      // The link goes both ways: this side keeps a handle, the part panel a plain pointer back.
      pdc->detailsController = this;
    }
  }
  HangarUi::setText(x1Text, tr("battle_menu_unit_popup_upgrade_x1_label"));
  HangarUi::setText(x10Text, tr("battle_menu_unit_popup_upgrade_x10_label"));
  HangarUi::setText(x100Text, tr("battle_menu_unit_popup_upgrade_x100_label"));
  HangarUi::setText(maxText, tr("battle_menu_unit_popup_upgrade_max_label"));
  HangarUi::setText(strengthLabel, tr("upgrademenu_strength_label_text"));
  HangarUi::setText(levelLabel, tr("upgrademenu_level_label_text"));
  HangarUi::setText(healthLabel, tr("upgrademenu_health_label_text"));
  HangarUi::setText(shieldLabel, tr("upgrademenu_shield_label_text"));
  HangarUi::setText(damageLabel, tr("upgrademenu_damage_label_text"));
  HangarUi::setText(speedLabel, tr("upgrademenu_speed_label_text"));
  // Taken before setupUpgradeBar shows a part of the bar; both bars are later sized from this
  // value.
  if (SpritePart* bar = levelBarStatus.get()) barStatusFullSize_ = bar->fullsize();
  activeUpgradeButtonTextColor_ = textColor(upgradeText);
  // The Part's red on a dimmed button reads poorly: the hangar's readable style instead.
  inactiveUpgradeButtonTextColor_ = HangarUi::DIMMED_BUTTON_TEXT;
  activeCurrencyColor_ = textColor(upgradeCashAmount);
  inactiveCurrencyColor_ = HangarUi::SHORT_AMOUNT;
}

void DetailsController::start() {
  // Does nothing if setup has already been called from elsewhere.
  setup();
  subscribe(GameController::eventOnMoneyChanged(), [this](CurrencyModel m) { onMoneyChanged(m); });
  subscribe(GameController::eventOnScrewChanged(), [this](CurrencyModel m) { onScrewChanged(m); });
  subscribe(GameController::eventOnElixirChanged(), [this](CurrencyModel m) { onElixirChanged(m); });
  subscribe(CreateModeLockAnimation::eventOnUnlockAnimationFinished(), [this] { onUnlockAnimationFinished(); });
  // Past this introduction step the finger has no more use and is removed; up to and including it,
  // it swings around the place it has in the layout.
  if (User::getIntroductionState() > GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10) {
    if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
  } else if (engine::GameObject* finger = introductionFinger.get()) {
    swingFinger(engine::RectTransform::of(*finger).anchoredPosition());
  }
}

void DetailsController::swingFinger(engine::Vec2 position) {
  if (engine::GameObject* finger = introductionFinger.get())
    if (auto* f = finger->getComponent<BattleMenuIntroductionFinger>()) {
      f->resetAnimationPositions(position, FINGER_OFFSET);
      f->startAnimation();
    }
}

// A negative dock number means an empty position, and index then says which one. For a real dock
// index is ignored.
void DetailsController::showSpaceship(int dockNumber, int index) {
  if (dockNumber < 0)
    showCreateMode(index);
  else
    showSpaceshipDetails(dockNumber, 0);
}

void DetailsController::destroyTabs() {
  for (auto& tab : tabs_)
    if (Tab* t = tab.get()) t->gameObject().destroy();
  // Emptied so that the next createTab calls fill from position 0 again; showSpaceshipDetails
  // looks its first tab up by position.
  tabs_.clear();
}

void DetailsController::showSpaceshipDetails(int dockNumber, int firstTab) {
  HangarUi::show(createMode, false);
  if (CreateModeLockAnimation* lock = createModeLock.get()) lock->gameObject().setActive(false);
  HangarUi::show(changeButton, true);
  HangarUi::show(upgradeButton, true);
  currentDockNumber_ = dockNumber;
  // Marks that no empty position is being shown; the change pop-up is given this value too.
  createModeSpaceshipIndex_ = -1;

  // Must come before createTab, which appends: old entries would otherwise stay in front and
  // firstTab would pick one of them.
  destroyTabs();
  const auto ship = SpaceshipStore::getSpaceshipByDockNumber(dockNumber);
  createTab(0, ship, std::nullopt);
  // A dock without a ship passes -1 as the type.
  if (PartDetailsController* pdc = partDetailsController_.get()) pdc->createPartsList(ship ? ship->type : -1);
  // A firstTab outside the list selects nothing, so the content panels stay as they were.
  if (firstTab >= 0 && firstTab < static_cast<int>(tabs_.size()))
    if (Tab* tab = tabs_[static_cast<std::size_t>(firstTab)].get()) tab->onTabClicked();
}

// Makes one tab from the template and appends it to tabs_. If the parent, the template or its Tab
// component is missing, nothing is appended.
void DetailsController::createTab(int number, const std::optional<SpaceshipModel>& spaceshipModel,
                                  const std::optional<PartModel>& partModel) {
  engine::GameObject* parent = tabsParent.get();
  if (!parent) return;
  engine::GameObject* object = engine::Templates::instantiate(TAB_TEMPLATE_PATH, scene(), parent);
  if (!object) return;
  Tab* tab = object->getComponentInChildren<Tab>(true);
  if (!tab) return;
  engine::RectTransform& r = engine::RectTransform::of(*object);
  // Tabs stand side by side with a gap of 20: at a width of 100, tab 2 is placed at x = 240.
  r.setAnchoredPosition({(r.size().x + 20.0f) * static_cast<float>(number), 0});
  tab->number = number;
  tab->detailsController = this;
  tab->spaceshipModel = spaceshipModel;
  tab->partModel = partModel;
  tabs_.push_back(tab->handle<Tab>());
  object->setActive(false);
}

void DetailsController::onTabClicked(Tab* clickedTab, const std::optional<SpaceshipModel>& spaceshipModel,
                                     const std::optional<PartModel>& partModel) {
  // Kept so that a cancelled change pop-up can return to the tab shown before. Clicking the same
  // tab twice makes both handles equal.
  previousTab_ = currentTab_;
  currentTab_ = clickedTab ? clickedTab->handle<Tab>() : engine::Handle<Tab>();
  for (auto& tab : tabs_)
    if (Tab* t = tab.get()) t->showGlassSprite();
  const int number = clickedTab ? clickedTab->number : 0;
  // The body tab and a part tab holding a part keep the models they bring. A part tab without a
  // part, say number 3, clears both models, so the panel shows slot 2 as empty and no ship counts
  // as selected.
  if (partModel || number <= 0) {
    currentTabSpaceshipModel_ = spaceshipModel;
    currentTabPartModel_ = partModel;
    if (number == 0)
      showBodyTabContent();
    else
      showPartTabContent();
  } else {
    currentTabSpaceshipModel_.reset();
    currentTabPartModel_.reset();
    showPartTabContent();
  }
}

void DetailsController::showPartTabContent() {
  HangarUi::show(partDetails, true);
  HangarUi::show(spaceshipDetails, false);
  const int number = currentTab_.get() ? currentTab_->number : 0;
  // Part tabs count from 1 and slots from 0, so tab 3 shows slot 2. Without a current tab the slot
  // passed is -1.
  if (PartDetailsController* pdc = partDetailsController_.get()) pdc->showPartSlot(number - 1, currentTabPartModel_);
}

void DetailsController::showBodyTabContent() {
  HangarUi::show(partDetails, false);
  HangarUi::show(spaceshipDetails, true);
  HangarUi::show(spaceshipDetailsContent, true);
  // Without a ship the panel is shown but its texts, stars and bar are left untouched.
  if (!currentTabSpaceshipModel_) return;
  const SpaceshipModel& m = *currentTabSpaceshipModel_;
  // The names are escaped because the line carries markup: a "<" in a name must appear as text and
  // not open a tag.
  HangarUi::setText(nameText, TextFormat::format("{0}  -  <color={1}><size=30>{2}</size></color>",
                                                 engine::Text::escape(GameConstants::getSpaceshipName(m.type)),
                                                 // the rarity's colour in a shade that reads on the panel
                                                 HangarUi::hex(HangarUi::readableOn(
                                                     HangarUi::html(GameConstants::getRarityColor(m.rarity)), HangarUi::PANEL)),
                                                 engine::Text::escape(GameConstants::getRarityName(m.rarity))));
  if (engine::GameObject* parent = starsParent.get()) {
    engine::RectTransform& r = engine::RectTransform::of(*parent);
    const float count = static_cast<float>(m.stars);
    // Width of the row of stars, with one gap fewer than there are stars. The max covers zero
    // stars, which would otherwise give a negative gap. Half of this width is then taken from the
    // parent's centre to centre the row.
    const float width = count * STAR_WIDTH + std::max(0.0f, count - 1.0f) * STAR_SPACING;
    r.setAnchoredPosition({r.size().x / 2.0f - width / 2.0f, 0});
  }
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    Star* star = stars[static_cast<std::size_t>(i)].get();
    if (!star) continue;
    // Stars beyond the ship's count are switched off again, since the same objects serve ships
    // with more stars.
    star->gameObject().setActive(i < m.stars);
    if (i < m.stars) star->setTint(GameConstants::getRarityColor(m.rarity));
  }
  setupUpgrade();
  showSliderStatus();
}

// Redraws the numbers, the bar and the button for the current ship. It runs again after a slider
// click and after currency changes, because the number of levels on offer can depend on both.
void DetailsController::setupUpgrade() {
  if (!currentTabSpaceshipModel_) return;
  const SpaceshipModel& m = *currentTabSpaceshipModel_;
  HangarUi::setText(strengthText, std::to_string(m.strength));
  HangarUi::setText(healthValueText, std::to_string(m.health));
  HangarUi::setText(shieldValueText, std::to_string(m.defense));
  HangarUi::setText(damageValueText, std::to_string(m.damage));
  HangarUi::setText(speedValueText, std::to_string(m.speed));

  // Must precede the gains, the bar and the button, which all read the count or the costs from
  // calculated_.
  calculated_ = UpgradeCalculator::calculate(m, User::getSliderStatus(), balances());

  const bool belowTop = m.level < SpaceshipStore::MAX_LEVEL;
  for (const auto* text : {&healthIncreaseText, &shieldIncreaseText, &damageIncreaseText, &speedIncreaseText})
    HangarUi::show(*text, belowTop);
  // Copies that the call raises by the offered levels; the labels show the difference from the
  // present values.
  std::uint32_t health = m.health, damage = m.damage, defense = m.defense, speed = m.speed;
  SpaceshipStore::calculateStatIncreasement(m, calculated_.count, health, damage, defense, speed);
  HangarUi::setText(healthIncreaseText, plus(health - m.health));
  HangarUi::setText(damageIncreaseText, plus(damage - m.damage));
  HangarUi::setText(speedIncreaseText, plus(speed - m.speed));
  // The shield's gain is worked out from its fixed step: 10 levels at a step of 3 show "+ 30".
  HangarUi::setText(shieldIncreaseText, plus(static_cast<std::uint32_t>(calculated_.count) * m.defenseIncreasement));

  setupUpgradeBar(m.level);
  setupUpgradeButton(m.level);
}

// Shows progress between two milestones, with a second bar for the level after the upgrade. With
// milestones 20 and 50, level 30 and 10 levels on offer, the bars stand at 10/30 and 20/30.
void DetailsController::setupUpgradeBar(int level) {
  const int previous = SpaceshipStore::getPreviousMilestone(level);
  const int next = SpaceshipStore::getNextMilestone(level);
  const int span = next - previous;
  // Capped at the span, so an offer reaching past the next milestone fills the preview bar and no
  // more.
  const int after = std::min(level - previous + calculated_.count, span);
  // A level outside the milestones (none below the first, none past the last) shows a full bar.
  const float shown = span > 0 ? static_cast<float>(level - previous) / static_cast<float>(span) : 1.0f;
  const float preview = span > 0 ? static_cast<float>(after) / static_cast<float>(span) : 1.0f;
  if (SpritePart* bar = levelBarPreviewStatus.get())
    bar->showPart({0, 0, barStatusFullSize_.x * std::clamp(preview, 0.0f, 1.0f), barStatusFullSize_.y}, true);
  if (SpritePart* bar = levelBarStatus.get())
    bar->showPart({0, 0, barStatusFullSize_.x * std::clamp(shown, 0.0f, 1.0f), barStatusFullSize_.y}, true);
  HangarUi::setText(levelText, TextFormat::format(tr("upgrademenu_stat_level_text"), level, next));
}

void DetailsController::setupUpgradeButton(int level) {
  const int status = User::getSliderStatus();
  std::string count;
  switch (status) {
    case UpgradeCalculator::SLIDER_X1: count = tr("upgrademenu_upgrade_x1_label"); break;
    case UpgradeCalculator::SLIDER_X10: count = tr("upgrademenu_upgrade_x10_label"); break;
    case UpgradeCalculator::SLIDER_X100: count = tr("upgrademenu_upgrade_x100_label"); break;
    // The maximum setting names the number of levels worked out, while the three fixed steps have
    // labels of their own.
    default: count = TextFormat::format(tr("upgrademenu_upgrade_max_button_label"), calculated_.count); break;
  }
  HangarUi::setText(upgradeText, TextFormat::format(tr("upgrademenu_upgrade_button_label"), count));

  // At the top level there is nothing to buy, so costs and button go away and the rest is skipped.
  if (level >= SpaceshipStore::MAX_LEVEL) {
    for (const auto* group : {&upgradeCash, &upgradeScrew, &upgradeElixir, &upgradeButton}) HangarUi::show(*group, false);
    return;
  }
  // Shown again explicitly, since a ship at the top level may have been displayed before.
  HangarUi::show(upgradeButton, true);
  HangarUi::show(upgradeCash, true);
  HangarUi::show(upgradeScrew, true);
  if (calculated_.elixirStep) HangarUi::setText(upgradeElixirAmount, calculated_.elixir.ToString());
  HangarUi::setText(upgradeCashAmount, calculated_.cash.ToString());
  HangarUi::setText(upgradeScrewAmount, calculated_.screw.ToString());

  const UpgradeCalculator::Balances b = balances();
  // The same check decides in onUpgradeButtonClicked, so the button's look and the answer to a
  // click agree.
  const bool enabled = currentTabSpaceshipModel_ &&
                       UpgradeCalculator::check(*currentTabSpaceshipModel_, calculated_, b) ==
                           UpgradeCalculator::Refusal::None;
  HangarUi::setButtonActive(upgradeButton.get(), enabled, HangarUi::DIMMED_ALPHA);
  setColor(upgradeText, enabled ? activeUpgradeButtonTextColor_ : inactiveUpgradeButtonTextColor_);

  // Elixir is charged on some steps only. Cash and screws move left to make room for it, and back
  // when just the two are shown.
  if (calculated_.elixirStep) {
    placeAt(upgradeCash, {-145, 0});
    placeAt(upgradeScrew, {0, 0});
    HangarUi::show(upgradeElixir, true);
  } else {
    placeAt(upgradeCash, {-45, 0});
    placeAt(upgradeScrew, {90, 0});
    HangarUi::show(upgradeElixir, false);
  }
  // Each amount is coloured by its own balance, so the player can see which currency is short when
  // the button is dimmed.
  setColor(upgradeCashAmount, calculated_.cash.isHigherThan(b.money) ? inactiveCurrencyColor_ : activeCurrencyColor_);
  setColor(upgradeScrewAmount, calculated_.screw.isHigherThan(b.screw) ? inactiveCurrencyColor_ : activeCurrencyColor_);
  setColor(upgradeElixirAmount,
           calculated_.elixir.isHigherThan(b.elixir) ? inactiveCurrencyColor_ : activeCurrencyColor_);
}

void DetailsController::showSliderStatus() {
  const bool top = currentTabSpaceshipModel_ && currentTabSpaceshipModel_->level >= SpaceshipStore::MAX_LEVEL;
  HangarUi::show(slider, !top);
  const int status = User::getSliderStatus();
  // Maximum is the fallback for a status that is none of the three fixed steps, matching the
  // default case in setupUpgradeButton.
  const engine::Handle<engine::Text>* selected = &maxText;
  if (status == UpgradeCalculator::SLIDER_X1) selected = &x1Text;
  if (status == UpgradeCalculator::SLIDER_X10) selected = &x10Text;
  if (status == UpgradeCalculator::SLIDER_X100) selected = &x100Text;
  for (const auto* text : {&x1Text, &x10Text, &x100Text, &maxText}) {
    engine::Text* t = text->get();
    if (!t) continue;
    // Compares addresses, not contents: selected points at one of the same four members the loop
    // goes through.
    const bool on = text == selected;
    // The unit pop-up's selector look: white on the marker, the others dark enough to read.
    t->setColor(on ? engine::Color::white() : SLIDER_LABEL_COLOR);
    if (auto* shadow = t->gameObject().getComponent<engine::Shadow>()) shadow->setEnabled(on);
  }
  engine::Text* chosen = selected->get();
  engine::GameObject* highlight = sliderStatus.get();
  if (!chosen || !highlight) return;
  engine::RectTransform& r = engine::RectTransform::of(*highlight);
  const engine::RectTransform& label = chosen->rectTransform();
  // The marker starts 5 before the label's position and is 10 wider: a label at x = 40 with width
  // 60 gives x = 35 and width 70.
  r.setAnchoredPosition({label.anchoredPosition().x - 5.0f, 0});
  r.setSizeDelta({label.size().x + 10.0f, r.size().y});
}

void DetailsController::onSliderClicked() {
  // Comes first, because both redraws read the status back from User.
  User::incrementSliderStatus();
  showSliderStatus();
  setupUpgrade();
}

void DetailsController::onUpgradeButtonClicked() {
  if (!currentTabSpaceshipModel_) return;
  GameController* gc = game();
  if (!gc) return;
  SpaceshipModel& m = *currentTabSpaceshipModel_;
  // What is paid is fixed before anything changes; the level-up rewrites the model's costs.
  const UpgradeCalculator::Upgrade upgrade = calculated_;
  // Checks the stored offer against fresh balances, as money may have been spent since it was
  // drawn. Each refusal returns before the ship or the balances are touched.
  switch (UpgradeCalculator::check(m, upgrade, balances())) {
    case UpgradeCalculator::Refusal::MaxLevel:
      return;
    case UpgradeCalculator::Refusal::MilestoneOverflow:
      gc->showInfoBanner(TextFormat::format(tr("upgrademenu_info_banner_max_level_overflow"), upgrade.limit));
      return;
    case UpgradeCalculator::Refusal::NotEnoughCash:
      gc->showInfoBanner(tr("battle_menu_info_banner_not_enough_cash"));
      return;
    case UpgradeCalculator::Refusal::NotEnoughScrew:
      gc->showInfoBanner(tr("battle_menu_info_banner_not_enough_screw"));
      return;
    case UpgradeCalculator::Refusal::NotEnoughElixir:
      gc->showInfoBanner(tr("battle_menu_info_banner_not_enough_elixir"));
      return;
    case UpgradeCalculator::Refusal::None:
      break;
  }
  // The level-up comes before the payment, so a failure here costs the player nothing.
  if (!SpaceshipStore::levelSpaceshipUp(m, upgrade.count)) {
    engine::Log::warning("DetailsController: the level-up was not stored; nothing paid");
    return;
  }
  gc->needsToSendStrengthChangedEvent();
  // Paying can bring currency events whose handlers run setupUpgrade and overwrite calculated_;
  // the local copy keeps the remaining amounts right.
  if (upgrade.elixirStep) gc->decreaseElixir(upgrade.elixir);
  gc->decreaseMoney(upgrade.cash);
  gc->decreaseScrew(upgrade.screw);
  // m refers into currentTabSpaceshipModel_, which onTabClicked assigns anew or clears, so the
  // code below works on a copy.
  const SpaceshipModel levelled = m;
  if (Tab* tab = currentTab_.get()) {
    // Updated before the click, or the tab would still hold the ship at its old level.
    tab->spaceshipModel = levelled;
    tab->onTabClicked();
  }
  if (upgradeController) upgradeController->spaceshipStatsChanged(currentDockNumber_);
  UpgradeApiCalls::spaceshipUpdate(levelled);
}

void DetailsController::onChangeSpaceshipButtonClicked() {
  PopUpController* host = PopUpController::find();
  if (!host) return;
  auto* popUp = host->showPopUp<PopUpUpgradeChangeSpaceship>(GlobalConstants::POPUP_TYPE_UPGRADECHANGESPACESHIP);
  if (!popUp) return;
  popUp->detailsController = this;
  // Empty when no ship is selected; together with the create mode index and the dock number this
  // tells the pop-up what it was opened for.
  popUp->spaceshipModel = currentTabSpaceshipModel_;
  popUp->createModeSpaceshipIndex = createModeSpaceshipIndex_;
  popUp->dockNumber = currentDockNumber_;
}

void DetailsController::onChangeSpaceshipPopUpCancelled() {
  // With no ship selected, as on an empty part slot, cancelling goes back to the tab before. With
  // a ship selected the current tab stays.
  if (!currentTabSpaceshipModel_)
    if (Tab* tab = previousTab_.get()) tab->onTabClicked();
  HangarUi::show(introductionFinger, true);
}

// Brings the panel up to date after a ship was changed or placed. A real dock is redrawn on the
// same tab; in create mode the upgrade controller is told which position was filled.
void DetailsController::reInitSpaceship() {
  if (currentDockNumber_ >= 0) {
    // Read first, because showSpaceshipDetails destroys the tabs.
    const int tabNumber = currentTab_.get() ? currentTab_->number : 0;
    showSpaceshipDetails(currentDockNumber_, tabNumber);
    if (upgradeController) upgradeController->spaceshipChanged(currentDockNumber_);
  } else if (upgradeController) {
    upgradeController->spaceshipCreated(createModeSpaceshipIndex_);
  }
  // The finger's existence guards the introduction step: it is destroyed here, so the step is not
  // taken a second time.
  if (engine::GameObject* finger = introductionFinger.get()) {
    finger->destroy();
    // Moves the introduction to state 10 locally and then reports it to analytics and the server.
    // A player already further on is not set back.
    if (User::getIntroductionState() <= GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10) {
      if (upgradeController) upgradeController->showCloseButtonIntroductionFinger();
      constexpr std::int32_t state = GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST;
      User::setIntroductionState(state);
      Analytics::track(Analytics::EVENT_INTRO_10);
      PutUserSetTutorialRequestACO body;
      body.tutorial = static_cast<std::uint8_t>(state);
      ServerCalls::put(kCaller, "/user/tutorial", body, false);
    }
  }
}

bool DetailsController::showsBodyTab() const { return currentTab_.get() && currentTab_->number == 0; }

void DetailsController::onMoneyChanged(const CurrencyModel& money) {
  // In create mode money matters for the dock's price alone. In details mode the redraw is skipped
  // on part tabs, since setupUpgrade draws the body panel.
  if (currentDockNumber_ < 0) {
    updateDockPurchaseButton(money);
    return;
  }
  if (showsBodyTab()) setupUpgrade();
}

void DetailsController::onScrewChanged(const CurrencyModel& /*value*/) {
  // A dock costs money only, so create mode ignores screws; the same goes for elixir below.
  if (currentDockNumber_ >= 0 && showsBodyTab()) setupUpgrade();
}

void DetailsController::onElixirChanged(const CurrencyModel& /*elixir*/) {
  if (currentDockNumber_ >= 0 && showsBodyTab()) setupUpgrade();
}

// --- create mode ---

void DetailsController::showCreateMode(int index) {
  // Set before the drawing, so the currency handlers already treat the panel as being in create
  // mode.
  currentDockNumber_ = -1;
  createModeSpaceshipIndex_ = index;
  destroyTabs();
  if (engine::Image* captain = createModeCaptainImage.get()) {
    // An index without a picture clears the image and leaves its size as it was.
    const engine::SpritePtr sprite =
        index >= 0 && index < static_cast<int>(createModeCaptainSprites.size()) ? createModeCaptainSprites[static_cast<std::size_t>(index)] : nullptr;
    captain->setSprite(sprite);
    if (sprite) captain->rectTransform().setSizeDelta(sprite->size() * CREATE_MODE_CAPTAIN_SCALE);
  }
  HangarUi::setText(nameText, tr("upgrademenu_createmode_name_text"));
  GameController* gc = game();
  // Without a game controller the dock counts as locked.
  const bool unlocked = gc && gc->isDockNumberUnlocked(index);
  if (unlocked) {
    HangarUi::show(createModeDescriptionText, true);
    HangarUi::setText(createModeDescriptionText, tr("upgrademenu_createmode_description_choose_text"));
    HangarUi::show(createModeAddButton, false);
    HangarUi::show(createModeChooseButton, true);
    HangarUi::setText(createModeChooseButtonText, tr("upgrademenu_createmode_choosebutton_text"));
    if (CreateModeLockAnimation* lock = createModeLock.get()) lock->gameObject().setActive(false);
    swingFinger(CREATE_MODE_FINGER_POSITION);
  } else {
    const int unlockedCount = gc ? gc->getUnlockDockNumberCount() : 0;
    HangarUi::show(createModeDescriptionText, true);
    if (unlockedCount == 0)
      HangarUi::setText(createModeDescriptionText, tr("upgrademenu_introduction_createmode_description_text"));
    else
      HangarUi::setText(createModeDescriptionText,
                        TextFormat::format(tr("upgrademenu_createmode_description_text"),
                                           tr("captain_" + std::to_string(index))));
    HangarUi::show(createModeAddButton, true);
    HangarUi::show(createModeChooseButton, false);
    // The price follows from how many docks are unlocked, not from which one is chosen. A price of
    // zero is shown as a text instead of an amount.
    const CurrencyModel price = GameConstants::getAddNextSpaceshipAmount(unlockedCount);
    HangarUi::setText(createModeAddButtonAmountText,
                      price.isZero() ? tr("upgrademenu_introduction_free_dock") : price.ToString());
    updateDockPurchaseButton(gc ? gc->getMoney() : CurrencyModel());
    if (CreateModeLockAnimation* lock = createModeLock.get()) lock->gameObject().setActive(true);
  }
  // Create mode borrows the body panel: the panel stays on while its ship content and both buttons
  // are hidden. showSpaceshipDetails and showBodyTabContent bring them back.
  HangarUi::show(partDetails, false);
  HangarUi::show(spaceshipDetails, true);
  HangarUi::show(spaceshipDetailsContent, false);
  HangarUi::show(changeButton, false);
  HangarUi::show(upgradeButton, false);
  HangarUi::show(createMode, true);
}

void DetailsController::updateDockPurchaseButton(const CurrencyModel& money) {
  GameController* gc = game();
  const CurrencyModel price = GameConstants::getAddNextSpaceshipAmount(gc ? gc->getUnlockDockNumberCount() : 0);
  // Having exactly the price is enough.
  const bool affordable = !price.isHigherThan(money);
  HangarUi::setButtonActive(createModeAddButton.get(), affordable, HangarUi::DIMMED_ALPHA);
  setColor(createModeAddButtonAmountText, affordable ? activeUpgradeButtonTextColor_ : inactiveUpgradeButtonTextColor_);
}

void DetailsController::onCreateModeAddButtonClicked() {
  GameController* gc = game();
  if (!gc) return;
  // Taken before unlocking, because the price depends on the unlocked count, which the purchase
  // changes.
  const CurrencyModel price = GameConstants::getAddNextSpaceshipAmount(gc->getUnlockDockNumberCount());
  if (price.isHigherThan(gc->getMoney())) {
    gc->showInfoBanner(tr("battle_menu_info_banner_not_enough_cash"));
  } else if (gc->isDockNumberUnlocked(createModeSpaceshipIndex_)) {
    engine::Log::warning("DetailsController: dock " + std::to_string(createModeSpaceshipIndex_) +
                         " is unlocked already; nothing bought");
  } else {
    // The dock is unlocked first, so the money is never taken for a dock that did not open.
    gc->unlockDockNumber(createModeSpaceshipIndex_);
    // Asked again, because the unlock call's outcome is known only from the dock's state.
    if (!gc->isDockNumberUnlocked(createModeSpaceshipIndex_)) {
      engine::Log::warning("DetailsController: dock " + std::to_string(createModeSpaceshipIndex_) +
                           " cannot be unlocked; nothing paid");
      return;
    }
    gc->decreaseMoney(price);
    HangarUi::show(createModeDescriptionText, false);
    HangarUi::show(createModeAddButton, false);
    // Navigation stays off while the lock breaks, so createModeSpaceshipIndex_ still names the
    // bought dock when onUnlockAnimationFinished redraws it.
    if (upgradeController) upgradeController->disableNavigation();
    // Counted after the unlock, so the number reported includes the new dock.
    Analytics::track(TextFormat::format(Analytics::EVENT_SPACESHIP_SLOT_PURCHASED, gc->getUnlockDockNumberCount()));
    if (CreateModeLockAnimation* lock = createModeLock.get()) lock->startUnlockAnimation();
  }
  HangarUi::show(introductionFinger, false);
}

void DetailsController::onUnlockAnimationFinished() {
  if (upgradeController) upgradeController->enableNavigation();
  // The dock is unlocked by now, so this draws the choose button in place of the purchase offer
  // and hides the lock.
  showCreateMode(createModeSpaceshipIndex_);
  if (introductionFinger.get()) {
    HangarUi::show(introductionFinger, true);
    swingFinger(CREATE_MODE_FINGER_POSITION);
  }
}

void DetailsController::onCreateModeChooseButtonClicked() {
  // showCreateMode leaves the models of the ship shown earlier in place; without this the pop-up
  // would be handed that ship as the one to replace.
  currentTabSpaceshipModel_.reset();
  currentTabPartModel_.reset();
  onChangeSpaceshipButtonClicked();
  HangarUi::show(introductionFinger, false);
}

}  // namespace game
