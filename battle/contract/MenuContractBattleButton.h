// The main menu's contract button: its indicator says that the running
// contract's rewards can be fetched, and it turns itself on when the
// contract's end time arrives. Without a contract it stays hidden.
//
// It also hears how a contract battle ended. The menu's own handler would
// count a contract win as a campaign victory and raise the campaign level,
// so contract battles report here instead, and a win goes to the server as
// a contract battle won.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IBattleFinishHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuContractBattleButton : public engine::Behaviour, public IBattleFinishHandler {
 public:
  static constexpr const char* METHOD = "handleFetchableIndicator";

  engine::Handle<engine::GameObject> fetchableIndicator;

  void awake() override;
  void start() override;
  void handleFetchableIndicator();

  // IBattleFinishHandler for contract battles.
  bool onBattleWon(BattleOver& battleOver) override;
  void onBattleLeave() override;
};

}  // namespace game
