#include "data/UnitModel.h"

#include "data/GlobalConstants.h"

namespace game {

// The end is summed in 64 bits so a start stamp near the end of the 32-bit
// range cannot wrap into the past.
bool UnitModel::timerIsRunning(std::uint32_t duration) const {
  if (Timer == 0) return false;
  return std::uint64_t{GlobalConstants::getUTCTime()} < std::uint64_t{Timer} + duration;
}

std::uint32_t UnitModel::timerRemainingDuration(std::uint32_t totalDuration) const {
  if (Timer == 0) return 0;
  const std::uint64_t end = std::uint64_t{Timer} + totalDuration;
  const std::uint64_t now = GlobalConstants::getUTCTime();
  if (end <= now) return 0;
  return static_cast<std::uint32_t>(end - now);
}

}  // namespace game
