// The scene content the frame benchmarks share: objects doing the little work
// a typical game behaviour does in its update, and objects that keep one
// named timer pending at all times.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bench {

class Spinner : public engine::Behaviour {
 public:
  void update(float dt) override {
    angle_ += 90.0f * dt;
    if (angle_ > 360.0f) angle_ -= 360.0f;
    gameObject().transform().setLocalRotation(angle_);
  }

 private:
  float angle_ = 0.0f;
};

// Re-schedules its timer when it fires.
class Waiter : public engine::Behaviour {
 public:
  void awake() override {
    registerMethod("tick", [this] { invoke("tick", delay_); });
  }
  void start() override { invoke("tick", delay_); }
  float delay_ = 1.0f;
};

// Timers are spread over 0.5 to 2.5 s, so a few fire in most frames.
inline void addBusyObjects(engine::Scene& s, int updaters, int timers) {
  engine::GameObject* root = s.createObject("Root");
  for (int i = 0; i < updaters; ++i) s.createObject("Spinner", root)->addComponent<Spinner>();
  for (int i = 0; i < timers; ++i) {
    auto* w = s.createObject("Waiter")->addComponent<Waiter>();
    w->delay_ = 0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(timers);
  }
}

}  // namespace bench
