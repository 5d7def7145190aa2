// The named timers of one scene. Kept apart from the behaviours so a frame
// only looks at timers that are due (a heap ordered by due time, then by
// creation), and so a cancelled timer can never fire: every heap entry names
// its slot and the slot's generation, and a slot is bumped when it is freed.
// A repeating timer's next turn counts as created when it is re-armed.
// Due times are whole microseconds of game time: single-precision delays
// that are meant to meet (0.1 + 0.2 and 0.3) then tie exactly and fall back
// on creation order instead of on rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class TimerQueue {
 public:
  // delaySeconds < 0 or NaN counts as 0. repeatSeconds is used when repeating.
  void schedule(Behaviour& owner, std::string_view name, double now, float delaySeconds, bool repeating,
                float repeatSeconds);
  void cancel(Behaviour& owner, std::string_view name);
  void cancelAll(Behaviour& owner);
  bool isPending(const Behaviour& owner, std::string_view name) const;

  // Fires every timer due at `now` that existed when the call began.
  void fireDue(double now);

  std::size_t pendingCount() const { return live_; }
  void clear();

 private:
  struct Slot {
    Behaviour* owner = nullptr;
    std::string name;
    float repeatSeconds = 0.0f;
    bool repeating = false;
    bool live = false;
    std::uint32_t generation = 0;
  };
  struct Entry {
    std::int64_t due;  // microseconds
    std::uint64_t sequence;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  void push(std::int64_t due, std::uint32_t slot);
  static std::int64_t micros(double seconds);
  void freeSlot(std::uint32_t slot);
  void compactIfStale();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Entry> heap_;
  std::vector<Entry> deferred_;  // reused by fireDue
  std::uint64_t nextSequence_ = 0;
  std::size_t live_ = 0;
};

}  // namespace engine
