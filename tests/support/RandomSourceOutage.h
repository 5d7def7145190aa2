// Lets a test make the system's random source fail, which no machine does on
// demand. The test program puts its own getrandom in front of the C library's
// (include this header in exactly one file of the program); while an outage
// is in scope every draw fails the way the kernel reports a failure.
#pragma once

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace test {

inline bool randomSourceFails = false;

class RandomSourceOutage {
 public:
  RandomSourceOutage() { randomSourceFails = true; }
  ~RandomSourceOutage() { randomSourceFails = false; }
  RandomSourceOutage(const RandomSourceOutage&) = delete;
  RandomSourceOutage& operator=(const RandomSourceOutage&) = delete;
};

}  // namespace test

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned int flags) {
  if (test::randomSourceFails) {
    errno = EIO;
    return -1;
  }
  return ::syscall(SYS_getrandom, buffer, length, flags);
}
