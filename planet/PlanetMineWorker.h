// One worker of a mine: walks from the storage into the mine, works, walks
// back and drops a load into the storage, forever. It shrinks as it walks
// into the mine, so the way reads as going away from the viewer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace game {

class PlanetMine;

class PlanetMineWorker : public engine::Behaviour {
 public:
  static constexpr float WALK_FRAME_DURATION = 0.1f;
  static constexpr float WALK_DURATION = 3.0f;
  static constexpr float MINE_WORK_DURATION = 1.8f;
  static constexpr float ENTRANCE_RISE = 120.0f;

  // Offset of worker n (1-based) in front of the storage for a worker count.
  static float walkOffset(int workerCount, int workerNumber);
  // Seconds before worker n takes its first step (1, 3, 2, 4 start in that order).
  static float firstDelay(int workerNumber);

  // Set by the mine.
  PlanetMine* planetMine = nullptr;
  int workerNumber = 1;
  float speedFactor = 1.0f;

  // Walk frames and standing pictures (sprite names), set by the template.
  std::vector<std::string> frontWalkSprites;
  std::vector<std::string> backWalkSprites;
  std::string workerFrontSprite;
  std::string workerBackSprite;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  void recalibrateWalkPosition(int totalWorkerCount);

  bool isWalking() const { return animateWalk_; }
  bool walksToStorage() const { return walkToMaterialStorage_; }
  float walkDuration() const { return walkDuration_; }
  float mineWorkDuration() const { return mineWorkDuration_; }

 private:
  void beginWalking();
  void startWalkFrames();
  void showNextWalkFrame();
  void showPicture(const std::string& sprite, bool shrinkFrame);
  void onMineWorkFinished();
  void onMaterialLoadDropped();
  void onInitWalkingDone();

  float walkDuration_ = WALK_DURATION;
  float mineWorkDuration_ = MINE_WORK_DURATION;
  float walkStartXPosition_ = 0.0f;
  int frontWalkSpriteIndex_ = 0;
  int backWalkSpriteIndex_ = 0;
  bool animateWalk_ = false;
  float walkLerpTime_ = 0.0f;
  engine::Vec2 walkStartPosition_{};
  engine::Vec2 walkEndPosition_{};
  engine::Vec2 walkStartScale_{1.0f, 1.0f};
  engine::Vec2 walkEndScale_{0.5f, 0.5f};
  bool walkToMaterialStorage_ = false;
  engine::Vec2 baseSize_{};
  engine::Subscription introductionSubscription_;
};

}  // namespace game
