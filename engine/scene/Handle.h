// Weak handle to a scene object or component. Anything that does not own an
// object holds one of these; it reads as empty once the object is freed (at
// the end of the frame in which it was destroyed). Objects are never
// identified by address, so a new object at an old address is never mistaken
// for the old one.
#pragma once

#include <memory>

namespace engine {

// Shared by an object and every handle to it. `alive` turns false when the
// object is freed; `destroying` when destroy() was called on it.
struct Lifetime {
  bool alive = true;
  bool destroying = false;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object, std::weak_ptr<Lifetime> life) : object_(object), life_(std::move(life)) {}

  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : object_(other.rawUnchecked()), life_(other.lifetime()) {}

  T* get() const {
    auto l = life_.lock();
    return (l && l->alive) ? object_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True between destroy() and the end of the frame, and after.
  bool destroyingOrGone() const {
    auto l = life_.lock();
    return !l || !l->alive || l->destroying;
  }
  void reset() { object_ = nullptr; life_.reset(); }

  bool operator==(const Handle& o) const { return get() == o.get(); }

  T* rawUnchecked() const { return object_; }
  const std::weak_ptr<Lifetime>& lifetime() const { return life_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<Lifetime> life_;
};

}  // namespace engine
