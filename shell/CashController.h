// The cash counter: shows the wallet's money and is the place the flying
// coins fly to (they copy its icon's picture and size).
#pragma once

#include "data/CurrencyModel.h"
#include "shell/CurrencyCounter.h"

namespace game {

class CashController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::CASH;

  engine::Handle<engine::Image> icon;

  // Builds the counter under `parent`; position it through its RectTransform.
  static CashController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void onMoneyChanged(const CurrencyModel& money);

 protected:
  const char* labelKey() const override { return "game_menu_cash_label"; }
};

}  // namespace game
