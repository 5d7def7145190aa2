/*
 * Fills the goal text once and then redraws the progress bar for each campaign level it is told
 * of. start() sends the current level through the same handler as the event, so the panel is right
 * from the beginning and removes itself at once if the goal is already reached.
 */
#include "planet/PlanetTutorialBattleGoal.h"

#include <algorithm>
#include <string>

#include "data/TextFormat.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {

void PlanetTutorialBattleGoal::start() {
  const Translations& texts = Translations::Instance();
  if (engine::Text* text = goalText.get())
    text->setText(texts.translate("battle_menu_tutorial_battle_goal") + "<color=#febc2aff>" +
                  texts.translate("battle_menu_tutorial_battle_goal_level") + "</color>");
  // Measured before the first showPart() call, because every bar width is a share of this full
  // size.
  if (SpritePart* part = barStatus.get()) barStatusFullSize_ = part->fullsize();
  campaignSubscription_ = MenuController::eventOnCampaignBattleWon().subscribe(
      whileAlive([this](std::uint16_t level) { onCampaignBattleWon(level); }));
  const GameController* game = GameController::find();
  onCampaignBattleWon(static_cast<std::uint16_t>(game ? game->getCampaignLevel() : 0));
}

void PlanetTutorialBattleGoal::onDestroy() { campaignSubscription_.reset(); }

void PlanetTutorialBattleGoal::onCampaignBattleWon(std::uint16_t campaignLevel) {
  if (engine::GameObject* g = goal.get()) g->setActive(campaignLevel > 1);
  if (engine::Text* text = barStatusText.get())
    text->setText(TextFormat::format("{0} / {1}", campaignLevel, GOAL_CAMPAIGN_LEVEL));
  // The factor 0.25 is one step towards a goal of 4, so level 2 fills half the bar; another
  // GOAL_CAMPAIGN_LEVEL needs another factor.
  if (SpritePart* part = barStatus.get())
    part->showPart({0.0f, 0.0f, std::min(1.0f, campaignLevel * 0.25f) * barStatusFullSize_.x, barStatusFullSize_.y},
                   true);
  if (campaignLevel >= GOAL_CAMPAIGN_LEVEL) gameObject().destroy();
}

}  // namespace game
