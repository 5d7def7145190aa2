#include "data/LootboxModel.h"

#include <algorithm>

#include "data/GlobalConstants.h"

namespace game {

// The end is summed in 64 bits so a start stamp near the end of the 32-bit
// range cannot wrap into the past.
namespace {
std::uint64_t unlockEnd(const LootboxModel& box) { return std::uint64_t{box.startTime} + box.duration; }
}  // namespace

bool LootboxModel::canBeOpened() const {
  if (startTime == 0) return false;
  return GlobalConstants::getUTCTime() >= unlockEnd(*this);
}

bool LootboxModel::isUnlocking() const {
  if (startTime == 0) return false;
  return GlobalConstants::getUTCTime() < unlockEnd(*this);
}

std::uint16_t LootboxModel::remainingDuration() const {
  if (startTime == 0) return duration;
  const std::uint64_t now = GlobalConstants::getUTCTime();
  const std::uint64_t end = unlockEnd(*this);
  if (now >= end) return 0;
  // A clock set back before the start must not make the wait longer than the box's own duration.
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(end - now, duration));
}

const SqlTable<LootboxModel>& LootboxModel::descriptor() {
  using M = LootboxModel;
  static const SqlTable<M> table("LootboxModel", {
      sqlColumn("id", &M::id, kPrimaryKey),
      sqlColumn("userId", &M::userId),
      sqlColumn("type", &M::type),
      sqlColumn("duration", &M::duration),
      sqlColumn("startTime", &M::startTime),
      sqlColumn("openDiamondsCost", &M::openDiamondsCost),
      sqlColumn("spaceshipType", &M::spaceshipType),
      sqlColumn("card1Type", &M::card1Type),
      sqlColumn("card1Count", &M::card1Count),
      sqlColumn("card2Type", &M::card2Type),
      sqlColumn("card2Count", &M::card2Count),
      sqlColumn("card3Type", &M::card3Type),
      sqlColumn("card3Count", &M::card3Count),
      sqlColumn("diamonds", &M::diamonds),
      sqlColumn("moneyPercentage", &M::moneyPercentage),
  });
  return table;
}

}  // namespace game
