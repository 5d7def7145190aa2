/*
 * Runs the rewards screen once, from start() to the OK button. start() copies the slots out of the
 * stored contract, marks the rewards fetched in the store and on the server, refreshes the menu
 * button, and then creates a tile for each filled slot. Each tile goes to the right of the last,
 * and the tile count and width kept along the way let start() shift the whole row to the centre at
 * the end.
 */
#include "battle/contract/BattleContractRewards.h"

#include "battle/contract/ContractRewardSlots.h"
#include "battle/contract/MenuContractBattleButton.h"
#include "data/rules/BattleStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/BattleApiCalls.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"

namespace game {

void BattleContractRewards::start() {
  // The slots are read before the contract is marked fetched, which only
  // clears its end time.
  const BattleContractModel* contract = BattleStore::getBattleContract();
  // Without a contract the five default slots have type 0, so no tile is created.
  const auto slots = contract ? contractRewardSlots(*contract) : std::array<ContractRewardSlot, 5>{};
  BattleStore::setBattleContractRewardsFetched();
  BattleApiCalls::contractRewardsFetched();
  // The indicator is worked out again from the stored end time, so this has to follow the store's
  // update above.
  if (MenuController* menu = menuController.get())
    if (engine::GameObject* button = menu->contractBattleButton.get())
      if (auto* indicator = button->getComponent<MenuContractBattleButton>()) indicator->handleFetchableIndicator();

  if (engine::Text* t = titleText.get()) t->setText(Translations::Instance().translate("menu_battlecontract_reward_title"));
  if (engine::Text* t = okButtonText.get()) t->setText(Translations::Instance().translate("ok"));

  for (const ContractRewardSlot& slot : slots)
    if (slot.type != 0) createReward(0, 0, 0);

  if (rewardCount_ > 1) {
    if (engine::GameObject* parent = rewardsParent.get()) {
      auto& rect = engine::RectTransform::of(*parent);
      const float n = static_cast<float>(rewardCount_);
      const float w = rewardWidth_;
      // With three tiles of 200 the row is 680 wide, so x is 100 - 340 = -240 and the tile centres
      // land at -240, 0 and 240. A single tile would give 0, hence the check for more than one.
      const float x = w / 2.0f - (n * w + (n - 1.0f) * REWARD_MARGIN) / 2.0f;
      rect.setAnchoredPosition({x, rect.anchoredPosition().y});
    }
  }
}

void BattleContractRewards::createReward(std::uint8_t rewardType, std::uint16_t min, std::uint16_t max) {
  (void)rewardType;
  (void)min;
  (void)max;
  engine::GameObject* parent = rewardsParent.get();
  if (!parent) return;
  engine::GameObject* tile = engine::Templates::instantiate(REWARD_TILE_TEMPLATE, parent->scene(), parent);
  if (!tile) {
    engine::Log::error("contract reward tile template missing");
    return;
  }
  auto& rect = engine::RectTransform::of(*tile);
  const float width = rect.rect().width;
  // The count is still that of the earlier tiles: at width 200 they go to 0, 240, 480. It is
  // raised only after the tile exists, so a failed tile leaves no gap.
  rect.setAnchoredPosition({static_cast<float>(rewardCount_) * (width + REWARD_MARGIN), 0.0f});
  ++rewardCount_;
  rewardWidth_ = width;
}

void BattleContractRewards::onOkButtonClicked() { gameObject().destroy(); }

}  // namespace game
