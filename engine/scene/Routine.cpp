/*
 * Passes control between nested coroutines and the scheduler. The frames of one started routine
 * share a RoutineState, where a wait records its kind and due time. Its leaf is the frame to
 * resume next: awaiting a routine moves it inward, finishing one moves it back out.
 */
#include "engine/scene/Routine.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

Routine::Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::done() const { return !handle_ || handle_.done(); }

Routine::Handle Routine::release() { return std::exchange(handle_, {}); }

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  // Only routines await routines (the promise's await_transform routes it here).
  auto parent = Handle::from_address(awaiting.address());
  auto& child = handle_.promise();
  child.parent = parent;
  child.state = parent.promise().state;
  // The scheduler resumes only leaf, so after a wait inside the child control returns to the
  // child, not to the outer routine.
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
  // Owned before the state check, so the early return frees the condition too.
  std::unique_ptr<std::function<bool()>> owned(source);
  source = nullptr;
  detail::RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = kind;
  switch (kind) {
    // A 0.5 s wait begun at time 2.0 is due at 2.5.
    case detail::RoutineWait::GameTime: s->due = Time::time() + seconds; break;
    case detail::RoutineWait::RealTime: s->due = Time::realtimeSinceStartup() + seconds; break;
    case detail::RoutineWait::Condition:
      if (owned) s->condition = std::move(*owned);
      break;
    default: break;
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.state) p.state->leaf = p.parent;
    return p.parent;
  }
  // The outermost frame stays suspended here, so done() turns true and resume() can stop the
  // state.
  return std::noop_coroutine();
}

// Final suspend still follows, so a routine awaiting this one resumes as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
  // Game code reports failure by flags; an escaping exception ends the routine.
  Log::error("A routine ended with an exception");
}

Routine::WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) const {
  if (!operation) return {detail::RoutineWait::NextFrame, 0.0, nullptr};
  return {detail::RoutineWait::Condition, 0.0,
          new std::function<bool()>([op = std::move(operation)] { return op->isDone(); })};
}

}  // namespace engine
