// The main scene's menu and game state (from the shell's menu fixture) with
// the battle screens registered and a fleet docked: a battle can be started
// from the campaign button, from a finish handler of the test's own, or for
// a unit, and followed to its result panel and back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleController.h"
#include "battle/screen/BattleLoading.h"
#include "battle/screen/BattleOver.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "shell/IBattleFinishHandler.h"
#include "shell/IUnitEventHandler.h"
#include "shell/menu/MenuFixture.h"

namespace game::testing {

// Records what a battle tells the party that started it.
class RecordingFinishHandler : public IBattleFinishHandler {
 public:
  bool onBattleWon(BattleOver&) override {
    ++won;
    return false;
  }
  void onBattleLeave() override { ++left; }
  int won = 0;
  int left = 0;
};

class RecordingUnitHandler : public IUnitEventHandler {
 public:
  void onUpgrade() override {}
  void onBattleLeave() override { ++left; }
  void onBattleWon() override { ++won; }
  int won = 0;
  int left = 0;
};

class BattleScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The menu's texts and the battle's, each naming its key.
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    Translations::setLoader([](const std::string& name) -> std::optional<std::string> {
      if (name != "Translations/English") return std::nullopt;
      std::string xml = menuTranslations();
      std::string extra;
      for (const char* key : {"online_battle_menu_attack_text_one", "online_battle_menu_attack_text",
                              "online_battle_over_won_text", "online_battle_over_lost_text",
                              "online_battle_menu_counter_player_label", "online_battle_menu_counter_enemy_label"})
        extra += std::string("  <string name=\"") + key + "\">[" + key + "]</string>\n";
      xml.insert(xml.rfind("</resources>"), extra);
      return xml;
    });
    registerBattleScreens();
  }

  // Templates of every type with the given level-1 values.
  static void storeTemplates(std::uint32_t health, std::uint32_t damage, std::uint32_t speed = 10) {
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      r.health = health;
      r.damage = damage;
      r.speed = speed;
      r.healthIncreaseFactor = "1.0";
      r.damageIncreaseFactor = "1.0";
      r.speedIncreaseFactor = "1.0";
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
  }
  static void dockShip(std::uint32_t id, std::uint8_t type, std::int8_t dock, std::uint16_t level = 1) {
    SpaceshipRecord r;
    r.id = id;
    r.type = type;
    r.dockNumber = dock;
    r.level = level;
    ASSERT_TRUE(SpaceshipStore::storeSpaceship(r));
  }
  // An enemy battle of up to five enemies of the given types at level 1.
  static BattleModel battleOf(std::uint8_t type, const std::vector<int>& enemyTypes) {
    BattleModel m;
    m.battleType = type;
    std::int8_t* types[] = {&m.spaceship0Type, &m.spaceship1Type, &m.spaceship2Type, &m.spaceship3Type,
                            &m.spaceship4Type};
    std::uint16_t* levels[] = {&m.spaceship0Level, &m.spaceship1Level, &m.spaceship2Level, &m.spaceship3Level,
                               &m.spaceship4Level};
    for (std::size_t i = 0; i < 5; ++i) {
      *types[i] = i < enemyTypes.size() ? static_cast<std::int8_t>(enemyTypes[i]) : static_cast<std::int8_t>(-1);
      *levels[i] = 1;
    }
    return m;
  }

  template <typename T>
  T* find() {
    for (engine::GameObject* o : scene().objects())
      if (!o->isDestroying())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  BattleController* battle() { return find<BattleController>(); }
  BattleLoading* loading() { return find<BattleLoading>(); }

  // Steps until the result panel is up; false after `maxGameSeconds`.
  bool runToResult(double maxGameSeconds = 240.0) {
    const int frames = static_cast<int>(maxGameSeconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      BattleController* b = battle();
      if (b && b->hasFinishedBattle()) return true;
      stepFrame();
    }
    return false;
  }
};

}  // namespace game::testing
