// Multicast event. Dispatch runs over a snapshot of the listeners, so a
// listener may subscribe or unsubscribe anyone (itself included) while it is
// being called; a listener removed during a dispatch is not called afterwards
// in that dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event;

// Unsubscribes on destruction. Movable, not copyable.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (cancel_) {
      auto c = std::exchange(cancel_, nullptr);
      c();
    }
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a listener; the returned id removes it again.
  Id add(Handler handler) {
    Id id = ++state_->nextId;
    state_->listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
    return id;
  }

  void remove(Id id) {
    auto& ls = state_->listeners;
    for (auto it = ls.begin(); it != ls.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        ls.erase(it);
        return;
      }
    }
  }

  // RAII form of add(). The subscription may outlive the event.
  [[nodiscard]] Subscription subscribe(Handler handler) {
    Id id = add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id]() {
      if (auto s = weak.lock()) {
        auto& ls = s->listeners;
        for (auto it = ls.begin(); it != ls.end(); ++it) {
          if ((*it)->id == id) {
            (*it)->alive = false;
            ls.erase(it);
            return;
          }
        }
      }
    });
  }

  void clear() {
    for (auto& e : state_->listeners) e->alive = false;
    state_->listeners.clear();
  }

  std::size_t size() const { return state_->listeners.size(); }
  bool empty() const { return state_->listeners.empty(); }

  void raise(Args... args) const {
    auto keep = state_;
    auto snapshot = keep->listeners;
    for (auto& entry : snapshot) {
      if (entry->alive) entry->handler(args...);
    }
  }
  void operator()(Args... args) const { raise(args...); }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool alive;
  };
  struct State {
    Id nextId = 0;
    std::vector<std::shared_ptr<Entry>> listeners;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
