// The pop-up that pays out the money earned while the player was away: it
// shows the amount and the time away, credits the money exactly once when
// the player collects or taps outside, and measures for analytics how many
// more upgrades of the collector and the boss the money makes affordable.
#pragma once

#include <cstdint>
#include <string>

#include "data/CurrencyModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Text;
}

namespace game {

class GameController;
class PopUpController;
struct IdleCashOffer;
struct UnitModel;

class PopUpIdleCash : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float EXACT_WIDTH = 730.0f;
  static constexpr float EXACT_HEIGHT = 808.0f;

  // Set by the opener before the pop-up starts. The idle elixir is neither
  // shown nor credited.
  CurrencyModel money;
  CurrencyModel elixir;
  std::uint32_t secondsSinceLastLeave = 0;

  // Scene references (set by the template).
  engine::Handle<engine::Text> moneyValueText;
  engine::Handle<engine::Text> idleDurationText;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Text> buttonLabelText;

  void start() override;
  void onDestroy() override;

  // A fresh pop-up takes the offer; an open one adds it to its own.
  void takeOffer(const IdleCashOffer& offer, bool addToOpen);

  void onOkClicked();
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  static std::string generateIdleDurationString(std::uint32_t seconds);
  static int calculateUpgradeCount(const UnitModel& unitModel, const CurrencyModel& money);
  // The analytics event for the count of affordable upgrades before collecting.
  static const char* upgradesEventName(int before);

  bool credited() const { return credited_; }

 private:
  void onClose();
  void showTexts();
  static int meanUpgradeCount(const CurrencyModel& money);

  engine::Handle<GameController> gameController_;
  engine::Handle<PopUpController> popUpController_;
  bool started_ = false;
  bool credited_ = false;
};

}  // namespace game
