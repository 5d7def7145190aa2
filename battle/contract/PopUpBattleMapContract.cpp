/*
 * Fills the contract pop-up from the stored contract and runs its one animation. start() sets up
 * the host's frame and the fixed texts, then setupContent() copies the contract into contract_ and
 * derives the boxes, progress bar, info text and dimming from that copy. If a reward slot changed
 * since the previous contract, update() shrinks the open face of that box and then brings in the
 * reward. The pop-up is left through the fight button, the end of the countdown or a click on the
 * overlay, all of which close it through the host.
 */
#include "battle/contract/PopUpBattleMapContract.h"

#include <algorithm>

#include "battle/contract/ContractRewardSlots.h"
#include "battle/contract/MenuContractBattleButton.h"
#include "data/BattleModel.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/rules/BattleContractRecord.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/AnimationCurves.h"
#include "shell/widgets/ClockTimer.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

// Spaced 148 apart like the three-box row, but centred on 0 for an even number: -222, -74, 74,
// 222.
constexpr std::array<engine::Vec2, 4> kBoxPositionsFor4{{{-222, 23}, {-74, 23}, {74, 23}, {222, 23}}};
// Five boxes are closer together, at 132, and are also scaled down by setupContent().
constexpr std::array<engine::Vec2, 5> kBoxPositionsFor5{{{-264, 18}, {-132, 18}, {0, 18}, {132, 18}, {264, 18}}};

std::string tr(const char* key) { return Translations::Instance().translate(key); }

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void setScale(const engine::Handle<engine::GameObject>& object, float scale) {
  if (engine::GameObject* o = object.get()) engine::RectTransform::of(*o).setLocalScale({scale, scale});
}

// The store keeps the contract the server sent; an ended one is cleared
// there too, so every screen sees the same empty contract.
BattleContractModel clearedContract(const BattleContractModel& c) {
  // Only the user and the total battle count are carried over; the other fields keep the record's
  // defaults.
  BattleContractRecord cleared;
  cleared.userID = c.userID;
  cleared.totalBattleCount = c.totalBattleCount;
  BattleStore::setupBattleContract(cleared);
  // Read back from the store, so the pop-up shows what the other screens will see.
  const BattleContractModel* stored = BattleStore::getBattleContract();
  return stored ? *stored : BattleContractModel{};
}

}  // namespace

PopUpBattleMapContract* PopUpBattleMapContract::find() {
  PopUpController* host = PopUpController::find();
  // The type is checked first, because the host's current pop-up may be of another kind.
  if (!host || !host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT)) return nullptr;
  engine::GameObject* root = host->currentPopUp();
  return root ? root->getComponentInChildren<PopUpBattleMapContract>(true) : nullptr;
}

void PopUpBattleMapContract::start() {
  if (PopUpController* host = PopUpController::find()) {
    // Kept for closePopUp(), which does nothing without a host.
    popUpController_ = host->handle<PopUpController>();
    host->setupPopUp(0.0f, 0.0f, tr("popup_battlecontract_title"), GlobalConstants::getColorByHtml("#d2d2d2"),
                     GlobalConstants::getColorByHtml("#4f646f"), GlobalConstants::getColorByHtml("#364e5b"), true,
                     true);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
  } else {
    engine::Log::error("contract pop-up without a pop-up host");
  }
  setText(durationTitleText, tr("popup_battlecontract_duration_title"));
  for (int i = 0; i < BOXES; ++i)
    setText(openTexts[static_cast<std::size_t>(i)], TextFormat::format(tr("popup_battlecontract_reward_open"), i + 1));
  setText(fightButtonText, tr("popup_battlecontract_fight_button"));
  // Measured before setupContent() shows part of the bar; the visible width is a fraction of this
  // size.
  if (SpritePart* bar = battleBarStatus.get()) battleBarStatusFullSize_ = bar->fullsize();
  setupContent();
}

void PopUpBattleMapContract::setupContent() {
  if (const BattleContractModel* stored = BattleStore::getBattleContract()) {
    contract_ = *stored;
  } else {
    // Nothing feeds a contract yet; an empty one shows every box open.
    engine::Log::warning("contract pop-up opened without a contract; shown empty");
    contract_ = BattleContractModel{};
  }
  battleCount_ = BattleStore::getMaxBattleContractCount();

  const auto slots = contractRewardSlots(contract_);
  // -1 means that no box is animated.
  animateRewardBoxIndex_ = -1;
  if (contract_.endtime != 0 && previousBattleContractModel) {
    const auto previous = contractRewardSlots(*previousBattleContractModel);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // The first slot whose type differs is animated, and later differences are ignored. Types 1,
      // 0, 0 before and 1, 2, 0 now give index 1.
      if (slots[i].type != previous[i].type) {
        animateRewardBoxIndex_ = static_cast<int>(i);
        break;
      }
    }
  } else if (contract_.endtime == 0) {
    contract_ = clearedContract(contract_);
  }
  // Read again, because contract_ may just have been replaced by the cleared one.
  const auto shownSlots = contractRewardSlots(contract_);

  if (ClockTimer* clock = durationClockTimer.get())
    clock->startClockTimer(contract_.endtime, "-", [this] { onDurationFinished(); });

  for (std::size_t i = 0; i < shownSlots.size(); ++i) {
    const bool filled = shownSlots[i].type != 0;
    setShown(activeRewards[i], filled);
    setShown(openRewards[i], !filled);
    if (filled)
      showRewardType(shownSlots[i].type, shownSlots[i].min, shownSlots[i].max, rewardTitles[i].get(),
                     activeRewardIcons[i].get(), activeRewardAmountTexts[i].get());
  }

  showBattleStatus(contract_.currentBattleCount, battleCount_);
  // The first three boxes share one condition, a count above 2. A count of 3 shows boxes 0 to 2, 4
  // adds box 3 and 5 adds box 4.
  for (int i = 0; i < BOXES; ++i) setShown(rewardBoxes[static_cast<std::size_t>(i)], battleCount_ > std::max(2, i));
  // At other counts the boxes keep the places their builder gave them.
  if (battleCount_ == 4) {
    for (std::size_t i = 0; i < kBoxPositionsFor4.size(); ++i)
      if (engine::GameObject* box = rewardBoxes[i].get())
        engine::RectTransform::of(*box).setAnchoredPosition(kBoxPositionsFor4[i]);
  } else if (battleCount_ == 5) {
    for (std::size_t i = 0; i < kBoxPositionsFor5.size(); ++i) {
      if (engine::GameObject* box = rewardBoxes[i].get()) {
        engine::RectTransform::of(*box).setAnchoredPosition(kBoxPositionsFor5[i]);
        setScale(rewardBoxes[i], FIVE_BOX_SCALE);
      }
    }
    if (engine::GameObject* frame = rewardBox.get()) {
      auto& rect = engine::RectTransform::of(*frame);
      rect.setSizeDelta({rect.sizeDelta().x + FIVE_BOX_EXTRA_WIDTH, rect.sizeDelta().y});
    }
  }

  // With 3 of 3 battles fought there is nothing left to fight, so the text changes to waiting and
  // the bar and button are dimmed.
  const bool battlesLeft = contract_.currentBattleCount < battleCount_;
  setText(infoText, tr(battlesLeft ? "popup_battlecontract_description"
                                   : "popup_battlecontract_description_wait_for_reward"));
  setDimmed(!battlesLeft);

  if (animateRewardBoxIndex_ >= 0) {
    animate_ = true;
    animationState_ = 0;
    lerpTime_ = 0.0f;
    const auto i = static_cast<std::size_t>(animateRewardBoxIndex_);
    // The loop above has hidden the open face of a filled slot. It comes back for the first phase
    // of the animation, while the reward waits at scale 0.
    setShown(openRewards[i], true);
    setScale(activeRewards[i], 0.0f);
  }
}

// Fills one box's title, icon and amount; a null part is skipped. Cash and elixir amounts get a
// minutes unit, screws are a bare range such as "5 - 10". A type that is neither cash nor screw is
// shown as elixir, so the caller must leave out empty slots.
void PopUpBattleMapContract::showRewardType(int type, std::uint16_t minValue, std::uint16_t maxValue,
                                            engine::Text* title, engine::Image* icon, engine::Text* amount) {
  engine::SpritePtr picture;
  const char* titleKey = nullptr;
  const char* unitKey = nullptr;
  if (type == GameConstants::BATTLE_REWARD_TYPE_CASH) {
    picture = cashIcon;
    titleKey = "popup_battlecontract_reward_type_idle_cash";
    unitKey = "popup_battlecontract_reward_value_minutes";
  } else if (type == GameConstants::BATTLE_REWARD_TYPE_SCREW) {
    picture = screwIcon;
    titleKey = "popup_battlecontract_reward_type_screw";
  } else {
    picture = elixirIcon;
    titleKey = "popup_battlecontract_reward_type_idle_elixir";
    unitKey = "popup_battlecontract_reward_value_minutes";
  }
  if (title) title->setText(tr(titleKey));
  if (amount) amount->setText(TextFormat::format("{0} - {1}", minValue, maxValue) + (unitKey ? tr(unitKey) : ""));
  if (icon) {
    icon->setSprite(picture);
    // The icon keeps its height; its width follows the picture's proportions.
    if (picture && picture->rect.height > 0) {
      auto& rect = icon->rectTransform();
      const float height = rect.sizeDelta().y;
      // At a height of 56, a picture 128 wide and 64 high gets 56 / 64 * 128 = 112. The height
      // check above prevents a division by zero.
      rect.setSizeDelta({height / picture->rect.height * picture->rect.width, height});
    }
  }
}

void PopUpBattleMapContract::showBattleStatus(int value, int max) {
  setText(battleBarStatusText, TextFormat::format("{0} / {1}", value, max));
  if (SpritePart* bar = battleBarStatus.get()) {
    // 2 of 4 shows half the bar. A count above the maximum stops at the full bar, though the text
    // still gives the real numbers, and a maximum of 0 gives an empty bar.
    const float fraction = max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    bar->showPart({0.0f, 0.0f, fraction * battleBarStatusFullSize_.x, battleBarStatusFullSize_.y}, true);
  }
}

void PopUpBattleMapContract::setDimmed(bool dimmed) {
  // White leaves the pictures' own colours alone, so only the alpha changes. The button's label is
  // a separate object and is not dimmed.
  const engine::Color colour{1.0f, 1.0f, 1.0f, dimmed ? DIMMED_ALPHA : 1.0f};
  if (SpritePart* bar = battleBarStatus.get())
    if (engine::RawImage* image = bar->rawImage()) image->setColor(colour);
  if (engine::GameObject* button = fightButton.get())
    if (auto* image = button->getComponent<engine::Image>()) image->setColor(colour);
}

// lerpTime_ is the progress of the current phase, from 0 to 1, not a time in seconds. Phase 0
// shrinks the open face and phase 1 bounces the reward in; each resets the progress when it ends.
void PopUpBattleMapContract::update(float deltaTime) {
  if (!animate_ || animateRewardBoxIndex_ < 0) return;
  const auto i = static_cast<std::size_t>(animateRewardBoxIndex_);
  if (animationState_ == 0) {
    lerpTime_ += deltaTime / BOX_OUT_DURATION;
    // Progress 0.25 gives scale 0.75. The limits keep a long frame from producing a negative
    // scale.
    setScale(openRewards[i], std::max(0.0f, 1.0f - std::min(lerpTime_, 1.0f)));
    if (lerpTime_ > 1.0f) {
      lerpTime_ = 0.0f;
      animationState_ = 1;
      setShown(openRewards[i], false);
    }
  } else {
    lerpTime_ += deltaTime / REWARD_IN_DURATION;
    setScale(activeRewards[i], AnimationCurves::easeOutBounce(std::min(lerpTime_, 1.0f)));
    if (lerpTime_ > 1.0f) {
      lerpTime_ = 0.0f;
      // Ends on exactly full size, whatever the easing returned last.
      setScale(activeRewards[i], 1.0f);
      animate_ = false;
    }
  }
}

void PopUpBattleMapContract::onFightButtonClicked() {
  // Dimming changes only the button's colour, so a click still arrives here once all battles are
  // fought.
  if (contract_.currentBattleCount >= battleCount_) return;
  GameController* game = gameController.get();
  if (!game) game = GameController::find();
  if (!game) {
    engine::Log::error("contract battle without a game state; not started");
    return;
  }
  // Every battle needs a docked spaceship; the contract's enemy would
  // otherwise meet an empty arena.
  if (SpaceshipStore::getAllUsedDockNumbers().empty()) {
    game->showInfoBanner(tr("battle_menu_info_banner_no_docked_spaceship"));
    return;
  }
  // The contract button is passed along as the handler that hears the battle's result. Without it
  // the battle still starts.
  MenuContractBattleButton* contractButton = nullptr;
  if (MenuController* menu = menuController.get())
    if (engine::GameObject* button = menu->contractBattleButton.get())
      contractButton = button->getComponent<MenuContractBattleButton>();
  if (!contractButton) engine::Log::warning("contract battle without the menu's contract button; its result is not reported");
  BattleModel battle;
  battle.battleType = GameConstants::BATTLE_TYPE_CONTRACT;
  // `battle` is a local, so the pointer is valid only until this function returns.
  game->startBattle(nullptr, contractButton, &battle);
  closePopUp();
}

void PopUpBattleMapContract::onDurationFinished() {
  // Fetched before closing, because the pop-up and its handles may be gone afterwards.
  MenuController* menu = menuController.get();
  closePopUp();
  if (menu) menu->showBattleContractRewards();
}

void PopUpBattleMapContract::onOverlayClicked() { closePopUp(); }

void PopUpBattleMapContract::onCloseButtonClicked() {}

void PopUpBattleMapContract::closePopUp() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

}  // namespace game
