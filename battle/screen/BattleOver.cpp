/*
 * Shows the result of a battle and, for a win outside the area battles, creates the reward tiles,
 * which also credits the rewards. gameWon() or gameOver() picks the visible half and calls
 * prepareAnimation(), which hides the parts and arms the animation that update() then plays once.
 * Both call setup() first, since they may run before start(). A win reported with showLoading
 * keeps the OK button hidden until showGameWonRewards() is called.
 */
#include "battle/screen/BattleOver.h"

#include <algorithm>

#include "battle/screen/BattleController.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "battle/screen/BattleWonReward.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/rules/CampaignStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/Translations.h"

namespace game {
namespace {

std::string tr(const char* key) { return Translations::Instance().translate(key); }

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void BattleOver::awake() {}

void BattleOver::setup() {
  // Runs once, whichever caller comes first; a second pass would subscribe the OK button twice and
  // shrink a header already on display.
  if (setupDone) return;
  setupDone = true;
  if (engine::GameObject* g = scene().findWithTag(GlobalConstants::TAG_GAMECONTROLLER))
    gameController = g->getComponent<GameController>();
  setText(wonText, tr("online_battle_over_won_text"));
  setText(lostText, tr("online_battle_over_lost_text"));
  setText(lostInfoText, tr("online_battle_over_lost_draw_info_text"));
  setText(okButtonText, tr("ok"));
  for (engine::GameObject* header : {wonHeaderImage.get(), lostHeaderImage.get()})
    if (header) header->transform().setLocalScale({0.0f, 0.0f});
  if (engine::Button* ok = okButton.get())
    subscribe(ok->onClick(), [this] {
      if (BattleController* controller = battleController.get()) controller->onGameOverOkButtonClicked();
    });
}

void BattleOver::start() { setup(); }

void BattleOver::gameOver() {
  setup();
  setActive(won, false);
  setActive(lost, true);
  // Set before prepareAnimation(), which picks the header to drop by this flag.
  isWon_ = false;
  prepareAnimation();
}

void BattleOver::gameWon(const BattleModel& battleModel, bool showLoading) {
  setup();
  isWon_ = true;
  prepareAnimation();
  setActive(won, true);
  setActive(lost, false);
  // An area win gets a line of text in place of tiles, with the battle number raised by one:
  // winning battle 1 shows 2.
  if (battleModel.battleType == GameConstants::BATTLE_TYPE_AREA) {
    if (engine::Text* t = extraRewardText.get()) {
      t->gameObject().setActive(true);
      t->setText(TextFormat::format(tr("online_battle_reward_area"), battleModel.battleNumber + 1));
    }
    return;
  }
  // No tiles are made and nothing is credited on this path; the waiting image stands in for them.
  if (showLoading) {
    setActive(wonRewardLoadingImage, true);
    if (engine::Button* ok = okButton.get()) ok->gameObject().setActive(false);
    return;
  }
  // A copy, because an enemy battle has its rewards set up on the model first and the caller's
  // model is const.
  BattleModel model = battleModel;
  if (model.battleType == GameConstants::BATTLE_TYPE_ENEMY) CampaignStore::setupRewardForEnemyBattle(model);
  createReward(model, model.reward1Type, CurrencyModel(model.reward1Amount, model.reward1AmountZeros));
  createReward(model, model.reward2Type, CurrencyModel(model.reward2Amount, model.reward2AmountZeros));
  createReward(model, model.reward3Type, CurrencyModel(model.reward3Amount, model.reward3AmountZeros));
  // Centres the row, as tiles are laid out rightwards from the first one's centre. Three tiles of
  // 260 with a margin of 70 span 920, so the row moves to 130 - 460 = -330 and the tiles sit at
  // -330, 0 and 330.
  if (rewardCount > 1) {
    if (engine::GameObject* row = rewardsParent.get()) {
      auto& rect = engine::RectTransform::of(*row);
      const float n = static_cast<float>(rewardCount);
      const float w = rewardWidth;
      rect.setAnchoredPosition({w / 2.0f - (w * n + (n - 1.0f) * REWARD_MARGIN) / 2.0f, rect.anchoredPosition().y});
    }
  }
}

void BattleOver::createReward(const BattleModel& battleModel, std::uint8_t rewardType, const CurrencyModel& amount) {
  // Type 0 marks an unused reward slot, which leaves no gap because rewardCount stays as it is.
  if (rewardType == 0) return;
  engine::GameObject* tile =
      engine::Templates::instantiate(BattleScreenTemplates::BATTLE_WON_REWARD, scene(), rewardsParent.get());
  BattleWonReward* reward = tile ? tile->getComponent<BattleWonReward>() : nullptr;
  if (!reward) return;
  auto& rect = engine::RectTransform::of(*tile);
  const float width = rect.size().x;
  // rewardCount is still the index of this tile here: with a width of 260 the tiles go to 0, 330
  // and 660, and their delays below are 0, 0.3 and 0.6 s.
  rect.setAnchoredPosition({(width + REWARD_MARGIN) * static_cast<float>(rewardCount), 0.0f});
  // apply() takes no arguments, so the fields have to be filled before it is called.
  reward->rewardAmount = amount;
  reward->rewardType = rewardType;
  reward->gameController = gameController;
  reward->battleModel = battleModel;
  reward->useCustomAnimationDelay = true;
  reward->animationDelay = static_cast<float>(rewardCount) * 0.3f;
  // Credited with the result, not when the tile is first drawn.
  reward->apply();
  ++rewardCount;
  rewardWidth = width;
}

// The header must be at its resting place when this is called, since that position is taken as the
// end of the drop; the start lies 500 units higher.
void BattleOver::prepareAnimation() {
  animate = true;
  lerpTime = 0.0f;
  if (engine::Button* ok = okButton.get()) ok->gameObject().transform().setLocalScale({0.0f, 0.0f});
  if (engine::Image* b = background.get()) b->setAlpha(0.0f);
  engine::GameObject* header = isWon_ ? wonHeaderImage.get() : lostHeaderImage.get();
  animatedHeader = header ? header->handle() : engine::Handle<engine::GameObject>();
  if (header) {
    auto& rect = engine::RectTransform::of(*header);
    headerEndPosition = rect.anchoredPosition();
    headerStartPosition = headerEndPosition + engine::Vec2{0.0f, 500.0f};
    rect.setAnchoredPosition(headerStartPosition);
  }
}

// Ends the waiting state that gameWon() entered with showLoading. It brings back the OK button and
// shows a text, but creates no tiles.
void BattleOver::showGameWonRewards() {
  setActive(wonRewardLoadingImage, false);
  if (engine::Button* ok = okButton.get()) ok->gameObject().setActive(true);
  if (engine::Text* t = extraRewardText.get()) {
    t->gameObject().setActive(true);
    t->setText(tr("online_battle_reward_contract"));
  }
}

void BattleOver::update(float deltaTime) {
  if (!animate) return;
  // Two units per second make the animation last the 0.5 s of ANIMATION_DURATION.
  lerpTime += 2.0f * deltaTime;
  const float t = std::min(lerpTime, 1.0f);
  if (engine::Button* ok = okButton.get()) {
    // The first arc of the usual bounce curve without the bounces: it reaches 1 at t = 1 / 2.75,
    // about 0.36, so the button is at full size after some 0.18 s while the header is still
    // dropping.
    const float s = std::min(7.5625f * t * t, 1.0f);
    ok->gameObject().transform().setLocalScale({s, s});
  }
  if (engine::Image* b = background.get()) b->setAlpha(t * backgroundAlpha);
  if (engine::GameObject* header = animatedHeader.get()) {
    engine::RectTransform::of(*header).setAnchoredPosition(engine::Vec2::lerp(headerStartPosition, headerEndPosition, t));
    header->transform().setLocalScale({t, t});
  }
  if (lerpTime > 1.0f) animate = false;
}

}  // namespace game
