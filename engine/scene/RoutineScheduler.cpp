#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
  if (routine.done()) return RoutineHandle();
  auto state = std::make_unique<detail::RoutineState>();
  detail::RoutineState* s = state.get();
  s->owner = &owner;
  s->leaf = routine.handle();
  s->leaf.promise().state = s;
  s->routine = std::move(routine);
  RoutineHandle handle(std::weak_ptr<void>(std::static_pointer_cast<void>(s->token)));
  states_.push_back(std::move(state));
  resume(*s);
  return handle;
}

void RoutineScheduler::resume(detail::RoutineState& s) {
  s.wait = detail::RoutineWait::None;
  s.condition = nullptr;
  s.executing = true;
  s.leaf.resume();
  s.executing = false;
  s.waitFrame = Time::frameCount();
  s.waitPass = pass_;
  if (s.routine.done()) s.stopped = true;
  if (s.stopped) stopState(s);
}

bool RoutineScheduler::testCondition(detail::RoutineState& s) {
  if (!s.condition) return true;
  // The condition may stop its own routine (directly, or by destroying or
  // deactivating the owner). Held here and with the routine marked as
  // executing, neither the closure nor the frame it may point into goes
  // while it runs.
  std::function<bool()> condition = std::move(s.condition);
  s.condition = nullptr;
  s.executing = true;
  const bool ready = condition();
  s.executing = false;
  if (!s.stopped) {
    s.condition = std::move(condition);
    return ready;
  }
  condition = nullptr;  // before the frame, which its captures may point into
  s.routine = Routine();
  return false;
}

void RoutineScheduler::stopState(detail::RoutineState& s) {
  s.stopped = true;
  s.owner = nullptr;
  s.token.reset();
  s.condition = nullptr;
  // Destroying the outermost frame takes the nested ones (held by its
  // awaiting expression) along.
  if (!s.executing) s.routine = Routine();
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  auto token = handle.state().lock();
  if (!token) return;
  for (auto& s : states_)
    if (s->token == token) {
      stopState(*s);
      return;
    }
}

void RoutineScheduler::stopAll(Behaviour& owner) {
  // By index: a frame's destructor may start or stop routines.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    auto& s = *states_[i];
    if (s.owner == &owner && !s.stopped) stopState(s);
  }
}

void RoutineScheduler::step(double gameTime, double realTime) {
  if (stepping_) return;
  stepping_ = true;
  // A wait lasts at least until the routine pass of a later frame: one that
  // began in this frame (in an update, a start call or this very pass) is
  // not looked at now. Counting passes as well lets a scene that is stepped
  // by hand, without advancing time, move its routines on.
  const std::uint64_t frame = Time::frameCount();
  const std::size_t count = states_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineState* s = states_[i].get();
    if (s->stopped) continue;
    if (s->waitFrame >= frame && s->waitPass >= pass_) continue;
    if (s->owner->isDestroying()) {
      stopState(*s);
      continue;
    }
    bool ready = false;
    switch (s->wait) {
      case detail::RoutineWait::None:
      case detail::RoutineWait::NextFrame: ready = true; break;
      case detail::RoutineWait::GameTime: ready = gameTime >= s->due; break;
      case detail::RoutineWait::RealTime: ready = realTime >= s->due; break;
      case detail::RoutineWait::Condition: ready = testCondition(*s); break;
    }
    // The condition may have destroyed the owner or stopped the routine.
    if (ready && !s->stopped && !s->owner->isDestroying()) resume(*s);
  }
  ++pass_;
  std::erase_if(states_, [](const auto& s) { return s->stopped && !s->executing; });
  stepping_ = false;
}

std::size_t RoutineScheduler::runningCount() const {
  std::size_t n = 0;
  for (auto& s : states_)
    if (!s->stopped) ++n;
  return n;
}

void RoutineScheduler::clear() {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (!states_[i]->stopped) stopState(*states_[i]);
  std::erase_if(states_, [](const auto& s) { return !s->executing; });
}

}  // namespace engine
