// One permanent bonus that winning a unit battle grants the unit: which
// attribute it raises and by how many percent.
#pragma once

#include <cstdint>

namespace game {

struct UnitBattleRewardModel {
  // BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE or BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE.
  std::int32_t type = 0;
  std::int32_t value = 0;
};

}  // namespace game
