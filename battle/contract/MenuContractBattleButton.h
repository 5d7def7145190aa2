// The main menu's contract button: its indicator says that the running
// contract's rewards can be fetched, and it turns itself on when the
// contract's end time arrives. Without a contract it stays hidden.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuContractBattleButton : public engine::Behaviour {
 public:
  static constexpr const char* METHOD = "handleFetchableIndicator";

  engine::Handle<engine::GameObject> fetchableIndicator;

  void awake() override;
  void start() override;
  void handleFetchableIndicator();
};

}  // namespace game
