// One building site on the planet map. It shows the unit that stands there,
// the ruin that can be bought, or a construction site; it decides whether its
// unit may be bought now (previous unit owned, nothing under construction,
// its cloud area open, mines 2-4 only after the introduction), carries out
// the purchase and creates the unit's own view once the unit is owned.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;
class PlanetController;
struct UnitModel;

class PlanetSlot : public engine::Behaviour {
 public:
  static constexpr float DRILL_DURATION = 4.0f;
  static constexpr const char* MINE_TEMPLATE = "Prefabs/Planet/Mine";
  static constexpr const char* ELIXIR_GENERATOR_TEMPLATE = "Prefabs/Planet/ElixirGenerator";

  // Raised after every purchase and when a construction ends.
  static engine::Event<>& eventOnBuyStateChanged();
  // The cloud area that must be open before a slot shows anything, -1 for none.
  static int cloudAreaOfUnit(int unitType, int unitId);

  // Set by the map before the slot starts.
  GameController* gameController = nullptr;
  PlanetController* planetController = nullptr;
  UnitModel* unitModel = nullptr;

  // Scene references (set by the slot's template).
  engine::Handle<engine::GameObject> buy;
  engine::Handle<engine::Text> previousMineInfoText;
  engine::Handle<engine::Button> unlockButton;
  engine::Handle<engine::Image> unlockButtonImage;
  engine::Handle<engine::Text> unlockButtonAmountText;
  engine::Handle<engine::GameObject> sleepAnimationParent;
  engine::Handle<engine::Image> ruinImage;
  engine::Handle<engine::GameObject> unit;
  engine::Handle<engine::GameObject> construction;
  engine::Handle<engine::Text> constructionMineNumberText;
  engine::Handle<engine::GameObject> constructionDrillWorker;
  engine::Handle<engine::GameObject> constructionStatus;
  engine::Handle<engine::Text> constructionStatusText;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void setupVisibilityRegardingToArea(int unlockedAreaIndex);
  void handleBuyState();
  void onMoneyChanged(const CurrencyModel& money);
  void onIntroductionStateChanged(int state);
  void onUnlockButtonClicked();

  bool isOwned() const;
  bool isUnderConstruction() const;
  bool previousMineBuiltRequired() const { return previousMineBuiltRequired_; }
  int unlockAreaIndex() const { return unlockAreaIndex_; }
  // The view of the owned unit (its PlanetMine or PlanetElixirGenerator), or nullptr.
  engine::GameObject* unitView() const { return unitView_.get(); }

 private:
  bool isPreviousUnitUnlocked() const;
  void createUnit();
  void showConstructionArea();
  void createSleepAnimationObject();
  void setupDrillPosition();
  void updateUnlockingProgress();
  void stopListening();

  int unlockAreaIndex_ = -1;
  engine::Color activeTextColor_ = engine::Color::white();
  engine::Color inactiveTextColor_ = engine::Color::white();
  engine::Color activeButtonColor_ = engine::Color::white();
  bool previousMineBuiltRequired_ = false;
  bool handleBuyStateStartCall_ = true;
  engine::Vec2 drillInitPosition_{};
  bool animateConstructionDrill_ = false;
  float constructionDrillLerpTime_ = 0.0f;
  int drillPositionsIndex_ = 0;
  engine::Vec2 constructionStatusFullSize_{};
  engine::Handle<engine::GameObject> unitView_;
  engine::Subscription buyStateSubscription_;
  engine::Subscription moneySubscription_;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
