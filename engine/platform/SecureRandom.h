// Random numbers from the operating system's cryptographic source, for
// secrets such as generated credentials. The game's own seedable streams
// (engine/core/Random.h) are predictable by design and must not be used there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SecureRandom {
 public:
  // Fills the buffer; false when the source failed (the buffer is then unusable).
  static bool fill(void* buffer, std::size_t size);
  // Uniform in [0, bound) by rejection sampling; bound 0 gives 0. Sets *ok
  // to false (when given) if the source failed.
  static std::uint32_t uniform(std::uint32_t bound, bool* ok = nullptr);
  // `length` characters drawn uniformly and independently from `alphabet`;
  // empty when the source failed or the alphabet is empty.
  static std::string randomString(std::string_view alphabet, std::size_t length);
};

}  // namespace engine
