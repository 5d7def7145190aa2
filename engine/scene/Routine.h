// Resumable routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits the waits below:
//
//   Routine Loader::run() {
//     co_await NextFrame{};
//     co_await WaitSeconds{0.5f};
//     co_await WaitUntil{[this] { return op.isDone(); }};
//     co_await otherRoutine();   // runs a nested routine to its end
//   }
//
// Routines are started by Behaviour::startRoutine and stepped once a frame by
// the scene, after the updates.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};  // game time
struct WaitSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept;
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool done() const;
  Handle release();
  Handle handle() const { return handle_; }

  // Awaiting a Routine runs it as a nested routine.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_{};
};

// Identifies a started routine; reads as finished when it ends or its owner dies.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<void> state) : state_(std::move(state)) {}
  bool running() const { return !state_.expired(); }
  const std::weak_ptr<void>& state() const { return state_; }

 private:
  std::weak_ptr<void> state_;
};

}  // namespace engine
