/*
 * Fills a pop-up with fixed league, rank and reward values and borrows the host's head text for
 * the title. On start it configures the host, shrinks the title until it fits, writes the labels,
 * builds three reward rows and shows part sprite 0 as the unlocked item. Since the head text
 * belongs to the host, its font size is restored on destruction. The OK button closes the pop-up
 * through the host, while overlay and close-button clicks do nothing here.
 */
#include "battle/championship/PopUpBattleChampionshipFinished.h"

#include <algorithm>

#include "fleet/SpaceshipAssets.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

// Wider than tall: the image keeps its width; otherwise its height.
void fitPicture(engine::Image& image, const engine::SpritePtr& picture) {
  image.setSprite(picture);
  // Without a picture or a usable size the element keeps its dimensions, which also avoids
  // dividing by zero.
  if (!picture || picture->rect.width <= 0 || picture->rect.height <= 0) return;
  auto& rect = image.rectTransform();
  const engine::Vec2 size = rect.sizeDelta();
  // In a 100 x 100 element a 200 x 50 picture gives 100 x 25 and a 50 x 200 picture gives 25 x
  // 100. Square pictures take the second branch.
  if (picture->rect.width > picture->rect.height)
    rect.setSizeDelta({size.x, size.x / picture->rect.width * picture->rect.height});
  else
    rect.setSizeDelta({size.y / picture->rect.height * picture->rect.width, size.y});
}

std::string labelled(const char* key, int value) {
  return TextFormat::format("<color=#FEBC2AFF>{0}</color>\n{1}", Translations::Instance().translate(key), value);
}

}  // namespace

void PopUpBattleChampionshipFinished::start() {
  if (PopUpController* host = PopUpController::find()) {
    host->setupPopUp(830.0f, 780.0f, TITLE, GlobalConstants::getColorByHtml("#e7e8e0"),
                     GlobalConstants::getColorByHtml("#5b544e"), GlobalConstants::getColorByHtml("#796553"), true,
                     true);
    // fitTitle works through this handle, so it has to be set first.
    headText_ = host->headText;
    fitTitle();
  } else {
    engine::Log::error("championship pop-up without a pop-up host");
  }
  if (engine::Text* t = leagueText.get()) t->setText(labelled("popup_battlechampionshipfinished_league_text", LEAGUE));
  if (engine::Text* t = rankText.get()) t->setText(labelled("popup_battlechampionshipfinished_rank_text", RANK));
  if (engine::Text* t = okButtonText.get()) t->setText(Translations::Instance().translate("ok"));
  createRewards();
  if (engine::Image* image = unlockImage.get()) fitPicture(*image, SpaceshipAssets::Instance().getPartSprite(0));
}

void PopUpBattleChampionshipFinished::fitTitle() {
  constexpr int kSmallestFontSize = 24;
  engine::Text* head = headText_.get();
  if (!head) return;
  // Kept for onDestroy. It stays 0 when there is no head text, and then nothing is restored.
  headFontSize_ = head->fontSize();
  const float height = head->rectTransform().size().y;
  // The limit is one and a half times the original font size, 60 for size 40, or the head's own
  // height if that is smaller. It is not recomputed as the font shrinks.
  const float lineHeight = static_cast<float>(head->fontSize()) * 1.5f;
  // Takes off one size at a time and measures again, stopping at 24 even if the title is still too
  // high. A head already at 24 or below is left alone.
  for (int size = head->fontSize(); size > kSmallestFontSize; --size) {
    if (head->preferredHeight() <= std::min(height, lineHeight)) break;
    head->setFontSize(size - 1);
  }
}

void PopUpBattleChampionshipFinished::onDestroy() {
  if (engine::Text* head = headText_.get(); head && headFontSize_ > 0) head->setFontSize(headFontSize_);
}

void PopUpBattleChampionshipFinished::createRewards() {
  const CurrencyModel value(REWARD_VALUE, 0);
  // The height of the first row places the second below it: a row 60 high puts the next at y =
  // -60. If the first row could not be made, the height is 0 and the second takes the top place.
  // The third row opens the right column.
  const float firstHeight = createReward(0.0f, false, GameConstants::BATTLE_REWARD_TYPE_COIN, value);
  createReward(-firstHeight, false, GameConstants::BATTLE_REWARD_TYPE_DIAMOND, value);
  createReward(0.0f, true, GameConstants::BATTLE_REWARD_TYPE_DIAMOND, value);
}

float PopUpBattleChampionshipFinished::createReward(float yPosition, bool showRight, int type,
                                                    const CurrencyModel& value) {
  engine::GameObject* parent = rewards.get();
  if (!parent) return 0.0f;
  engine::GameObject* row = engine::Templates::instantiate(REWARD_ROW_TEMPLATE, parent->scene(), parent);
  if (!row) {
    engine::Log::error("championship reward row template missing");
    return 0.0f;
  }
  auto& rect = engine::RectTransform::of(*row);
  rect.setAnchoredPosition({showRight ? RIGHT_COLUMN_X : LEFT_COLUMN_X, yPosition});
  // The template's child order matters: child 0 carries the icon and child 1 the text. A reward
  // type other than coin or diamond hides the icon but keeps the value.
  if (engine::GameObject* iconObject = row->child(0)) {
    if (auto* icon = iconObject->getComponent<engine::Image>()) {
      if (type == GameConstants::BATTLE_REWARD_TYPE_DIAMOND)
        fitPicture(*icon, rewardDiamondSprite);
      else if (type == GameConstants::BATTLE_REWARD_TYPE_COIN)
        fitPicture(*icon, rewardCoinSprite);
      else
        iconObject->setActive(false);
    }
  }
  if (engine::GameObject* textObject = row->child(1))
    if (auto* text = textObject->getComponent<engine::Text>()) text->setText(value.toString());
  return rect.rect().height;
}

void PopUpBattleChampionshipFinished::onOkButtonClicked() {
  if (PopUpController* host = PopUpController::find()) host->closePopUp();
}

void PopUpBattleChampionshipFinished::onOverlayClicked() {}

void PopUpBattleChampionshipFinished::onCloseButtonClicked() {}

}  // namespace game
