// One fault that test control injects into the next calls to a path.
#pragma once

#include <cstdint>

namespace gameserver {

enum class FaultKind {
  HttpStatus,     // answer with this HTTP status and an empty body; nothing is handled
  Unsuccessful,   // answer {"s":false,...}; nothing is handled
  Drop,           // close the connection without a complete reply; nothing is handled
  DropAfter,      // handle the call, then close the connection without a complete reply
  Delay,          // wait, then handle and answer normally
};

struct Fault {
  FaultKind kind = FaultKind::HttpStatus;
  int count = 1;                // how many of the next calls it applies to
  int status = 500;             // for HttpStatus
  std::uint32_t delayMs = 0;    // for Delay
};

}  // namespace gameserver
