/*
 * Moves one worker to and fro between the storage and the mine. update() blends position and scale
 * along a leg and swaps start and end on arrival, so one formula serves both directions. Calls
 * scheduled by name fill the pauses and drive the walk pictures. start() reads the worker number
 * and the offset from recalibrateWalkPosition(), so both have to be in place before it.
 */
#include "planet/PlanetMineWorker.h"

#include <array>

#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetUi.h"

namespace game {

// Any count other than 1 to 3, even 0 or 5, uses the row for four, and a number outside its row
// gives 0: walkOffset(3, 1) is -35, walkOffset(2, 3) is 0.
float PlanetMineWorker::walkOffset(int workerCount, int workerNumber) {
  static constexpr std::array<float, 1> one{0.0f};
  static constexpr std::array<float, 2> two{-30.0f, 30.0f};
  static constexpr std::array<float, 3> three{-35.0f, 0.0f, 35.0f};
  static constexpr std::array<float, 4> four{-45.0f, -12.0f, 12.0f, 45.0f};
  const int index = workerNumber - 1;
  auto pick = [index](auto& row) { return index >= 0 && index < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(index)] : 0.0f; };
  switch (workerCount) {
    case 1: return pick(one);
    case 2: return pick(two);
    case 3: return pick(three);
    default: return pick(four);
  }
}

float PlanetMineWorker::firstDelay(int workerNumber) {
  switch (workerNumber) {
    case 2: return 0.2f;
    case 3: return 0.1f;
    case 4: return 0.3f;
    default: return 0.0f;
  }
}

void PlanetMineWorker::awake() {
  // invoke() and cancelInvoke() refer to these methods by name, so the strings have to match
  // exactly.
  registerMethod("showNextWalkFrame", [this] { showNextWalkFrame(); });
  registerMethod("onMineWorkFinished", [this] { onMineWorkFinished(); });
  registerMethod("onInitWalkingDone", [this] { onInitWalkingDone(); });
}

void PlanetMineWorker::start() {
  // Taken before any picture is shown, because showPicture() resizes the object and falls back to
  // this size.
  baseSize_ = PlanetUi::size(gameObject());
  walkStartPosition_ = PlanetUi::position(gameObject());
  // The far end has x 0, so workers with different offsets converge as they walk in.
  walkEndPosition_ = {0.0f, walkStartPosition_.y + ENTRANCE_RISE};
  walkStartScale_ = gameObject().transform().localScale();
  walkEndScale_ = walkStartScale_ * 0.5f;
  walkStartPosition_.x = walkStartXPosition_;
  PlanetUi::setPosition(gameObject(), walkStartPosition_);

  if (workerNumber == 1) {
    if (User::getIntroductionState() == GameConstants::INTROSTATE__1__START) {
      showPicture(workerFrontSprite, false);
      // Worker 1 waits for this one state. Resetting the subscription makes it a one-time start;
      // another beginWalking() would add a second chain of walk frames.
      introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(whileAlive([this](std::int32_t state) {
        if (state != GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO) return;
        introductionSubscription_.reset();
        beginWalking();
      }));
      return;
    }
    beginWalking();
    return;
  }
  // Higher numbers are slower, so the workers drift out of step: at speed factor 1, worker 2 needs
  // 3.2 s a leg and 2.0 s in the mine.
  walkDuration_ += 0.1f * static_cast<float>(workerNumber);
  mineWorkDuration_ += 0.1f * static_cast<float>(workerNumber);
  showPicture(workerFrontSprite, false);
  invoke("onInitWalkingDone", firstDelay(workerNumber));
}

void PlanetMineWorker::onDestroy() { introductionSubscription_.reset(); }

void PlanetMineWorker::onInitWalkingDone() { beginWalking(); }

void PlanetMineWorker::beginWalking() {
  showPicture(workerBackSprite, false);
  startWalkFrames();
  animateWalk_ = true;
}

void PlanetMineWorker::recalibrateWalkPosition(int totalWorkerCount) {
  walkStartXPosition_ = walkOffset(totalWorkerCount, workerNumber);
}

void PlanetMineWorker::update(float deltaTime) {
  if (!animateWalk_) return;
  walkLerpTime_ += deltaTime / walkDuration_ * speedFactor;
  if (walkLerpTime_ > 1.0f) {
    walkLerpTime_ = 0.0f;
    animateWalk_ = false;
    // After the swap the start is the end just reached, so writing it out below lands the worker
    // exactly there despite the overshoot.
    std::swap(walkStartPosition_, walkEndPosition_);
    std::swap(walkStartScale_, walkEndScale_);
    // Ends the self-renewing frame chain; otherwise the next startWalkFrames() would run a second
    // one beside it and double the picture rate.
    cancelInvoke("showNextWalkFrame");
    PlanetUi::setPosition(gameObject(), walkStartPosition_);
    gameObject().transform().setLocalScale(walkStartScale_);
    if (!walkToMaterialStorage_) {
      walkToMaterialStorage_ = true;
      invoke("onMineWorkFinished", mineWorkDuration_ / speedFactor);
    } else {
      showPicture(workerFrontSprite, false);
      // A changed offset takes effect here, so a recalibration during a walk waits until the
      // worker is back at the storage.
      walkStartPosition_.x = walkStartXPosition_;
      walkToMaterialStorage_ = false;
      onMaterialLoadDropped();
    }
    return;
  }
  const float t = walkLerpTime_;
  PlanetUi::setPosition(gameObject(), walkStartPosition_ + (walkEndPosition_ - walkStartPosition_) * t);
  gameObject().transform().setLocalScale(walkStartScale_ + (walkEndScale_ - walkStartScale_) * t);
}

void PlanetMineWorker::onMineWorkFinished() {
  showPicture(workerFrontSprite, false);
  startWalkFrames();
  gameObject().setAsFirstSibling();
  animateWalk_ = true;
}

void PlanetMineWorker::onMaterialLoadDropped() {
  // The load is read at the moment of the drop, not when the worker left the mine.
  if (planetMine) planetMine->onWorkerDropMaterial(planetMine->workLoad());
  showPicture(workerBackSprite, false);
  startWalkFrames();
  gameObject().setAsFirstSibling();
  animateWalk_ = true;
}

void PlanetMineWorker::startWalkFrames() { invoke("showNextWalkFrame", WALK_FRAME_DURATION); }

void PlanetMineWorker::showNextWalkFrame() {
  // Each direction keeps its own index, so its cycle resumes where the last walk that way stopped.
  auto& sprites = walkToMaterialStorage_ ? frontWalkSprites : backWalkSprites;
  int& index = walkToMaterialStorage_ ? frontWalkSpriteIndex_ : backWalkSpriteIndex_;
  if (!sprites.empty()) {
    if (index >= static_cast<int>(sprites.size())) index = 0;
    showPicture(sprites[static_cast<std::size_t>(index)], index == 1 || index == 3);
    ++index;
    if (index >= static_cast<int>(sprites.size())) index = 0;
  }
  invoke("showNextWalkFrame", WALK_FRAME_DURATION);
}

void PlanetMineWorker::showPicture(const std::string& sprite, bool shrinkFrame) {
  auto* image = gameObject().getComponent<engine::Image>();
  if (!image || sprite.empty()) return;
  engine::SpritePtr picture = engine::SpriteRegistry::get(sprite);
  image->setSprite(picture);
  // Every frame takes its own picture's size, so none is stretched; two of
  // them breathe in slightly.
  const engine::Vec2 size = picture ? picture->size() : baseSize_;
  PlanetUi::setSize(gameObject(), shrinkFrame ? size * 0.99f : size);
}

}  // namespace game
