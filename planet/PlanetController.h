// The planet map: the main view of the main scene. It builds every unit of
// the production chain once from fixed position tables, keeps the lists of
// what it created, answers which cloud areas the campaign has opened, passes
// the opening of an area on to the slots, markers and transporters, stores
// the planet's stocks at pause and quit, and lets the meteoroids drift.
// Others find it through the tag "PlanetController".
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
}

namespace game {

class GameController;
class PlanetArea;
class PlanetBoss;
class PlanetElixirGenerator;
class PlanetFactory;
class PlanetMaterialTerminal;
class PlanetMine;
class PlanetSlot;

class PlanetController : public engine::Behaviour {
 public:
  // Campaign levels that open the four cloud areas.
  static constexpr int AREA_1_REQUIRED_CAMPAIGN_LEVEL = 6;
  static constexpr int AREA_2_REQUIRED_CAMPAIGN_LEVEL = 15;
  static constexpr int AREA_3_REQUIRED_CAMPAIGN_LEVEL = 30;
  static constexpr int AREA_4_REQUIRED_CAMPAIGN_LEVEL = 50;
  static constexpr int MINE_SLOT_COUNT = 15;
  static constexpr int CLOUD_AREA_COUNT = 4;
  static constexpr int MAX_BATTLE_POINTS = 12;
  // Template paths of what the map creates.
  static constexpr const char* AREA_TEMPLATE = "Prefabs/Planet/Area";
  static constexpr const char* TERMINAL_TEMPLATE = "Prefabs/Planet/MaterialTerminal";
  static constexpr const char* FACTORY_TEMPLATE = "Prefabs/Planet/Factory";
  static constexpr const char* BOSS_TEMPLATE = "Prefabs/Planet/Boss";
  static constexpr const char* SLOT_TEMPLATE = "Prefabs/Planet/Slot";
  static constexpr const char* BATTLE_POINT_TEMPLATE = "Prefabs/Planet/PlanetBattlePoint";
  static constexpr const char* MINE_GOAL_TEMPLATE = "Prefabs/Planet/TutorialMineGoal";
  static constexpr const char* BATTLE_GOAL_TEMPLATE = "Prefabs/Planet/TutorialBattleGoal";
  // The point of mapContent (as anchor fractions) that is the origin of the map's tables.
  static constexpr engine::Vec2 MAP_ORIGIN_ANCHOR{0.5f, 0.9f};
  // Where the map's buildings stand (map units).
  static constexpr engine::Vec2 TERMINAL_POSITION{-170.0f, -840.0f};
  static constexpr engine::Vec2 FACTORY_POSITION{660.0f, -880.0f};
  static constexpr engine::Vec2 BOSS_POSITION{230.0f, -930.0f};
  // Where the view shows the first mines while the introduction runs.
  static constexpr engine::Vec2 INTRODUCTION_VIEW_POSITION{-450.0f, 540.0f};
  // The mine goal's place: inside that first view, on open ground left of
  // mine 1, above the terminal and clear of the units' level buttons.
  static constexpr engine::Vec2 MINE_GOAL_POSITION{-105.0f, -536.0f};

  // Anchored positions in map units, relative to the map content's origin.
  static const std::array<engine::Vec2, MINE_SLOT_COUNT> mineSlotPositions;
  static const std::vector<engine::Vec2> elixirGeneratorSlotPositions;  // empty: no generator is placed
  static const std::array<engine::Vec2, CLOUD_AREA_COUNT> areaPositions;
  static const std::array<engine::Vec2, MAX_BATTLE_POINTS> battlePointPositions;

  // The map of the current scene, or nullptr.
  static PlanetController* find(engine::Scene& scene);

  // Scene references, set by the map's scene builder before the first frame.
  engine::Handle<engine::GameObject> viewContent;  // the scrolled content rectangle
  engine::Handle<engine::GameObject> mapContent;   // parent of every map object made at run time
  engine::Handle<engine::GameObject> meteroids;    // one child per meteoroid
  engine::Handle<engine::GameObject> areasParent;  // parent of the cloud areas

  void start() override;
  void update(float deltaTime) override;

  static int getRequiredCampaignLevelForArea(int cloudAreaIndex);
  // The highest cloud area the campaign has opened, -1 for none.
  int getUnlockedAreaIndex() const;
  void areaUnlocked(int cloudAreaIndex);
  void createEnemyBattles();
  void addMine(PlanetMine& mine);
  void addElixirGenerator(PlanetElixirGenerator& elixirGenerator);
  void needsToUpdateTotalElixirCapacity();
  void storeAllStorageStates();
  void introduceFirstMinesAnimation();
  int getMineCount() const { return static_cast<int>(mines_.size()); }

  // What the map created. Entries whose objects were removed read as empty.
  const std::vector<engine::Handle<PlanetSlot>>& slots() const { return slots_; }  // index = mine ID - 1
  const std::vector<engine::Handle<PlanetMine>>& mines() const { return mines_; }  // in start order
  const std::vector<engine::Handle<PlanetElixirGenerator>>& elixirGenerators() const { return elixirGenerators_; }
  const std::vector<engine::Handle<PlanetArea>>& areas() const { return areas_; }
  // Roots of the enemy battle markers (each carries a PlanetBattlePoint).
  const std::vector<engine::Handle<engine::GameObject>>& battlePoints() const { return battlePoints_; }
  PlanetMaterialTerminal* terminal() const { return terminal_.get(); }
  PlanetFactory* factory() const { return factory_.get(); }
  PlanetBoss* boss() const { return boss_.get(); }
  GameController* gameController() const { return gameController_.get(); }
  float completeMapWidth() const { return completeMapWidth_; }
  int initialMineCount() const { return initialMineCount_; }

  // Anchors an object at the map origin and places it at a table position.
  static void place(engine::GameObject& object, engine::Vec2 anchoredPosition);

 private:
  void build();
  void createMineSlots();
  engine::GameObject* createGoalPanel(const char* templatePath);
  engine::GameObject* create(const char* templatePath, engine::GameObject* parent, engine::Vec2 position);

  engine::Handle<GameController> gameController_;
  float completeMapWidth_ = 0.0f;
  int initialMineCount_ = 0;
  std::vector<engine::Handle<PlanetSlot>> slots_;
  std::vector<engine::Handle<PlanetMine>> mines_;
  std::vector<engine::Handle<PlanetElixirGenerator>> elixirGenerators_;
  std::vector<engine::Handle<PlanetArea>> areas_;
  std::vector<engine::Handle<engine::GameObject>> battlePoints_;
  engine::Handle<PlanetMaterialTerminal> terminal_;
  engine::Handle<PlanetFactory> factory_;
  engine::Handle<PlanetBoss> boss_;
  engine::Handle<engine::GameObject> cloudLayer_;  // the areas' layer in mapContent, kept above the units
};

}  // namespace game
