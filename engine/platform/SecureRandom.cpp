/*
 * Takes bytes from the kernel and builds bounded numbers and strings on them. A failure travels
 * upwards: fill() returns false, uniform() clears *ok, and randomString() returns nothing.
 */
#include "engine/platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

bool SecureRandom::fill(void* buffer, std::size_t size) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    // May deliver fewer bytes than asked or be interrupted by a signal, hence the loop.
    const ssize_t n = ::getrandom(out + done, size - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::error("The system's random source failed");
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::uint32_t SecureRandom::uniform(std::uint32_t bound, bool* ok) {
  if (ok) *ok = true;
  if (bound <= 1) return 0;
  // Draws at or above the largest multiple of bound would favour the small
  // results; draw again instead.
  const std::uint64_t range = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  // For bound 10, 2^32 % 10 is 6, so the limit is 4294967290 and the top six draws are repeated. A
  // power of two rejects none.
  const std::uint64_t limit = range - range % bound;
  for (;;) {
    std::uint32_t r = 0;
    if (!fill(&r, sizeof r)) {
      if (ok) *ok = false;
      return 0;
    }
    if (r < limit) return r % bound;
  }
}

std::string SecureRandom::randomString(std::string_view alphabet, std::size_t length) {
  if (alphabet.empty() || alphabet.size() > std::numeric_limits<std::uint32_t>::max()) return {};
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    bool ok = true;
    const auto index = uniform(static_cast<std::uint32_t>(alphabet.size()), &ok);
    // Drops the characters drawn so far, so a caller never gets a shortened string.
    if (!ok) return {};
    out += alphabet[index];
  }
  return out;
}

}  // namespace engine
