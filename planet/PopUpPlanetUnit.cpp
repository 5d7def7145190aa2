/*
 * Shows one unit's figures, sells it levels in a chosen step and starts its next battle. On start
 * the unit's price and attributes are copied into members, which are written back to the model
 * only when an upgrade is bought. The battle side is set up before the upgrade side, because the
 * figures shown there include the bonuses won in battle. Choosing a step fixes a count and a total
 * price, showStatus works out the resulting attributes, and a purchase applies exactly those
 * stored results. Each purchase then prepares the next one from the new level.
 */
#include "planet/PopUpPlanetUnit.h"

#include <algorithm>
#include <string>

#include "art/ArtPalette.h"
#include "art/PlanetPopUpArt.h"
#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/UnitModel.h"
#include "data/User.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "planet/PUBattleRewardIcon.h"
#include "planet/PUCardsRewardPreview.h"
#include "planet/PlanetController.h"
#include "planet/PlanetIntroduction.h"
#include "planet/PlanetScreenLayout.h"
#include "planet/PlanetUnitBonuses.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/UnitUpgradeCalculator.h"
#include "server/ServerCalls.h"
#include "server/wire/PutUserUnitPlayedRequestACO.h"
#include "server/wire/PutUserUnitUpgradedRequestACO.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

constexpr const char* kCaller = "PopUpPlanetUnit";
constexpr const char* kHighlightOpen = "<color=#febc2aff>";
constexpr const char* kHighlightClose = "</color>";
const engine::Color kSelectorLabelColor{0.0f, 0.0f, 0.0f, 0.7f};
// Where the next reward moves when the progress bar above it is hidden.
constexpr float kRewardTextShiftWithoutBar = 50.0f;
constexpr float kRewardIconShiftWithoutBar = 25.0f;

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

// Accepts handles to scene objects and to components; a component is shown or hidden through the
// object that carries it. The branch is chosen at compile time, since the two kinds are switched
// through different calls.
template <typename T>
void setShown(const engine::Handle<T>& handle, bool shown) {
  if (T* object = handle.get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      object->setActive(shown);
    else
      object->gameObject().setActive(shown);
  }
}

// The distance is added to the present position, so a second call for the same object moves it
// further.
void moveUp(engine::GameObject* object, float distance) {
  if (!object) return;
  auto& rect = engine::RectTransform::of(*object);
  rect.setAnchoredPosition(rect.anchoredPosition() + engine::Vec2{0.0f, distance});
}

std::string firstBoxLabelKey(int unitType) {
  return "battle_menu_unit_popup_left_firstbox_" + std::to_string(unitType) + "_label";
}
std::string secondBoxLabelKey(int unitType) {
  return "battle_menu_unit_popup_left_secondbox_" + std::to_string(unitType) + "_label";
}

// The share is held between 0 and 1, so the bar is never drawn wider than its full picture.
void showBarPart(const engine::Handle<SpritePart>& bar, engine::Vec2 fullSize, float fraction) {
  if (SpritePart* part = bar.get())
    part->showPart({0.0f, 0.0f, fullSize.x * std::clamp(fraction, 0.0f, 1.0f), fullSize.y}, true);
}

void sendIntroductionState(std::int32_t state, const char* analyticsEvent) {
  engine::Log::info(TextFormat::format("unit pop-up: introduction state {0}", state));
  PlanetIntroduction::advanceTo(state, analyticsEvent);
}

}  // namespace

int PopUpPlanetUnit::level() const { return unitModel ? unitModel->Level : 0; }
// Without milestones this is 0, which every level reaches, so such a unit is shown as complete and
// offers no upgrade.
int PopUpPlanetUnit::maxLevel() const { return milestones_.empty() ? 0 : milestones_.back(); }

void PopUpPlanetUnit::start() {
  // The setup and upgrade methods use the unit without testing for it; leaving here before
  // anything is subscribed or set up is what they rely on.
  if (!unitModel) {
    engine::Log::error("PopUpPlanetUnit: opened without a unit; closing");
    if (PopUpController* host = PopUpController::find()) host->closePopUp();
    return;
  }
  moneySubscription_ = GameController::eventOnMoneyChanged().subscribe(
      whileAlive([this](CurrencyModel money) { onMoneyChanged(money); }));
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  if (PopUpController* host = PopUpController::find()) popUpController_ = host->handle<PopUpController>();
  if (SpritePart* part = rightBarStatus.get()) rightBarStatusFullSize_ = part->fullsize();
  if (SpritePart* part = barStatus.get()) barStatusFullSize_ = part->fullsize();

  milestones_ = UnitStore::getUnitTypeBasedMilestones(*unitModel);
  if (engine::Image* icon = typeIcon.get())
    icon->setSprite(engine::SpriteRegistry::get(planetpopupart::unitIcon(unitModel->UnitType)));
  // Working copies for the previews; the model keeps its own values until a purchase.
  currentLevelUpgradeCost_ = unitModel->getUpgradeCostCurrencyModel();
  firstAttribute_ = unitModel->getFirstAttributeCurrencyModel();
  secondAttribute_ = unitModel->getSecondAttributeCurrencyModel();

  // Milestone screws are only paid to players with a spaceship in use, so the reward display is
  // hidden along with them.
  playerHasSpaceships_ = !SpaceshipStore::getAllUsedSpaceships().empty();
  setShown(barReward, playerHasSpaceships_);

  if (PopUpController* host = popUpController_.get()) {
    // The size is taken before any title is fitted. Each later fit starts from it, and onDestroy
    // restores it, since the title text belongs to the host.
    if (engine::Text* head = host->headText.get()) hostTitleFontSize_ = head->fontSize();
    host->setupPopUp(0.0f, 0.0f, "", GlobalConstants::getColorByHtml("#d2d2d2"),
                     GlobalConstants::getColorByHtml("#3A6E89"), GlobalConstants::getColorByHtml("#2C5165"), true,
                     true);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
  }
  // The order matters: setupTexts notes the button's original colours before they can be changed,
  // setupBattleSection reads the bonuses, and setupUpgradeStep then uses both.
  setupTexts();
  setupBattleSection();
  setupUpgradeStep();
  showSliderStatus();

  // Only the first mine at this one introduction state gets the finger, and the slider is hidden
  // so the step cannot be switched meanwhile. In other cases the finger is destroyed, so a finger
  // that still exists later tells onUpgradeButtonClicked that the introduction is under way.
  const bool pointToUpgrade = unitModel->UnitType == GameConstants::UNIT_TYPE_MINE && unitModel->ID == 1 &&
                              User::getIntroductionState() == GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY;
  if (BattleMenuIntroductionFinger* finger = upgradeButtonIntroductionFinger.get()) {
    if (pointToUpgrade) {
      finger->gameObject().setActive(true);
      finger->startAnimation();
      setShown(slider, false);
    } else {
      finger->gameObject().destroy();
      upgradeButtonIntroductionFinger.reset();
    }
  }
}

void PopUpPlanetUnit::onDestroy() {
  moneySubscription_.reset();
  if (PopUpController* host = popUpController_.get())
    PlanetScreenLayout::restoreTitle(host->headText, hostTitleFontSize_);
}

void PopUpPlanetUnit::setupTexts() {
  const int type = unitModel->UnitType;
  setText(leftFirstBoxLabelText, tr(firstBoxLabelKey(type)));
  setText(leftSecondBoxLabelText, tr(secondBoxLabelKey(type)));
  setText(upgradeButtonLabelText, tr("battle_menu_unit_popup_upgrade_button_label"));
  setText(x1Text, tr("battle_menu_unit_popup_upgrade_x1_label"));
  setText(x10Text, tr("battle_menu_unit_popup_upgrade_x10_label"));
  setText(x100Text, tr("battle_menu_unit_popup_upgrade_x100_label"));
  setText(maxText, tr("battle_menu_unit_popup_upgrade_max_label"));
  if (engine::Text* amount = upgradeButtonAmountText.get()) activeUpgradeButtonTextColor_ = amount->color();
  inactiveUpgradeButtonTextColor_ = palette::DISABLED_BUTTON_TEXT;
  if (engine::Image* image = upgradeButtonImage.get()) activeUpgradeButtonColor_ = image->color();
}

// --- battle side ---

void PopUpPlanetUnit::setupBattleSection() {
  setText(fightPlaceholderText, tr("battle_menu_unit_popup_fight_placeholder_text"));
  setText(rightBattleLabelText, tr("battle_menu_unit_popup_right_battle_label"));
  setText(fightButtonLabelText, tr("battle_menu_unit_popup_fight_button_label"));
  setText(rightBattleCompleteText, tr("battle_menu_unit_popup_fight_complete_text"));
  setShown(fightPlaceholder, false);

  const int type = unitModel->UnitType;
  const bool areaUnitType =
      type == GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR || type == GameConstants::UNIT_TYPE_BOSS;
  // The map's unlocked area follows the campaign level; the second area
  // opens the collector's and the boss's battles.
  const int campaignLevel = gameController_ ? gameController_->getCampaignLevel() : 0;
  // Only the collector and the boss depend on the campaign level; other units can fight from the
  // start. Without a game the level counts as 0.
  battleAvailable_ = !areaUnitType || campaignLevel >= PlanetController::AREA_2_REQUIRED_CAMPAIGN_LEVEL;
  if (!battleAvailable_) {
    setShown(fight, false);
    setShown(fightPlaceholder, true);
    setText(fightPlaceholderText, tr("battle_menu_unit_popup_fight_placeholder_area3_text"));
    return;
  }
  // Kept in members because showStatus needs them for the figures on the upgrade side.
  const PlanetUnitBonuses bonuses = PlanetUnitBonuses::of(*unitModel);
  firstBonusPercent_ = bonuses.firstBonusPercent;
  secondBonusPercent_ = bonuses.secondBonusPercent;

  std::optional<BattleModel> battle = BattleStore::getUnitBattle(*unitModel);
  hasBattle_ = battle.has_value();
  // A copy of the battle is kept, as the reward is written into it below.
  if (battle) battleModel_ = *battle;
  const auto rewards = UnitStore::getBattleRewards(*unitModel);
  const int rewardCount = static_cast<int>(rewards.size());
  // The count of battles played is also the index of the next reward, so it is held within the
  // list. With 3 of 10 played the text reads 3 / 10 and the reward shown is rewards[3], the
  // fourth.
  const int played = std::clamp<int>(unitModel->PlayedCount, 0, rewardCount);

  setText(rightBarStatusText, TextFormat::format("{0} / {1}", played, rewardCount));
  showBarPart(rightBarStatus, rightBarStatusFullSize_,
              rewardCount > 0 ? static_cast<float>(played) / static_cast<float>(rewardCount) : 0.0f);
  // An empty bar is left out before the first battle, and the reward moves up into its place.
  if (played == 0) {
    setShown(rightBar, false);
    if (engine::Text* text = rightIncreaseText.get()) moveUp(&text->gameObject(), kRewardTextShiftWithoutBar);
    if (PUBattleRewardIcon* icon = rightIcon.get()) moveUp(&icon->gameObject(), kRewardIconShiftWithoutBar);
  }
  setText(rightStrengthText,
          std::to_string(SpaceshipStore::getTotalStrengthFromBattle(hasBattle_ ? &battleModel_ : nullptr)));

  if (played < rewardCount) {
    setShown(rightBattleCompleteText, false);
    setShown(fightCompleteIndicator, false);
    const UnitBattleRewardModel& reward = rewards[static_cast<std::size_t>(played)];
    std::string label;
    // The reward is named after the box it raises, with the same text as on the left side; other
    // reward types keep an empty label.
    if (reward.type == GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE) label = tr(firstBoxLabelKey(type));
    if (reward.type == GameConstants::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE) label = tr(secondBoxLabelKey(type));
    setText(rightIncreaseText, TextFormat::format("+ {0}% {1}", reward.value, label));
    if (PUBattleRewardIcon* icon = rightIcon.get()) icon->showReward(reward);
    if (hasBattle_) {
      // The battle screen pays the reward it carries.
      battleModel_.unitPlayedCount = static_cast<std::int8_t>(played);
      battleModel_.reward1Type = static_cast<std::uint8_t>(reward.type);
      // A negative value would turn into a huge amount when made unsigned, so it is raised to 0
      // first.
      battleModel_.reward1Amount = static_cast<std::uint32_t>(std::max(reward.value, 0));
      battleModel_.reward1AmountZeros = 0;
    } else {
      // A reward is left but the store has no battle for it, so the placeholder takes the place of
      // the fight section.
      setShown(fight, false);
      setShown(fightPlaceholder, true);
    }
    return;
  }
  // All battles are won: the next reward and the fight button give way to the completion text.
  setShown(rightIncreaseText, false);
  setShown(rightIcon, false);
  setShown(fightButton, false);
  setShown(rightBattleCompleteText, true);
  setShown(fightCompleteIndicator, true);
}

void PopUpPlanetUnit::onFightButtonClicked() {
  if (!hasBattle_) return;
  // Battle, handler and game are copied to locals because closing the pop-up may destroy it and
  // its members. The battle is passed on by pointer to this local copy, which lives only until the
  // function returns.
  const BattleModel battle = battleModel_;
  IUnitEventHandler* handler = sourceUnitEventHandler;
  engine::Handle<GameController> game = gameController_;
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
  if (GameController* controller = game.get()) controller->startBattle(handler, nullptr, &battle);
}

// Works on the given unit alone and needs none of the pop-up's state. The count is raised first,
// so the server receives the new total and not a step: after the fourth win it is sent 4.
void PopUpPlanetUnit::increasePlayedCountAfterBattleWon(UnitModel& unitModel) {
  unitModel.PlayedCount = static_cast<std::int8_t>(unitModel.PlayedCount + 1);
  PutUserUnitPlayedRequestACO body;
  body.unitType = unitModel.UnitType;
  body.entryID = unitModel.ID;
  body.played = unitModel.PlayedCount;
  ServerCalls::put(kCaller, "/user/unitplayed", body, true);
}

// --- upgrade side ---

void PopUpPlanetUnit::setupUpgradeStep() {
  const int L = level();
  const int M = maxLevel();
  // No price is left to compare with the wallet, so money events are no longer needed; showStatus
  // switches to the finished look.
  if (L >= M) {
    moneySubscription_.reset();
    showStatus();
    return;
  }
  const int status = User::getSliderStatus();
  const CurrencyModel money = gameController_ ? gameController_->getMoney() : CurrencyModel{};
  // A positive count means a fixed step, and the slider status then also picks its label.
  // Otherwise the largest step is chosen, whose count depends on the wallet.
  int count = UnitUpgradeCalculator::fixedCount(status);
  const std::string buttonLabel = tr("battle_menu_unit_popup_upgrade_button_label");
  if (count > 0) {
    static constexpr const char* kSelectorKeys[] = {"battle_menu_unit_popup_upgrade_x1_label",
                                                    "battle_menu_unit_popup_upgrade_x10_label",
                                                    "battle_menu_unit_popup_upgrade_x100_label"};
    setText(upgradeButtonLabelText, TextFormat::format(buttonLabel, tr(kSelectorKeys[status])));
  } else {
    count = UnitUpgradeCalculator::maxAffordableCount(*unitModel, currentLevelUpgradeCost_, L, money);
    setText(upgradeButtonLabelText,
            TextFormat::format(buttonLabel,
                               TextFormat::format(tr("battle_menu_unit_popup_upgrade_max_button_label"), count)));
  }
  calculatedUpgradeCount_ = count;
  // The total covers all levels of the step, starting from the price of the next one.
  calculatedUpgradeAmount_ = UnitUpgradeCalculator::sumPrices(*unitModel, currentLevelUpgradeCost_, L, count);
  amountComputed_ = true;
  setText(upgradeButtonAmountText, calculatedUpgradeAmount_.ToString());
  handleUpgradeButtonVisibility(money);
  // Comes last because the previews are drawn for the count just stored.
  showStatus();
}

void PopUpPlanetUnit::showSliderStatus() {
  engine::Text* labels[] = {x1Text.get(), x10Text.get(), x100Text.get(), maxText.get()};
  // Held to the four labels, since it is used as an index below.
  const int status = std::clamp(User::getSliderStatus(), 0, 3);
  for (int i = 0; i < 4; ++i) {
    engine::Text* label = labels[i];
    if (!label) continue;
    const bool selected = i == status;
    label->setColor(selected ? engine::Color::white() : kSelectorLabelColor);
    if (auto* shadow = label->gameObject().getComponent<engine::Shadow>()) shadow->setEnabled(selected);
  }
  engine::GameObject* marker = sliderStatus.get();
  engine::Text* selected = labels[status];
  if (!marker || !selected) return;
  const engine::RectTransform& labelRect = selected->rectTransform();
  auto& markerRect = engine::RectTransform::of(*marker);
  // The marker is a little wider than its label: for a label at 100 with a width of 60 it sits at
  // 95 and is 70 wide, which leaves 5 on each side when both are placed by their left edge.
  markerRect.setAnchoredPosition({labelRect.anchoredPosition().x - 5.0f, 0.0f});
  markerRect.setSizeDelta({labelRect.size().x + 10.0f, markerRect.sizeDelta().y});
}

void PopUpPlanetUnit::onSliderClicked() {
  // The status changes first, because both calls below read it again.
  User::incrementSliderStatus();
  showSliderStatus();
  setupUpgradeStep();
}

// Draws everything that depends on level and step, and stores the attributes that a purchase will
// adopt. It therefore has to run after each change of level or count and before the next purchase.
void PopUpPlanetUnit::showStatus() {
  const int L = level();
  const int M = maxLevel();
  const int n = calculatedUpgradeCount_;
  const int type = unitModel->UnitType;

  if (PopUpController* host = popUpController_.get()) {
    const std::string title =
        TextFormat::format(tr("battle_menu_unit_popup_title_" + std::to_string(type)), unitModel->ID);
    PlanetScreenLayout::fitTitle(host->headText,
                                 title + " - " + kHighlightOpen +
                                     TextFormat::format("{0} {1}", tr("battle_menu_unit_popup_title_level"), L) +
                                     kHighlightClose,
                                 hostTitleFontSize_);
  }

  // At the maximum level no milestone lies ahead: nothing below reads one.
  const int next = UnitUpgradeCalculator::nextMilestoneIndex(milestones_, L);
  if (L < M && next >= 0) {
    // Remembered for payMilestoneScrews, which compares the level reached with it.
    nextUpgradeMilestone_ = milestones_[static_cast<std::size_t>(next)];
    const int previous = next > 0 ? milestones_[static_cast<std::size_t>(next - 1)] : 0;
    // Both bars measure progress between two milestones. With milestones at 10 and 25, level 12
    // fills 2 of 15 parts; a step of 10 previews 12 of 15, and a step of 100 is cut to the full
    // bar. Before the first milestone the count starts at 0.
    const float span = static_cast<float>(nextUpgradeMilestone_ - previous);
    showBarPart(barPreviewStatus, barStatusFullSize_,
                static_cast<float>(std::min(L - previous + n, nextUpgradeMilestone_ - previous)) / span);
    showBarPart(barStatus, barStatusFullSize_, static_cast<float>(L - previous) / span);
    setText(barInfoText, TextFormat::format(tr("battle_menu_unit_popup_bar_info_text"), nextUpgradeMilestone_));
    setText(barRewardCountText, "+ " + CurrencyModel(UnitStore::getMilestoneScrewReward(next), 0).ToString());
    setShown(barRewardCountText, true);
    setShown(barRewardImage, true);
  } else {
    setShown(barRewardCountText, false);
    setShown(barRewardImage, false);
  }

  // A bonus of 25 percent becomes a factor of 1.25.
  const float firstFactor = 1.0f + static_cast<float>(firstBonusPercent_) / 100.0f;
  const bool generator = type == GameConstants::UNIT_TYPE_ELIXIR_GENERATOR;
  const float secondFactor = 1.0f + static_cast<float>(secondBonusPercent_) / 100.0f;
  // For units other than the elixir generator the second bonus is added as points, not multiplied:
  // a value of 120 with a bonus of 10 shows 130, while the generator shows 132. A negative bonus
  // adds nothing here.
  const CurrencyModel secondBonus(static_cast<std::uint32_t>(std::max(secondBonusPercent_, 0)), 0);
  setText(leftFirstBoxValueText, firstAttribute_.multiply(firstFactor).ToString());
  // The speed a unit runs at is its second attribute plus the won bonus in
  // percent points, so that is the figure shown.
  const CurrencyModel shownSecond =
      generator ? secondAttribute_.multiply(secondFactor) : secondAttribute_.add(secondBonus);
  setText(leftSecondBoxValueText, TextFormat::format("{0}%", shownSecond.ToString()));

  if (L < M) {
    // The preview ends at the maximum level even if the step reaches past it: level 95 with a step
    // of 10 and a maximum of 100 previews level 100.
    const int end = std::min(L + n, M);
    // Holds the whole attribute after the upgrade and not the gain; the gain shown is the
    // difference from the present value. The purchase takes this result over unchanged.
    lastIncreasementFirstAttribute_ = UnitStore::incrementFirstAttribute(*unitModel, firstAttribute_, L, end);
    setText(leftFirstBoxIncreaseText,
            "+ " + lastIncreasementFirstAttribute_.subtract(firstAttribute_).multiply(firstFactor).ToString());
    lastIncreasementSecondAttribute_ = UnitStore::incrementSecondAttribute(*unitModel, secondAttribute_, L, end);
    // The generator's gain grows with its bonus factor. For other units the bonus is a fixed
    // addition and cancels out of the difference, and a step without any gain shows a dash.
    const CurrencyModel d = lastIncreasementSecondAttribute_.subtract(secondAttribute_);
    if (generator)
      setText(leftSecondBoxIncreaseText, "+ " + d.multiply(secondFactor).ToString());
    else if (d.isZero())
      setText(leftSecondBoxIncreaseText, "-");
    else
      setText(leftSecondBoxIncreaseText,
              TextFormat::format(tr("battle_menu_unit_popup_left_secondbox_increasement"), d.ToString()));
    setShown(upgradeCompleteIndicator, false);
    return;
  }
  // At the maximum level the bar is full, and everything that speaks of a next upgrade is hidden.
  showBarPart(barStatus, barStatusFullSize_, 1.0f);
  setShown(barPreviewStatus, false);
  setShown(barInfoText, false);
  setShown(leftFirstBoxIncreaseText, false);
  setShown(leftSecondBoxIncreaseText, false);
  setShown(slider, false);
  setShown(upgradeButton, false);
  setShown(upgradeCompleteIndicator, true);
}

void PopUpPlanetUnit::handleUpgradeButtonVisibility(const CurrencyModel& money) {
  // Money events are subscribed before the first price is worked out, so one could arrive while
  // there is nothing to compare.
  if (!amountComputed_) return;
  const bool affordable =
      !calculatedUpgradeAmount_.isHigherThan(money) && level() + calculatedUpgradeCount_ <= maxLevel();
  // Only the look changes. A greyed button still takes taps, and onUpgradeButtonClicked tests
  // again and explains a refusal in a banner.
  upgradeButtonActive_ = affordable;
  if (engine::Button* button = upgradeButton.get())
    button->setTransition(affordable ? engine::Button::Transition::ColorTint : engine::Button::Transition::None);
  if (engine::Image* image = upgradeButtonImage.get())
    image->setColor(affordable ? activeUpgradeButtonColor_ : palette::DISABLED_BUTTON);
  if (engine::Text* amount = upgradeButtonAmountText.get())
    amount->setColor(affordable ? activeUpgradeButtonTextColor_ : inactiveUpgradeButtonTextColor_);
}

void PopUpPlanetUnit::onMoneyChanged(const CurrencyModel& money) {
  handleUpgradeButtonVisibility(money);
  // With the largest step the count itself follows the wallet, so count, price and previews are
  // computed anew; a fixed step only needs the comparison above.
  if (User::getSliderStatus() == UnitUpgradeCalculator::SLIDER_MAX) setupUpgradeStep();
}

// Expects the level before the upgrade, so each state is sent only when its level is crossed. From
// level 4 a step of 1 reaches 5 and sends the first state; from level 3 a step of 10 reaches 13
// and sends both, in order.
void PopUpPlanetUnit::advanceIntroduction(int L, int n) {
  if (unitModel->UnitType != GameConstants::UNIT_TYPE_MINE || unitModel->ID != 1) return;
  if (L <= 4 && L + n >= 5)
    sendIntroductionState(GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5, Analytics::EVENT_INTRO_8);
  if (L <= 9 && L + n >= 10)
    sendIntroductionState(GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10, Analytics::EVENT_INTRO_9);
}

void PopUpPlanetUnit::payMilestoneScrews(int L, int n) {
  // Must run before the next milestone is replaced for the new level. With the next one at 25,
  // going from 20 to 24 pays nothing and going from 20 to 25 does.
  if (!playerHasSpaceships_ || L + n < nextUpgradeMilestone_) return;
  const std::uint32_t screws = UnitUpgradeCalculator::milestoneScrews(milestones_, L, n);
  if (screws == 0) return;
  if (GameController* game = gameController_.get()) game->increaseScrew(CurrencyModel(screws, 0));
  if (engine::GameObject* parent = barReward.get()) PUCardsRewardPreview::create(*parent, screws);
}

void PopUpPlanetUnit::onUpgradeButtonClicked() {
  GameController* game = gameController_.get();
  if (!game || !amountComputed_) return;
  const int L = level();
  const int M = maxLevel();
  const int n = calculatedUpgradeCount_;
  // One reading of the wallet decides and pays.
  const CurrencyModel money = game->getMoney();
  // A price equal to the wallet can still be paid.
  if (calculatedUpgradeAmount_.isHigherThan(money)) {
    game->showInfoBanner(tr("battle_menu_info_banner_not_enough_cash"));
    return;
  }
  // A step past the maximum is refused and not shortened: at level 95 of 100 a step of 10 buys
  // nothing.
  if (L + n > M) {
    game->showInfoBanner(TextFormat::format(tr("battle_menu_info_banner_max_level_overflow"), M));
    return;
  }
  // A finger still present marks the guided first upgrade; it is moved and turned to its next
  // place instead of being removed.
  if (BattleMenuIntroductionFinger* finger = upgradeButtonIntroductionFinger.get();
      finger && unitModel->ID == 1 && L == 1) {
    sendIntroductionState(GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE, Analytics::EVENT_INTRO_7);
    finger->resetAnimationPositions(FINGER_AFTER_FIRST_UPGRADE, FINGER_AFTER_FIRST_UPGRADE_OFFSET);
    engine::RectTransform::of(finger->gameObject()).setRotation(FINGER_AFTER_FIRST_UPGRADE_ROTATION);
  }
  // Both calls compare the old level with the level reached, so they come before the model is
  // changed.
  payMilestoneScrews(L, n);
  advanceIntroduction(L, n);

  // The new price is worked out from the old price and the old level, so the level is written
  // last.
  currentLevelUpgradeCost_ = UnitStore::calculateUpgradeCost(*unitModel, currentLevelUpgradeCost_, L, n);
  unitModel->setUpgradeCostCurrencyModel(currentLevelUpgradeCost_);
  firstAttribute_ = lastIncreasementFirstAttribute_;
  secondAttribute_ = lastIncreasementSecondAttribute_;
  unitModel->setFirstAttributeCurrencyModel(firstAttribute_);
  unitModel->setSecondAttributeCurrencyModel(secondAttribute_);
  unitModel->Level = static_cast<std::uint16_t>(L + n);

  PutUserUnitUpgradedRequestACO body;
  body.unitType = unitModel->UnitType;
  body.entryID = unitModel->ID;
  // The server gets the number of levels bought, unlike the played count, which is sent as a
  // total.
  body.count = static_cast<std::uint16_t>(n);
  ServerCalls::put(kCaller, "/user/unitlevel", body, true);

  // The button reads level and attributes from the model, so it is told only after the model is
  // complete.
  if (PlanetUpgradeButton* button = sourceUpgradeButton.get()) button->onUpgrade(currentLevelUpgradeCost_);
  game->decreaseMoney(calculatedUpgradeAmount_);
  engine::Log::info(TextFormat::format(
      "unit pop-up: unit {0} of type {1} upgraded by {2} to level {3} for {4}; wallet {5}", unitModel->ID,
      unitModel->UnitType, n, unitModel->Level, calculatedUpgradeAmount_.ToString(), game->getMoney().ToString()));
  // The new level has to be in the model before the idle cash is marked for a new calculation;
  // other unit types do not trigger one.
  if (unitModel->UnitType == GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR ||
      unitModel->UnitType == GameConstants::UNIT_TYPE_BOSS)
    game->needsToCalculateIdleCash();
  // Count, price and previews still belong to the old level, so they are renewed before the next
  // tap. At the maximum level this call ends the selling.
  setupUpgradeStep();
}

void PopUpPlanetUnit::onOverlayClicked() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

// Purchases are booked at the tap, so nothing is left to do when the pop-up closes.
void PopUpPlanetUnit::onCloseButtonClicked() {}

}  // namespace game
