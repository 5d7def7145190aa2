// The UTC wall clock in whole seconds since 1970. Game code reads it through
// UtcClock::current() so tests can put a manual clock in its place.
#pragma once

#include <cstdint>

namespace engine {

class UtcClock {
 public:
  virtual ~UtcClock() = default;
  virtual std::uint32_t nowSeconds() const = 0;

  // The clock in use: the system clock unless a test installed another.
  static const UtcClock& current();
  // Installs a clock (nullptr restores the system clock). The caller keeps ownership.
  static void install(const UtcClock* clock);
};

class SystemUtcClock final : public UtcClock {
 public:
  std::uint32_t nowSeconds() const override;
};

class ManualUtcClock final : public UtcClock {
 public:
  explicit ManualUtcClock(std::uint32_t start = 1'700'000'000u) : now_(start) {}
  std::uint32_t nowSeconds() const override { return now_; }
  void set(std::uint32_t seconds) { now_ = seconds; }
  void advance(std::uint32_t seconds) { now_ += seconds; }

 private:
  std::uint32_t now_;
};

// Installs a clock for the lifetime of the guard; for tests.
class ScopedUtcClock {
 public:
  explicit ScopedUtcClock(const UtcClock& clock) { UtcClock::install(&clock); }
  ~ScopedUtcClock() { UtcClock::install(nullptr); }
  ScopedUtcClock(const ScopedUtcClock&) = delete;
  ScopedUtcClock& operator=(const ScopedUtcClock&) = delete;
};

}  // namespace engine
