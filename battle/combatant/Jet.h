// An engine jet: a particle flame at a jet point of the hull, sized to the
// screen and coloured by the spaceship type.
#pragma once

#include "battle/combatant/Equipment.h"

namespace game {

class Jet : public Equipment {
 public:
  int spaceshipType = 0;

  void start() override;
};

}  // namespace game
