// The running routines of one scene. A routine's coroutine frame is never
// destroyed while it executes: stopping it from inside its own step (or
// destroying its owner there) only marks it, and the frame goes once the
// step returns. The handle given out watches a token that is dropped at the
// moment of the stop, so it reads as finished at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineState {
  Routine routine;  // owns the outermost frame (and through it the nested ones)
  std::coroutine_handle<Routine::promise_type> leaf;  // innermost routine, resumed next
  Behaviour* owner = nullptr;
  std::shared_ptr<int> token = std::make_shared<int>(0);
  RoutineWait wait = RoutineWait::None;
  double due = 0.0;
  std::function<bool()> condition;
  // When the wait began: the frame, and how many passes had run by then.
  std::uint64_t waitFrame = 0;
  std::uint64_t waitPass = 0;
  bool executing = false;
  bool stopped = false;
};

}  // namespace detail

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Runs the first step; returns a handle that is finished if it already ended.
  RoutineHandle start(Behaviour& owner, Routine routine);
  void stop(const RoutineHandle& handle);
  void stopAll(Behaviour& owner);
  // Resumes every routine whose wait is over, once, in start order.
  void step(double gameTime, double realTime);

  std::size_t runningCount() const;
  void clear();

 private:
  void resume(detail::RoutineState& state);
  void stopState(detail::RoutineState& state);
  // Runs a WaitUntil condition; false once the condition stopped the routine.
  bool testCondition(detail::RoutineState& state);

  std::vector<std::unique_ptr<detail::RoutineState>> states_;
  std::uint64_t pass_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
