// Fault injection and request counters for tests. Faults are queued per API
// path (without the "/v1" prefix); each call to that path uses up one. The
// counters are kept whether or not test control is switched on, so a test that
// starts the server in-process can always read them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "gameserver/Fault.h"

namespace gameserver {

class TestControl {
 public:
  // Adds a fault for the next fault.count calls to path. Later faults for the
  // same path apply once the earlier ones are used up.
  void addFault(const std::string& path, const Fault& fault);
  // The fault for this call to path, if any (uses it up).
  std::optional<Fault> takeFault(const std::string& path);
  void clearFaults();

  void countRequest(const std::string& path);
  void countSuccess(const std::string& path);
  // A stored call seen before, answered with its first reply.
  void countRepeat(const std::string& path);
  void countBadSignature();
  void resetCounters();

  std::uint64_t requests(const std::string& path) const;
  std::uint64_t successes(const std::string& path) const;
  std::uint64_t repeats(const std::string& path) const;
  std::uint64_t badSignatures() const;
  // {"requests":{path:n,...},"successes":{path:n,...},"repeats":{path:n,...},"badSignatures":n}
  std::string countersJson() const;

  // Strips a leading "/v1" so that both spellings name the same path.
  static std::string normalisePath(const std::string& path);

 private:
  std::uint64_t countOf(const std::map<std::string, std::uint64_t>& counts,
                        const std::string& path) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::deque<Fault>> faults_;
  std::map<std::string, std::uint64_t> requests_;
  std::map<std::string, std::uint64_t> successes_;
  std::map<std::string, std::uint64_t> repeats_;
  std::uint64_t badSignatures_ = 0;
};

}  // namespace gameserver
