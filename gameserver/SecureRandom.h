// Random bytes from the operating system for session tokens and password
// salts; never the game's seedable generator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gameserver {

class SecureRandom {
 public:
  // Fills n bytes; false when the OS source failed (callers then refuse).
  static bool bytes(unsigned char* out, std::size_t n);
  // n random bytes as 2n lowercase hex digits; empty on failure.
  static std::string hex(std::size_t n);
  static std::string toHex(const unsigned char* data, std::size_t n);
};

}  // namespace gameserver
