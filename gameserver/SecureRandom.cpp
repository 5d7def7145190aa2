/*
 * Fills buffers from the kernel's random source and spells bytes as hex; hex chains the two,
 * turning a failure into an empty string.
 */
#include "gameserver/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace gameserver {

bool SecureRandom::bytes(unsigned char* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    // May deliver fewer bytes than asked, so each round continues after those already there; a
    // signal only causes a retry.
    ssize_t got = ::getrandom(out + done, n - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::string SecureRandom::toHex(const unsigned char* data, std::size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 0x0f]);
  }
  return out;
}

std::string SecureRandom::hex(std::size_t n) {
  std::vector<unsigned char> buffer(n);
  if (!bytes(buffer.data(), n)) return {};
  return toHex(buffer.data(), n);
}

}  // namespace gameserver
