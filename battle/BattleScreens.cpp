/*
 * Joins the battle to the shell: start-up registers the pop-ups and templates and installs
 * startBattleScreen as the shell's hook, which later opens the loading overlay and hands it the
 * start data. The overlay is itself made from a template, so registration has to come first.
 */
#include "battle/BattleScreens.h"

#include "battle/BattleTemplates.h"
#include "battle/contract/BattleMenuPopUps.h"
#include "battle/screen/BattleLoading.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "shell/ShellHooks.h"

namespace game {

void registerBattleTemplates() {
  BattleTemplates::registerAll();
  BattleScreenTemplates::registerAll();
}

void startBattleScreen(const BattleStart& start) {
  engine::GameObject* parent = start.fullscreenMenu;
  if (!parent) {
    engine::Log::error("no full-screen layer for the battle; battle not started");
    return;
  }
  engine::GameObject* overlay =
      engine::Templates::instantiate(BattleScreenTemplates::BATTLE_LOADING, parent->scene(), parent);
  auto* loading = overlay ? overlay->getComponent<BattleLoading>() : nullptr;
  if (!loading) {
    engine::Log::error("the battle loading screen could not be made; battle not started");
    // An overlay without its loading component could not go on, so it is removed rather than left
    // over the menu.
    if (overlay) overlay->destroy();
    return;
  }
  // Filled in only after instantiate returns, so code that runs while the overlay is being built
  // cannot rely on these fields.
  loading->gameController = start.gameController;
  loading->unitEventHandler = start.unitEventHandler;
  loading->battleFinishHandler = start.battleFinishHandler;
  loading->battleModel = start.battleModel;
}

void registerBattleScreens() {
  registerBattleMenuPopUps();
  registerBattleTemplates();
  ShellHooks::setBattleScreen(startBattleScreen);
}

}  // namespace game
