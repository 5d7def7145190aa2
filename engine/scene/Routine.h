// Resumable routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits the waits below:
//
//   Routine Loader::run() {
//     co_await NextFrame{};
//     co_await WaitSeconds{0.5f};
//     co_await WaitUntil{[this] { return op.isDone(); }};
//     co_await sceneLoad;        // a std::shared_ptr<AsyncOperation>
//     co_await otherRoutine();   // runs a nested routine to its end
//   }
//
// Routines are started by Behaviour::startRoutine and stepped once a frame by
// the scene, after the updates. The first step runs inside startRoutine; every
// wait lasts at least until the next frame's routine pass, so a routine never
// runs twice in one pass. A routine ends with its owner and is never resumed
// after the owner was destroyed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class AsyncOperation;

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};  // game time
struct WaitSecondsRealtime {
  float seconds;
};
// g++ 12 copies a closure made inside a co_await expression bitwise into
// the coroutine frame and later destroys both copies, so a lambda there that
// owns anything (captures a shared_ptr or a string by value) is freed twice.
// Other temporaries (a std::string argument, a nested Routine, a shared_ptr)
// are not affected. WaitUntil therefore holds its condition by plain pointer
// and has no destructor; the routine it is awaited in takes ownership.
// Construct it only as the operand of co_await. A condition that owns
// something goes into a named local first,
// `auto ready = [p] {...}; co_await WaitUntil{ready};`; a temporary one that
// is not trivially destructible does not compile. The same holds for a
// lambda handed to a nested routine: `co_await inner([p] {...})` is unsafe.
namespace detail {
template <typename F>
concept SafeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

struct WaitUntil {
  template <typename F>
    requires detail::SafeInCoAwait<F>
  WaitUntil(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {}  // NOLINT: implicit like braces
  std::function<bool()>* condition;
};

namespace detail {
struct RoutineState;
enum class RoutineWait { None, NextFrame, GameTime, RealTime, Condition };
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a routine's co_await on one of the waits above turns into.
  struct WaitAwaiter {
    detail::RoutineWait kind;
    double seconds = 0.0;
    // The condition of a WaitUntil, owned here until await_suspend hands it
    // to the routine's state (a plain pointer for the reason given there).
    std::function<bool()>* source = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  // Returns control to the awaiting routine (nested case) or to the scheduler.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // Shared by a started routine and every routine nested in it; set when
    // the routine is started or awaited.
    detail::RoutineState* state = nullptr;
    // The routine awaiting this one, when nested.
    std::coroutine_handle<promise_type> parent{};

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame) const noexcept { return {detail::RoutineWait::NextFrame, 0.0, nullptr}; }
    WaitAwaiter await_transform(WaitSeconds w) const noexcept { return {detail::RoutineWait::GameTime, w.seconds, nullptr}; }
    WaitAwaiter await_transform(WaitSecondsRealtime w) const noexcept {
      return {detail::RoutineWait::RealTime, w.seconds, nullptr};
    }
    WaitAwaiter await_transform(WaitUntil w) const noexcept {
      std::unique_ptr<std::function<bool()>> owned(w.condition);
      return {detail::RoutineWait::Condition, 0.0, owned.release()};
    }
    // Waits until the scene load is done.
    WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) const;
    // A nested routine: runs inside this one until it ends.
    Routine&& await_transform(Routine&& nested) const noexcept { return std::move(nested); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept;
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // True for an empty routine and one that ran to its end.
  bool done() const;
  Handle release();
  Handle handle() const { return handle_; }

  // Awaiting a Routine runs it as a nested routine (from another routine only).
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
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
