#include "engine/scene/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

void TimerQueue::schedule(Behaviour& owner, std::string_view name, double now, float delaySeconds,
                          bool repeating, float repeatSeconds) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.owner = &owner;
  s.name.assign(name);
  s.repeating = repeating;
  s.repeatSeconds = (std::isnan(repeatSeconds) || repeatSeconds < 0.0f) ? 0.0f : repeatSeconds;
  s.live = true;
  ++live_;
  owner.timerSlots_.push_back(slot);
  const double delay = (std::isnan(delaySeconds) || delaySeconds < 0.0f) ? 0.0 : delaySeconds;
  push(micros(now) + micros(delay), slot);
}

std::int64_t TimerQueue::micros(double seconds) {
  // Far beyond any game session; keeps the conversion defined for an infinite delay.
  constexpr double kLongest = 1e12;
  return std::llround(std::min(seconds, kLongest) * 1e6);
}

void TimerQueue::push(std::int64_t due, std::uint32_t slot) {
  heap_.push_back(Entry{due, nextSequence_++, slot, slots_[slot].generation});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void TimerQueue::freeSlot(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.live) return;
  auto& mine = s.owner->timerSlots_;
  mine.erase(std::remove(mine.begin(), mine.end(), slot), mine.end());
  s.live = false;
  s.owner = nullptr;
  ++s.generation;
  --live_;
  freeSlots_.push_back(slot);
}

void TimerQueue::cancel(Behaviour& owner, std::string_view name) {
  // Copy: freeSlot edits the owner's list.
  const auto mine = owner.timerSlots_;
  for (std::uint32_t slot : mine)
    if (slots_[slot].name == name) freeSlot(slot);
  compactIfStale();
}

void TimerQueue::cancelAll(Behaviour& owner) {
  while (!owner.timerSlots_.empty()) freeSlot(owner.timerSlots_.back());
  compactIfStale();
}

bool TimerQueue::isPending(const Behaviour& owner, std::string_view name) const {
  for (std::uint32_t slot : owner.timerSlots_)
    if (slots_[slot].name == name) return true;
  return false;
}

// Cancelled entries stay in the heap until they come up; rebuild it when they
// outnumber the live ones, so cancelling and re-scheduling long timers over
// and over cannot grow it without bound.
void TimerQueue::compactIfStale() {
  if (heap_.size() <= 2 * live_ + 64) return;
  std::erase_if(heap_, [this](const Entry& e) {
    const Slot& s = slots_[e.slot];
    return !s.live || s.generation != e.generation;
  });
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void TimerQueue::fireDue(double now) {
  // Timers made during this call (a callback scheduling one, a repeating
  // timer's next turn) wait for the next frame.
  const std::uint64_t firstNew = nextSequence_;
  const std::int64_t nowMicros = micros(now);
  deferred_.clear();
  while (!heap_.empty() && heap_.front().due <= nowMicros) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    const Entry e = heap_.back();
    heap_.pop_back();
    if (e.sequence >= firstNew) {
      deferred_.push_back(e);
      continue;
    }
    Slot& s = slots_[e.slot];
    if (!s.live || s.generation != e.generation) continue;
    Behaviour* owner = s.owner;
    if (owner->isDestroying()) {
      freeSlot(e.slot);
      continue;
    }
    auto method = owner->methods_.find(s.name);
    if (method == owner->methods_.end()) {
      Log::warning("Timer '" + s.name + "' has no registered method; dropped");
      freeSlot(e.slot);
      continue;
    }
    if (s.repeating) {
      // From the due time, not from now, so a repeating timer keeps its beat.
      const double step = s.repeatSeconds > 0.0f ? s.repeatSeconds : 0.0;
      push(e.due + micros(step), e.slot);
    } else {
      freeSlot(e.slot);
    }
    // A copy: the callback may register the method again or destroy the owner.
    std::function<void()> call = method->second;
    if (call) call();
  }
  for (const Entry& e : deferred_) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  deferred_.clear();
}

void TimerQueue::clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) freeSlot(i);
  heap_.clear();
}

}  // namespace engine
