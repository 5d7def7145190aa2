/*
 * Drives the frame loop and the application's pause and quit state. step() cleans the two time
 * deltas, advances Time and then runs the registered stages interleaved with the current scene's
 * own passes. The inFrame_ flag guards the whole sequence: it rejects nested steps and resets, and
 * makes stage removal wait until the frame ends.
 */
#include "engine/scene/Engine.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

Engine& Engine::instance() {
  static Engine engine;
  return engine;
}

Engine::StageId Engine::addStage(FrameStage stage, StageFunction fn) {
  const StageId id = nextStageId_++;
  stages_.push_back(Stage{id, stage, std::make_shared<StageFunction>(std::move(fn)), false});
  return id;
}

void Engine::removeStage(StageId id) {
  for (auto& s : stages_)
    if (s.id == id && !s.removed) {
      s.removed = true;
      stagesRemoved_ = true;
    }
  // During a frame entries are only marked, since erasing one would shift the list under
  // runStage's index and skip a stage; step() sweeps them afterwards.
  if (!inFrame_ && stagesRemoved_) {
    std::erase_if(stages_, [](const Stage& s) { return s.removed; });
    stagesRemoved_ = false;
  }
}

void Engine::runStage(FrameStage stage, float deltaTime) {
  // By index: a stage function may add stages; those added for this stage
  // run in this frame too.
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    if (stages_[i].stage != stage || stages_[i].removed) continue;
    std::shared_ptr<StageFunction> fn = stages_[i].fn;
    if (*fn) (*fn)(deltaTime);
  }
}

Scene* Engine::currentScene() const { return SceneManager::instance().currentOrNull(); }

void Engine::step(float realDelta) { step(realDelta, static_cast<double>(realDelta)); }

void Engine::step(float gameDelta, double realDelta) {
  if (inFrame_) {
    Log::error("Engine::step called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  // NaN and negative deltas count as 0, so time does not run backwards.
  const float real = (std::isnan(realDelta) || realDelta < 0.0) ? 0.0f : static_cast<float>(realDelta);
  const float wanted = (std::isnan(gameDelta) || gameDelta < 0.0f) ? 0.0f : gameDelta;
  const float game = std::fmin(wanted, maxDeltaTime_);
  Time::advance(game, (std::isnan(realDelta) || realDelta < 0.0) ? 0.0 : realDelta);

  runStage(FrameStage::Input, real);
  // Read after the Input stage, so a pause or resume made there applies to this frame. A pause
  // made later lets the frame finish.
  if (!paused_) {
    // Taken back from Time rather than from game, so the stages get the delta as Time adjusted it.
    const float dt = Time::deltaTime();
    runStage(FrameStage::Http, real);
    SceneManager::instance().stepLoads();
    // The scene is fetched again at each step: a stage function may have
    // loaded another one.
    if (Scene* s = currentScene()) s->runPendingStarts();
    runStage(FrameStage::Physics, dt);
    if (Scene* s = currentScene()) s->runUpdates(dt);
    if (Scene* s = currentScene()) s->runRoutines();
    if (Scene* s = currentScene()) s->runTimers();
    if (Scene* s = currentScene()) s->flushDestroyed();
    runStage(FrameStage::Draw, dt);
  }

  inFrame_ = false;
  if (stagesRemoved_) {
    std::erase_if(stages_, [](const Stage& s) { return s.removed; });
    stagesRemoved_ = false;
  }
}

void Engine::runFor(double seconds, float fixedDelta) {
  // Written as a negation so that NaN is rejected too.
  if (!(fixedDelta > 0.0f)) {
    Log::error("Engine::runFor needs a positive frame time");
    return;
  }
  if (!(seconds > 0.0)) return;
  // Whole frames; the small tolerance keeps 1 s at 1/60 s from taking 61.
  const double frames = std::ceil(seconds / static_cast<double>(fixedDelta) - 1e-6);
  // A partial frame counts as a whole one: 0.1 s at 0.03 s is 3.33, so 4 frames. The cap keeps the
  // conversion to int in range.
  runFrames(frames > 1e9 ? 1000000000 : static_cast<int>(frames), fixedDelta);
}

void Engine::runFrames(int frames, float fixedDelta) {
  for (int i = 0; i < frames && !quitRequested_; ++i) step(fixedDelta);
}

void Engine::setMaxDeltaTime(float seconds) {
  if (seconds > 0.0f) maxDeltaTime_ = seconds;
}

void Engine::pause() {
  if (paused_) return;
  // Set before the broadcast, so callbacks see the paused state and a nested pause() returns at
  // once.
  paused_ = true;
  Time::setPaused(true);
  if (Scene* s = currentScene()) s->broadcastApplicationPause(true);
}

void Engine::resume() {
  if (!paused_) return;
  paused_ = false;
  Time::setPaused(false);
  if (Scene* s = currentScene()) s->broadcastApplicationPause(false);
}

void Engine::quit() {
  if (quitRequested_) return;
  // Only raises the flag and tells the scene; the loops stop before their next frame.
  quitRequested_ = true;
  if (Scene* s = currentScene()) s->broadcastApplicationQuit();
}

bool Engine::quitRequested() const { return quitRequested_; }

bool Engine::isPaused() const { return paused_; }

void Engine::reset() {
  if (inFrame_) {
    Log::error("Engine::reset called from inside a frame; ignored");
    return;
  }
  SceneManager::instance().reset();
  // nextStageId_ is not reset, so an owner that later removes its old stage cannot hit one added
  // after the reset.
  stages_.clear();
  stagesRemoved_ = false;
  paused_ = false;
  quitRequested_ = false;
  maxDeltaTime_ = 0.25f;
  Time::reset();
  // So two runs of the same scene in one process draw the same numbers.
  Random::reseedBuiltInStreams();
}

}  // namespace engine
