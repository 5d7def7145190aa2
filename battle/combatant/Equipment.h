// What a spaceship mounts on its hull: weapons, parts and engine jets. The
// ship switches them ready together and, when it reaches its attack
// position, asks each one to act; only weapons do.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class Dock;
class Spaceship;

class Equipment : public engine::Behaviour {
 public:
  bool readyForBattle = false;
  bool isPlayer = false;
  engine::Handle<Spaceship> spaceship;

  virtual void setReadyForBattle(bool ready) { readyForBattle = ready; }
  virtual void executeEquipment(Dock* targetDock) { (void)targetDock; }
};

}  // namespace game
