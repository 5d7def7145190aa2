/*
 * Leads the panel through its goals, driven by two events: a closed pop-up redraws the bar for
 * mine 1, and a new introduction state picks the text and what is visible. Once the state for
 * level 10 is reached, the bar is hidden and pop-ups are no longer followed. Any state past the
 * first spaceship purchase removes the panel.
 */
#include "planet/PlanetTutorialMineGoal.h"

#include <algorithm>
#include <string>

#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/UnitModel.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }
// The closing tag keeps the colour to this phrase when it is put into a longer sentence.
std::string highlighted(std::string_view key) { return "<color=#febc2aff>" + tr(key) + "</color>"; }

}  // namespace

void PlanetTutorialMineGoal::start() {
  if (engine::Text* text = goalText.get())
    text->setText(TextFormat::format(tr("battle_menu_tutorial_mine_goal"),
                                     highlighted("battle_menu_tutorial_mine_goal_level"),
                                     highlighted("battle_menu_tutorial_mine_goal_mine")) +
                  "\n" + tr("battle_menu_tutorial_mine_goal_2_row"));
  if (SpritePart* part = barStatus.get()) barStatusFullSize_ = part->fullsize();
  popUpClosedSubscription_ = PopUpController::eventOnPopUpClosed().subscribe(whileAlive([this] { showStatus(); }));
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // Must follow the subscriptions, because the states for level 10 and the spaceship purchase drop
  // the pop-up one again. A panel created late in the introduction thus starts in the right stage.
  onIntroductionStateChanged(User::getIntroductionState());
  showStatus();
}

void PlanetTutorialMineGoal::onDestroy() {
  popUpClosedSubscription_.reset();
  introductionSubscription_.reset();
}

void PlanetTutorialMineGoal::showStatus() {
  const UnitModel* mine = UnitStore::getMine(1);
  const int level = mine ? mine->Level : 0;
  if (engine::Text* text = barStatusText.get()) text->setText(TextFormat::format("{0} / {1}", level, GOAL_LEVEL));
  // The cast avoids whole-number division: level 3 gives 3 / 10 = 0.3 of the full width, where two
  // ints would give 0. Levels above 10 stop at a full bar, and a missing mine counts as level 0.
  if (SpritePart* part = barStatus.get())
    part->showPart({0.0f, 0.0f, std::min(1.0f, static_cast<float>(level) / GOAL_LEVEL) * barStatusFullSize_.x,
                    barStatusFullSize_.y},
                   true);
}

void PlanetTutorialMineGoal::setGoalTextBelowBar() {
  engine::Text* text = goalText.get();
  if (!text) return;
  auto& rect = text->rectTransform();
  // Both stages without a bar call this, so the text moves only while it is still at y 0; once it
  // stands at -20, a second call changes nothing.
  if (rect.anchoredPosition().y == 0.0f) rect.setAnchoredPosition({rect.anchoredPosition().x, -TEXT_SHIFT_WITHOUT_BAR});
}

void PlanetTutorialMineGoal::onIntroductionStateChanged(int state) {
  // The state named here still hides the panel; it appears with the next one.
  if (engine::GameObject* g = goal.get()) g->setActive(state > GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY);
  const bool showBar = state < GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10;
  if (engine::GameObject* b = bar.get()) b->setActive(showBar);
  if (engine::Text* t = barStatusText.get()) t->gameObject().setActive(showBar);
  engine::Text* text = goalText.get();
  if (state == GameConstants::INTROSTATE__9__MINE_REACH_LEVEL_10) {
    popUpClosedSubscription_.reset();
    if (text)
      text->setText(tr("battle_menu_tutorial_mine_goal_2") + highlighted("battle_menu_tutorial_mine_goal_2_spaceship"));
    setGoalTextBelowBar();
  } else if (state == GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST) {
    popUpClosedSubscription_.reset();
    if (text)
      text->setText(tr("battle_menu_tutorial_mine_goal_3") + highlighted("battle_menu_tutorial_mine_goal_3_campaign"));
    setGoalTextBelowBar();
  } else if (state > GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST) {
    gameObject().destroy();
  }
}

}  // namespace game
