/*
 * Builds the planet map once at start and afterwards passes events between its units. The build
 * creates the mine slots, the terminal, the factory, the boss, the clouds and then the enemy
 * markers or a goal panel, wiring each unit to the ones it works with. The order matters, because
 * it sets what lies above what and because later units need pointers to earlier ones. Mines and
 * generators register themselves afterwards through addMine and addElixirGenerator. The controller
 * keeps handles and checks them before use, so a unit that has gone is skipped.
 */
#include "planet/PlanetController.h"

#include <string>

#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/UnitModel.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "data/rules/BattleStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetArea.h"
#include "planet/PlanetBoss.h"
#include "planet/PlanetBossManager.h"
#include "planet/PlanetElixirGenerator.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetMaterialTerminal.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetMineZoomAnimation.h"
#include "planet/PlanetSlot.h"
#include "planet/PlanetUi.h"
#include "shell/GameController.h"
#if __has_include("planet/PlanetBattlePoint.h")
#include "planet/PlanetBattlePoint.h"
// Defined only when the marker's header exists, so the map also builds without enemy markers.
#define PLANET_HAS_BATTLE_POINTS 1
#endif

namespace game {

using engine::Vec2;

// The order is fixed by the mine numbers: the entry at index k belongs to mine k + 1. Positions
// are offsets from MAP_ORIGIN_ANCHOR.
const std::array<Vec2, PlanetController::MINE_SLOT_COUNT> PlanetController::mineSlotPositions{
    Vec2{418, -438},   Vec2{-3, -410},    Vec2{-420, -474}, Vec2{-844, -552}, Vec2{-991, -1002},
    Vec2{-1335, -1119}, Vec2{-1041, -1355}, Vec2{-678, -1537}, Vec2{-224, -1502}, Vec2{222, -1637},
    Vec2{547, -1433},  Vec2{914, -1494},  Vec2{987, -1075}, Vec2{1394, -895}, Vec2{1038, -565}};
// Empty, so no generator slots are built. An entry added at index k would get a slot for elixir
// generator k + 1.
const std::vector<Vec2> PlanetController::elixirGeneratorSlotPositions{};
// Indexed by cloud area. Unlike the slots, areas are positioned without place, so these values
// count from the anchors the area template brings along.
const std::array<Vec2, PlanetController::CLOUD_AREA_COUNT> PlanetController::areaPositions{
    Vec2{-1083, 121}, Vec2{-653, -566}, Vec2{783, -486}, Vec2{1213, 107}};
// Battle k takes the entry at index k, and battles beyond the end of the list get no marker.
const std::array<Vec2, PlanetController::MAX_BATTLE_POINTS> PlanetController::battlePointPositions{
    Vec2{670, -697},   Vec2{-1057, -757}, Vec2{-1349, -697}, Vec2{-1444, -920}, Vec2{-1057, -1765}, Vec2{-489, -1946},
    Vec2{-155, -1895}, Vec2{556, -1843},  Vec2{848, -1895},  Vec2{1230, -1440}, Vec2{1333, -1239}, Vec2{1333, -697}};

PlanetController* PlanetController::find(engine::Scene& scene) {
  engine::GameObject* object = scene.findWithTag(GlobalConstants::TAG_PLANETCONTROLLER);
  return object ? object->getComponent<PlanetController>() : nullptr;
}

void PlanetController::place(engine::GameObject& object, Vec2 anchoredPosition) {
  auto& rect = engine::RectTransform::of(object);
  // Both anchors are put on the same point, so the position is an offset from the map's origin
  // whatever anchors the template had.
  rect.setAnchors(MAP_ORIGIN_ANCHOR, MAP_ORIGIN_ANCHOR);
  rect.setAnchoredPosition(anchoredPosition);
}

int PlanetController::getRequiredCampaignLevelForArea(int cloudAreaIndex) {
  switch (cloudAreaIndex) {
    case 0: return AREA_1_REQUIRED_CAMPAIGN_LEVEL;
    case 1: return AREA_2_REQUIRED_CAMPAIGN_LEVEL;
    case 2: return AREA_3_REQUIRED_CAMPAIGN_LEVEL;
    case 3: return AREA_4_REQUIRED_CAMPAIGN_LEVEL;
    default: return 5;
  }
}

// Returns the highest area whose required level is reached, or -1 when there is none. The tests
// run from the highest area down, since a level that opens area 3 passes the lower tests as well.
int PlanetController::getUnlockedAreaIndex() const {
  const GameController* game = gameController_.get();
  const int level = game ? game->getCampaignLevel() : 0;
  if (level >= AREA_4_REQUIRED_CAMPAIGN_LEVEL) return 3;
  if (level >= AREA_3_REQUIRED_CAMPAIGN_LEVEL) return 2;
  if (level >= AREA_2_REQUIRED_CAMPAIGN_LEVEL) return 1;
  if (level >= AREA_1_REQUIRED_CAMPAIGN_LEVEL) return 0;
  return -1;
}

engine::GameObject* PlanetController::create(const char* templatePath, engine::GameObject* parent, Vec2 position) {
  engine::GameObject* object = engine::Templates::instantiate(templatePath, scene(), parent);
  if (object) place(*object, position);
  return object;
}

void PlanetController::start() { build(); }

void PlanetController::build() {
  // Comes first because the slots, the boss and the markers are each handed this pointer while
  // they are built.
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  // Read before the early return below, because update needs the width to wrap the meteoroids even
  // if nothing is built.
  if (auto* content = viewContent.get()) completeMapWidth_ = PlanetUi::size(*content).x;
  engine::GameObject* content = mapContent.get();
  if (!content) {
    engine::Log::error("planet map: no map content to build on; the planet stays empty");
    return;
  }
  createMineSlots();

  engine::GameObject* terminalObject = create(TERMINAL_TEMPLATE, content, TERMINAL_POSITION);
  auto* terminal = terminalObject ? terminalObject->getComponent<PlanetMaterialTerminal>() : nullptr;
  // Created before the terminal and the boss are wired, as both receive the factory pointer. It is
  // null if the template or its component is missing, and the build goes on.
  engine::GameObject* factoryObject = create(FACTORY_TEMPLATE, content, FACTORY_POSITION);
  auto* factory = factoryObject ? factoryObject->getComponent<PlanetFactory>() : nullptr;
  if (terminal) {
    terminal_ = terminal->handle<PlanetMaterialTerminal>();
    terminal->transportersParent = content->handle();
    terminal->planetController = this;
    terminal->unitModel = UnitStore::getMaterialCollectorModel();
    terminal->planetFactory = factory;
  }
  if (factory) {
    factory_ = factory->handle<PlanetFactory>();
    // The factory's shadow lies on the ground beneath the terminal's transporters.
    if (engine::GameObject* shadow = factory->shadow.get(); shadow && terminalObject) {
      shadow->setParent(content, true);
      shadow->setSiblingIndex(terminalObject->siblingIndex());
    }
  }
  if (engine::GameObject* bossObject = create(BOSS_TEMPLATE, content, BOSS_POSITION)) {
    if (auto* boss = bossObject->getComponent<PlanetBoss>()) {
      boss_ = boss->handle<PlanetBoss>();
      boss->gameController = gameController_.get();
      // The boss greets the player by the name the game state holds.
      if (PlanetBossManager* manager = boss->manager.get()) manager->gameController = gameController_.get();
      boss->planetController = this;
      boss->planetFactory = factory;
      boss->unitModel = UnitStore::getBoss();
    }
  }
  engine::GameObject* areaParent = areasParent.get();
  // The clouds cover everything built so far and the enemy markers; the goal panels stay above them.
  for (engine::GameObject* top = areaParent; top; top = top->parent()) {
    if (top->parent() == content) {
      top->setAsLastSibling();
      cloudLayer_ = top->handle();
      break;
    }
  }
  for (int i = 0; i < CLOUD_AREA_COUNT; ++i) {
    engine::GameObject* object =
        engine::Templates::instantiate(AREA_TEMPLATE, scene(), areaParent ? areaParent : content);
    auto* area = object ? object->getComponent<PlanetArea>() : nullptr;
    if (!area) continue;
    PlanetUi::setPosition(*object, areaPositions[static_cast<std::size_t>(i)]);
    area->planetController = this;
    // The area carries its own index, since a failed area is skipped and its place in areas_ may
    // then differ from its number.
    area->index = i;
    areas_.push_back(area->handle<PlanetArea>());
  }
  const GameController* game = gameController_.get();
  // The enemies and the battle goal exclude each other: level 3 still shows the goal panel, level
  // 4 shows the markers.
  if (game && game->getCampaignLevel() >= 4) {
    createEnemyBattles();
  } else {
    createGoalPanel(BATTLE_GOAL_TEMPLATE);
  }
  if (User::getIntroductionState() <= GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST) {
    // Until the first spaceship is purchased the view opens at a fixed place, and a second goal
    // panel points to the mines. That panel is placed explicitly, while the battle goal keeps its
    // template's position.
    if (auto* view = viewContent.get()) PlanetUi::setPosition(*view, INTRODUCTION_VIEW_POSITION);
    if (engine::GameObject* panel = createGoalPanel(MINE_GOAL_TEMPLATE)) place(*panel, MINE_GOAL_POSITION);
  }
}

void PlanetController::createMineSlots() {
  engine::GameObject* content = mapContent.get();
  for (int k = 0; k < MINE_SLOT_COUNT; ++k) {
    engine::GameObject* object = create(SLOT_TEMPLATE, content, mineSlotPositions[static_cast<std::size_t>(k)]);
    auto* slot = object ? object->getComponent<PlanetSlot>() : nullptr;
    if (!slot) {
      // All slots use the same template, so the first failure ends the whole method, generator
      // slots included.
      engine::Log::error("planet map: the slot template is missing; no mine can be shown");
      return;
    }
    slot->gameController = gameController_.get();
    slot->planetController = this;
    slot->unitModel = UnitStore::getMine(k + 1);
    // Counts the mines that exist from the beginning, those already played and with no unlock
    // timer running. addMine counts this number down, so it has to be complete before the first
    // mine registers.
    if (slot->unitModel && slot->unitModel->PlayedCount >= 0 &&
        !slot->unitModel->timerIsRunning(slot->unitModel->UnlockDuration)) {
      ++initialMineCount_;
    }
    // Mines are stored in order ahead of the generators, so slots_[0] holds mine 1.
    // introduceFirstMinesAnimation relies on this.
    slots_.push_back(slot->handle<PlanetSlot>());
  }
  for (std::size_t k = 0; k < elixirGeneratorSlotPositions.size(); ++k) {
    engine::GameObject* object = create(SLOT_TEMPLATE, content, elixirGeneratorSlotPositions[k]);
    if (auto* slot = object ? object->getComponent<PlanetSlot>() : nullptr) {
      slot->gameController = gameController_.get();
      slot->planetController = this;
      slot->unitModel = UnitStore::getElixirGenerator(static_cast<int>(k) + 1);
      slots_.push_back(slot->handle<PlanetSlot>());
    }
  }
}

engine::GameObject* PlanetController::createGoalPanel(const char* templatePath) {
  engine::GameObject* content = mapContent.get();
  if (!content) return nullptr;
  // A missing template is an accepted case here: it is logged and the caller gets null, which it
  // must check.
  if (!engine::Templates::has(templatePath)) {
    engine::Log::info(std::string("planet map: no template ") + templatePath + " yet; the goal is not shown");
    return nullptr;
  }
  return engine::Templates::instantiate(templatePath, scene(), content);
}

void PlanetController::createEnemyBattles() {
  BattleStore::createEnemyBattlesWhenNeeded();
  // The battles are created if needed on each call, but the markers only once.
  if (!battlePoints_.empty()) return;
#ifdef PLANET_HAS_BATTLE_POINTS
  engine::GameObject* content = mapContent.get();
  if (!content || !engine::Templates::has(PlanetBattlePoint::TEMPLATE_PATH)) {
    engine::Log::info("planet map: no enemy marker template yet; the map shows no enemies");
    return;
  }
  const auto battles = BattleStore::getEnemyBattles();
  for (std::size_t k = 0; k < battles.size() && k < MAX_BATTLE_POINTS; ++k) {
    engine::GameObject* object = create(PlanetBattlePoint::TEMPLATE_PATH.data(), content, battlePointPositions[k]);
    auto* point = object ? object->getComponent<PlanetBattlePoint>() : nullptr;
    if (!point) continue;
    // Taking the clouds' index puts the marker just beneath them and moves the clouds up by one,
    // so the index is read afresh for each marker.
    if (engine::GameObject* clouds = cloudLayer_.get()) object->setSiblingIndex(clouds->siblingIndex());
    point->gameController = gameController_.get();
    // Captures a handle instead of this, so a marker that outlives the controller gets -1 rather
    // than using a dead pointer.
    point->unlockedAreaIndex = [self = handle<PlanetController>()] {
      const PlanetController* controller = self.get();
      return controller ? controller->getUnlockedAreaIndex() : -1;
    };
    point->battleModel = battles[k];
    point->number = static_cast<int>(k) + 1;
    battlePoints_.push_back(object->handle());
  }
#else
  engine::Log::info("planet map: no enemy markers in this build; the map shows no enemies");
#endif
}

void PlanetController::addMine(PlanetMine& mine) {
  mines_.push_back(mine.handle<PlanetMine>());
  PlanetMaterialTerminal* terminal = terminal_.get();
  // The terminal learns of the mine first, so it already knows it when the two notices below
  // arrive.
  if (terminal) terminal->addMine(mine);
  // The count falls even without a terminal, because the decrement stands on the left of the test.
  // Starting from 3, the third mine triggers the notice, and a fourth brings the count to -1 and
  // does not repeat it.
  if (--initialMineCount_ == 0 && terminal) terminal->allInitialMinesCreated();
  const int id = mine.unitModel ? mine.unitModel->ID : 0;
  // These ids mark the mines that open a new area for the terminal. A mine without a model has id
  // 0 and never matches.
  if ((id == 1 || id == 5 || id == 10 || id == 13) && terminal) terminal->firstMineOfAreaUnlocked(mine.areaIndex());
}

void PlanetController::addElixirGenerator(PlanetElixirGenerator& elixirGenerator) {
  elixirGenerators_.push_back(elixirGenerator.handle<PlanetElixirGenerator>());
  // Called after the generator is in the list, so its capacity is part of the new total.
  needsToUpdateTotalElixirCapacity();
}

void PlanetController::needsToUpdateTotalElixirCapacity() {
  // Summed afresh each time instead of adjusted, so repeated calls after capacity changes cannot
  // add a generator twice. add returns the sum, which has to be assigned back.
  CurrencyModel total;
  for (auto& handle : elixirGenerators_) {
    if (auto* generator = handle.get()) total = total.add(generator->getCapacity());
  }
  if (GameController* game = gameController_.get()) game->setMaxElixirCapacity(total);
}

void PlanetController::areaUnlocked(int cloudAreaIndex) {
  for (auto& handle : areas_) {
    // Areas already removed are left alone; the others decide for themselves from the newly
    // unlocked index.
    if (auto* area = handle.get(); area && !area->isRemoved()) area->setupVisibility(cloudAreaIndex);
  }
  for (auto& handle : slots_) {
    if (auto* slot = handle.get()) slot->setupVisibilityRegardingToArea(cloudAreaIndex);
  }
#ifdef PLANET_HAS_BATTLE_POINTS
  for (auto& handle : battlePoints_) {
    engine::GameObject* object = handle.get();
    if (auto* point = object ? object->getComponent<PlanetBattlePoint>() : nullptr) {
      point->setupVisibilityRegardingToArea(cloudAreaIndex);
    }
  }
#endif
  if (PlanetMaterialTerminal* terminal = terminal_.get()) terminal->setupTransporter();
}

void PlanetController::storeAllStorageStates() {
  if (PlanetBoss* boss = boss_.get()) boss->storeStorageState();
  for (auto& handle : mines_) {
    if (auto* mine = handle.get()) mine->storeStorageState();
  }
}

void PlanetController::introduceFirstMinesAnimation() {
  // Index 0 is left out, so mines 2, 3 and 4 zoom in, with delays of 0, 0.5 and 1 second. The size
  // check covers a map whose slots could not be built.
  for (std::size_t i = 1; i <= 3 && i < slots_.size(); ++i) {
    if (auto* slot = slots_[i].get()) {
      slot->gameObject().addComponent<PlanetMineZoomAnimation>()->delay = 0.5f * static_cast<float>(i - 1);
    }
  }
}

void PlanetController::update(float) {
  engine::GameObject* parent = meteroids.get();
  if (!parent) return;
  for (engine::GameObject* meteoroid : parent->children()) {
    Vec2 position = PlanetUi::position(*meteoroid);
    // A fixed step per frame, as the drift was always tuned.
    position.x += 0.15f;
    // A meteoroid past the right edge re-enters one own width left of zero: on a map 3000 wide,
    // one of width 80 goes from just over 3000 to -80.
    if (position.x > completeMapWidth_) position.x = -PlanetUi::size(*meteoroid).x;
    PlanetUi::setPosition(*meteoroid, position);
    meteoroid->transform().setLocalRotation(meteoroid->transform().localRotation() - 0.3f);
  }
}

}  // namespace game
