/*
 * Supplies game code with the time through one process-wide pointer: null selects a function-local
 * system clock, otherwise the installed one answers and must stay alive while installed.
 */
#include "engine/core/Clock.h"

#include <chrono>

#include "engine/core/Numeric.h"

namespace engine {
namespace {
const UtcClock* installed = nullptr;
}

std::uint32_t SystemUtcClock::nowSeconds() const {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  // A system time before 1970 reads as 0 instead of wrapping.
  return saturatingCast<std::uint32_t>(s);
}

const UtcClock& UtcClock::current() {
  static const SystemUtcClock system;
  return installed ? *installed : system;
}

void UtcClock::install(const UtcClock* clock) { installed = clock; }

}  // namespace engine
