/*
 * Gives behaviours their named timers and routines by forwarding to the scene's TimerQueue and
 * RoutineScheduler. A method is first stored under a name, and scheduling then refers to it by
 * that name. New work is refused once destruction has begun, because the pending work was
 * cancelled at that point and would not be cancelled again.
 */
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimerQueue.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::registerMethod(std::string name, std::function<void()> method) {
  // Registering a name again replaces the earlier method.
  methods_[std::move(name)] = std::move(method);
}

void Behaviour::invoke(std::string_view name, float delaySeconds) {
  if (isDestroying()) return;
  // Checked when scheduling, so a misspelt name is logged at the call that caused it.
  if (!methods_.contains(name)) {
    Log::warning("invoke: no method '" + std::string(name) + "' is registered");
    return;
  }
  scene().timers_->schedule(*this, name, Time::time(), delaySeconds, false, 0.0f);
}

void Behaviour::invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  if (isDestroying()) return;
  if (!methods_.contains(name)) {
    Log::warning("invokeRepeating: no method '" + std::string(name) + "' is registered");
    return;
  }
  scene().timers_->schedule(*this, name, Time::time(), delaySeconds, true, repeatSeconds);
}

bool Behaviour::isInvoking(std::string_view name) const {
  return scene().timers_->isPending(*this, name);
}

// The slot list holds this behaviour's pending timers, so no search of the scene's table is
// needed.
bool Behaviour::isInvoking() const { return !timerSlots_.empty(); }

void Behaviour::cancelInvoke(std::string_view name) { scene().timers_->cancel(*this, name); }

void Behaviour::cancelInvoke() { scene().timers_->cancelAll(*this); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (isDestroying()) {
    Log::warning("startRoutine: the object '" + gameObject().name() + "' is being destroyed");
    return RoutineHandle();
  }
  // Deactivation stops an object's routines once, when it happens, so one started afterwards would
  // escape that.
  if (!gameObject().activeInHierarchy()) {
    Log::warning("startRoutine: the object '" + gameObject().name() + "' is inactive");
    return RoutineHandle();
  }
  return scene().routines_->start(*this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& routine) { scene().routines_->stop(routine); }

void Behaviour::stopAllRoutines() { scene().routines_->stopAll(*this); }

}  // namespace engine
