/*
 * Fills one reward tile, credits its currency and pops it into view. apply() picks the text, label
 * and picture by battle type, and start() calls it again in case nobody has yet. start() then
 * shrinks the tile to nothing and schedules startAnimation() by name, after which update() scales
 * it up to full size.
 */
#include "battle/screen/BattleWonReward.h"

#include <algorithm>
#include <string>

#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr const char* kStartAnimation = "startAnimation";

std::string plus(const CurrencyModel& amount) {
  std::string text(1, '+');
  text += amount.toString();
  return text;
}
}  // namespace

void BattleWonReward::awake() { registerMethod(kStartAnimation, [this] { startAnimation(); }); }

// The zero scale hides the tile until the delayed call sets animate; update() leaves the scale
// alone before that.
void BattleWonReward::start() {
  apply();
  gameObject().transform().setLocalScale({0.0f, 0.0f});
  invoke(kStartAnimation, useCustomAnimationDelay ? animationDelay : 0.3f);
}

void BattleWonReward::startAnimation() {
  animate = true;
  lerpTime = 0.0f;
}

void BattleWonReward::update(float deltaTime) {
  if (!animate) return;
  // lerpTime is a share of ANIMATION_DURATION, not seconds: a 0.05 s frame adds 0.05 / 0.2 = 0.25,
  // so the fourth frame reaches full size and the fifth passes 1 and stops the animation.
  lerpTime += deltaTime / ANIMATION_DURATION;
  const float s = std::min(lerpTime, 1.0f);
  gameObject().transform().setLocalScale({s, s});
  if (lerpTime > 1.0f) animate = false;
}

void BattleWonReward::apply() {
  if (applied) return;
  // Set before anything is credited, so a call made ahead of start() and the one in start() pay
  // only once between them.
  applied = true;
  std::string label;
  std::string text;
  engine::SpritePtr picture;
  const std::uint8_t type = battleModel.battleType;
  if (type == GameConstants::BATTLE_TYPE_ENEMY || type == GameConstants::BATTLE_TYPE_CAMPAIGN) {
    switch (rewardType) {
      case 3:
        text = plus(rewardAmount);
        if (gameController) gameController->increaseElixir(rewardAmount);
        credited = rewardAmount;
        label = "online_battle_reward_elixir";
        picture = elixirSprite;
        break;
      case 2: {
        // The amount counts seconds of idle income, not money.
        const CurrencyModel cash =
            gameController ? gameController->getIdleCashForSeconds(engine::saturatingCast<std::uint32_t>(rewardAmount.getValue())) : CurrencyModel();
        // The tile, the player's money and creditedAmount() all take the converted cash, not the
        // raw seconds. Without a controller the amount is a default CurrencyModel.
        text = plus(cash);
        if (gameController) gameController->increaseMoney(cash);
        credited = cash;
        label = "online_battle_reward_cash";
        picture = cashSprite;
        break;
      }
      case 1:
        text = plus(rewardAmount);
        if (gameController) gameController->increaseScrew(rewardAmount);
        credited = rewardAmount;
        label = "online_battle_reward_screw";
        picture = screwSprite;
        break;
      default:
        engine::Log::warning("reward type " + std::to_string(rewardType) + " of a won battle is not a currency");
        break;
    }
  } else {
    // Nothing is credited here. unitPlayedCount picks the entry, and an index outside the list
    // leaves text, label and picture empty.
    const auto rewards = UnitStore::getBattleRewards(type);
    const int index = battleModel.unitPlayedCount;
    if (index >= 0 && static_cast<std::size_t>(index) < rewards.size()) {
      const UnitBattleRewardModel& bonus = rewards[static_cast<std::size_t>(index)];
      if (bonus.type == 5) {
        picture = moneySprite;
        label = "battle_menu_unit_popup_left_firstbox_" + std::to_string(type) + "_label";
      } else if (bonus.type == 4) {
        picture = speedSprite;
        label = "battle_menu_unit_popup_left_secondbox_" + std::to_string(type) + "_label";
      }
      // A bonus type other than 4 or 5 has set no label, so its value is not shown either.
      if (!label.empty()) text = TextFormat::format("+ {0}%", bonus.value);
    }
  }
  if (engine::Text* t = typeText.get()) t->setText(label.empty() ? "" : Translations::Instance().translate(label));
  if (engine::Text* t = amountText.get()) t->setText(text);
  engine::Image* image = icon.get();
  // Without a picture the icon is hidden and the card keeps its state; the texts are already set
  // by then.
  if (!picture) {
    if (image) image->gameObject().setActive(false);
    return;
  }
  if (engine::GameObject* c = card.get()) c->setActive(false);
  if (!image) return;
  image->setSprite(picture);
  auto& rect = image->rectTransform();
  const engine::Vec2 size = rect.size();
  const float sw = picture->size().x;
  const float sh = picture->size().y;
  // The sizes are divisors below, so an empty sprite or rect keeps the size it has.
  if (sw <= 0.0f || sh <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  if (sw > sh)
    rect.setSizeDelta({size.x, sh * std::min(sw / size.x, size.x / sw)});
  else
    rect.setSizeDelta({sw * std::min(sh / size.y, size.y / sh), size.y});
}

}  // namespace game
