// The statistics of a spaceship as computed for display and battle.
#pragma once

#include <cstdint>

namespace game {

struct SpaceshipStats {
  std::uint32_t health = 0;
  std::uint32_t damage = 0;
  std::uint32_t defense = 0;
  std::uint32_t speed = 0;
  // Stays 0 until set.
  std::uint32_t money = 0;

  SpaceshipStats() = default;
  SpaceshipStats(std::uint32_t health_, std::uint32_t damage_, std::uint32_t defense_, std::uint32_t speed_)
      : health(health_), damage(damage_), defense(defense_), speed(speed_) {}
};

}  // namespace game
