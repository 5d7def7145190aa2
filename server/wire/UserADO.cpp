/*
 * Turns the account's string of dock digits into a list of integers, one per position.
 */
#include "server/wire/UserADO.h"

namespace game {

std::vector<std::int32_t> UserADO::getUnlockedDockNumbersAsArray() const {
  std::vector<std::int32_t> out;
  // An absent string gives an empty list, just as an empty one does.
  if (!unlockedDockNumbers) return out;
  out.reserve(unlockedDockNumbers->size());
  for (char c : *unlockedDockNumbers) out.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
  return out;
}

}  // namespace game
