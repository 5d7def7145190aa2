// A part mounted on a hull: shown on its mount point. Parts change no
// battle value in this game; they are there to be seen.
#pragma once

#include <optional>

#include "battle/combatant/Equipment.h"
#include "data/PartModel.h"

namespace game {

class Part : public Equipment {
 public:
  std::optional<PartModel> part;

  void start() override;
};

}  // namespace game
