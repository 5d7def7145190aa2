// The frame loop. One frame, in this order:
//   1. platform events and input      (FrameStage::Input)
//   2. HTTP completions               (FrameStage::Http)
//      then pending scene loads advance (a finished load swaps the scene here,
//      so the new scene's starts run in the same frame)
//   3. pending start calls, in creation order
//   4. the physics trigger pass       (FrameStage::Physics)
//   5. updates, in creation order
//   6. routines
//   7. due timers
//   8. deferred destruction
//   9. drawing                        (FrameStage::Draw)
// Modules that own a stage (back ends, HTTP client, physics, renderer)
// register a function for it; the scene stages are run by the engine itself.
// While paused only the Input stage runs, so the back end can notice the
// restore; game time and frame time stand still, real time goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;

enum class FrameStage { Input, Http, Physics, Draw };

class Engine {
 public:
  using StageFunction = std::function<void(float deltaTime)>;
  using StageId = int;

  static constexpr float kDefaultFixedDelta = 1.0f / 60.0f;

  static Engine& instance();

  // Stage functions of one stage run in registration order. A function may
  // add or remove stages (itself included) while it runs.
  StageId addStage(FrameStage stage, StageFunction fn);
  void removeStage(StageId id);

  // Runs one frame of `realDelta` seconds (game time advances by the scaled
  // delta unless paused; the game delta is capped at maxDeltaTime()).
  void step(float realDelta);
  // One frame whose game time and real time differ: a headless run that
  // steps fixed frames as fast as it can while real time stays the wall
  // clock's.
  void step(float gameDelta, double realDelta);
  // Headless: steps fixed frames until `seconds` of real time have passed.
  void runFor(double seconds, float fixedDelta = kDefaultFixedDelta);
  // Headless: steps `frames` fixed frames.
  void runFrames(int frames, float fixedDelta = kDefaultFixedDelta);

  // The longest game step one frame may take (window back end after a stall).
  float maxDeltaTime() const { return maxDeltaTime_; }
  void setMaxDeltaTime(float seconds);

  // The current scene, or nullptr before the first load.
  Scene* currentScene() const;

  // Application lifecycle, mapped from the back end (minimise/restore, close).
  void pause();
  void resume();
  void quit();
  bool quitRequested() const;
  bool isPaused() const;
  bool inFrame() const { return inFrame_; }

  // Tests: forget scenes, stages, time and pending work, and reseed the
  // built-in random streams (installed ones are the installer's to seed).
  void reset();

 private:
  struct Stage {
    StageId id;
    FrameStage stage;
    // Shared, so a function that adds stages (and so moves the list) or
    // removes itself is not destroyed while it runs.
    std::shared_ptr<StageFunction> fn;
    bool removed;
  };
  void runStage(FrameStage stage, float deltaTime);

  std::vector<Stage> stages_;
  StageId nextStageId_ = 1;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool stagesRemoved_ = false;
  float maxDeltaTime_ = 0.25f;
};

}  // namespace engine
