// A planet unit that fills a tube with elixir every fifteen seconds and pays
// it straight into the wallet, adding its capacity to the planet's total
// elixir capacity. The map has no place for one, so none is created in play;
// a slot would create it for an elixir-generator unit.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IUnitEventHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class GameController;
class PlanetController;
struct UnitModel;

class PlanetElixirGenerator : public engine::Behaviour, public IUnitEventHandler {
 public:
  static constexpr float FILL_STATUS_DURATION = 15.0f;
  static constexpr float FILL_PAUSE = 0.2f;
  static constexpr float FILL_RISE = 90.0f;

  // Set by the slot before the generator starts.
  PlanetController* battleMenuController = nullptr;
  UnitModel* unitModel = nullptr;

  // Scene references (set by the generator's template).
  engine::Handle<engine::GameObject> generatorFillStatusTopImage;
  engine::Handle<engine::GameObject> generatorFillStatusStatusImage;
  engine::Handle<engine::GameObject> upgradeButton;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  // IUnitEventHandler
  void onUpgrade() override;
  void onBattleLeave() override;
  void onBattleWon() override;

  const CurrencyModel& getCapacity() const { return capacity_; }
  const CurrencyModel& elixir() const { return elixir_; }
  bool isFilling() const { return animateFillStatus_; }
  bool isWaitingForSpending() const { return waitingForSpendingElixirToProduceMore_; }

 private:
  void startFillStatusAnimation();
  void onElixirChanged(const CurrencyModel& currentElixir);
  void onMaxElixirCapacityChanged(const CurrencyModel& maxElixirCapacity);

  GameController* gameController_ = nullptr;
  CurrencyModel elixir_;
  CurrencyModel capacity_;
  int battleRewardFirstAttributeBonus_ = 0;
  int battleRewardSecondAttributeBonus_ = 0;
  int tubeCount_ = 1;
  bool waitingForSpendingElixirToProduceMore_ = false;
  bool animateFillStatus_ = false;
  float fillStatusLerpTime_ = 0.0f;
  engine::Vec2 fillStatusTopStartPosition_{};
  engine::Vec2 fillStatusTopEndPosition_{};
  engine::Vec2 fillStatusStatusStartSize_{};
  engine::Vec2 fillStatusStatusEndSize_{};
};

}  // namespace game
