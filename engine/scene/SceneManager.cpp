/*
 * Holds one current scene and swaps it either at once or through a queue that stepLoads advances
 * from the front. Both routes end in replaceCurrent, which destroys the old scene, makes the new
 * one and runs its builder. While that runs, replacing_ turns further loadScene calls into queue
 * entries and makes stepLoads return early, so one replacement does not start inside another.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

float AsyncOperation::progress() const { return progress_; }
bool AsyncOperation::isDone() const { return done_; }

SceneManager& SceneManager::instance() {
  static SceneManager manager;
  return manager;
}

void SceneManager::registerScene(int buildIndex, Builder builder) { builders_[buildIndex] = std::move(builder); }

bool SceneManager::isRegistered(int buildIndex) const { return builders_.contains(buildIndex); }

// Returns the requested scene only when the swap happens here; for an unknown index or a queued
// load the caller gets the scene that is current now.
Scene& SceneManager::loadScene(int buildIndex) {
  if (!isRegistered(buildIndex)) {
    Log::error("loadScene: no scene has build index " + std::to_string(buildIndex));
    return current();
  }
  if (replacing_ || Engine::instance().inFrame() || (current_ && current_->runningStage())) {
    // Freeing the scene now would pull it from under the running call.
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    // Starts at the full count: with 3 load frames, the first step that finds this load at the
    // front makes it 4 and completes it.
    op->framesLoaded_ = loadFrames_;
    pending_.push_back({buildIndex, std::move(op)});
    return current();
  }
  replaceCurrent(buildIndex);
  return *current_;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (!isRegistered(buildIndex)) {
    Log::error("loadSceneAsync: no scene has build index " + std::to_string(buildIndex));
    op->progress_ = 1.0f;
    op->done_ = true;
    return op;
  }
  pending_.push_back({buildIndex, op});
  return op;
}

void SceneManager::replaceCurrent(int buildIndex) {
  // A copy: the builder may register scenes itself.
  Builder builder = builders_[buildIndex];
  replacing_ = true;
  if (current_) {
    // Old objects get their destroy calls while they are still the current
    // scene; only then does the new scene exist.
    current_->destroyAll();
    current_.reset();
  }
  // Made current before the builder runs, so a builder that calls current() gets the new scene. An
  // empty builder leaves the scene empty.
  current_ = std::make_unique<Scene>(buildIndex);
  if (builder) builder(*current_);
  replacing_ = false;
}

void SceneManager::setLoadFrames(int frames) { loadFrames_ = std::max(1, frames); }

// Only the front load counts steps. At 3 load frames it shows 1/3, then 2/3, and the third step
// swaps the scene; a second queued load starts counting after that.
void SceneManager::stepLoads() {
  if (pending_.empty() || replacing_) return;
  PendingLoad& load = pending_.front();
  AsyncOperation& op = *load.operation;
  ++op.framesLoaded_;
  if (op.framesLoaded_ < loadFrames_) {
    op.progress_ = static_cast<float>(op.framesLoaded_) / static_cast<float>(loadFrames_);
    return;
  }
  // Moved out and popped before the swap, since destroy calls and the builder may change pending_.
  // The references taken above into the queue entry end with the pop.
  PendingLoad done = std::move(load);
  pending_.pop_front();
  replaceCurrent(done.buildIndex);
  done.operation->progress_ = 1.0f;
  done.operation->done_ = true;
}

Scene& SceneManager::current() {
  if (!current_) current_ = std::make_unique<Scene>(-1);
  return *current_;
}

bool SceneManager::hasCurrent() const { return static_cast<bool>(current_); }

void SceneManager::reset() {
  pending_.clear();
  if (current_) {
    replacing_ = true;
    current_->destroyAll();
    current_.reset();
    replacing_ = false;
  }
  builders_.clear();
  loadFrames_ = 3;
}

}  // namespace engine
