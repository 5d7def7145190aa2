// The research laboratory pop-up: the researches not yet done, one row each,
// the next one for sale once the previous is done and enough workbenches
// exist. Bought researches are kept by the research store for the run and
// reported to the server. Nothing in the game opens it yet; whoever does
// sets the map and the workbench count before it starts.
#pragma once

#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Text;
}

namespace game {

class GameController;
class PlanetController;
class PopUpController;
class PRLRow;
class SpritePart;

class PopUpPlanetResearchLaboratory : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float EXACT_WIDTH = 730.0f;
  static constexpr float EXACT_HEIGHT = 890.0f;
  static constexpr const char* ROW_TEMPLATE_PATH = "Prefabs/Planet/PRLRow";

  // Set by the opener before the pop-up starts.
  PlanetController* battleMenuController = nullptr;
  int workstationCount = 0;

  // Scene references (set by the template).
  engine::Handle<SpritePart> barStatus;
  engine::Handle<engine::Text> barInfoText;
  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Text> completeText;

  void start() override;
  void onDestroy() override;

  void onRowButtonClicked(PRLRow& row);
  void onMoneyChanged(const CurrencyModel& money);

  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  const std::vector<engine::Handle<PRLRow>>& rows() const { return rows_; }

 private:
  void showStatusInHeader();
  void showCompleteWhenEmpty();

  engine::Handle<GameController> gameController_;
  engine::Handle<PopUpController> popUpController_;
  std::vector<engine::Handle<PRLRow>> rows_;
  engine::Vec2 barStatusFullSize_{};
  int hostTitleFontSize_ = 0;
  engine::Subscription moneySubscription_;
};

}  // namespace game
