// One research of the research laboratory pop-up: its title, its price and
// a buy button, or the line that says which workbench is still missing.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopUpPlanetResearchLaboratory;

class PRLRow : public engine::Behaviour {
 public:
  static constexpr float HEIGHT = 120.0f;

  // Set by the pop-up before the row starts.
  engine::Handle<PopUpPlanetResearchLaboratory> popUp;
  int workstationCount = 0;
  int rowNumber = 0;  // 1-based; the research index is rowNumber - 1
  CurrencyModel startAvailableMoney;

  // Scene references (set by the template).
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> buttonImage;
  engine::Handle<engine::Text> amountText;

  void start() override;

  void onButtonClicked();
  // The previous research is done and enough workbenches exist.
  bool isBuyable() const;
  void validateBuyPossible(const CurrencyModel& money);
  void validateReachableState();

  const CurrencyModel& researchCost() const { return researchCost_; }
  bool buttonLooksAffordable() const { return affordable_; }

  // Workbenches a research needs, 0 for a row number outside the table.
  static int requiredWorkstations(int rowNumber);
  // The workbench numbers a research's manager looks after ("4, 5").
  static const char* titleNumbers(int rowNumber);

 private:
  void showDescription();

  CurrencyModel researchCost_;
  engine::Color activeButtonTextColor_ = engine::Color::white();
  engine::Color inactiveButtonTextColor_ = engine::Color::white();
  engine::Color activeButtonColor_ = engine::Color::white();
  bool affordable_ = false;
};

}  // namespace game
