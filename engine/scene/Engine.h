// The frame loop. One frame, in this order:
//   1. platform events and input      (FrameStage::Input)
//   2. HTTP completions               (FrameStage::Http)
//   3. pending start calls, in creation order
//   4. the physics trigger pass       (FrameStage::Physics)
//   5. updates, in creation order
//   6. routines
//   7. due timers
//   8. deferred destruction
//   9. drawing                        (FrameStage::Draw)
// Modules that own a stage (back ends, HTTP client, physics, renderer)
// register a function for it; the scene stages are run by the engine itself.
#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class FrameStage { Input, Http, Physics, Draw };

class Engine {
 public:
  using StageFunction = std::function<void(float deltaTime)>;
  using StageId = int;

  static Engine& instance();

  StageId addStage(FrameStage stage, StageFunction fn);
  void removeStage(StageId id);

  // Runs one frame of `realDelta` seconds (game time advances by the scaled
  // delta unless paused).
  void step(float realDelta);
  // Headless: steps fixed frames until `seconds` of real time have passed.
  void runFor(double seconds, float fixedDelta = 1.0f / 60.0f);

  // Application lifecycle, mapped from the back end (minimise/restore, close).
  void pause();
  void resume();
  void quit();
  bool quitRequested() const;
  bool isPaused() const;

  // Tests: forget scenes, stages, time and pending work.
  void reset();
};

}  // namespace engine
