// The lock over an empty position whose dock is not bought yet, and the way
// it breaks when the dock is bought: its pieces tremble, the hangar's
// navigation bar and panel jolt, the lock shrinks away and the pieces fly
// apart and fade. At the end it puts itself back together for the next
// locked position and tells its listeners, which then offer the new dock.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace game {

class CreateModeLockAnimation : public engine::Behaviour {
 public:
  static constexpr float SHAKE_DURATION = 0.6f;
  static constexpr float BOUNCE_IN_DURATION = 0.15f;
  static constexpr float BOUNCE_OUT_DURATION = 0.15f;
  static constexpr float BLAST_DURATION = 0.8f;
  static constexpr float LOCK_RESTING_SCALE = 0.5f;

  static engine::Event<>& eventOnUnlockAnimationFinished();

  // Set by the template before awake's positions matter (call capturePositions after).
  engine::Handle<engine::GameObject> upgradeNavigation;
  engine::Handle<engine::GameObject> upgradeDetails;
  engine::Handle<engine::GameObject> piecesParent;
  engine::Handle<engine::Image> lockImage;

  // Takes the resting places of the pieces, the navigation bar and the panel.
  void capturePositions();
  void update(float deltaTime) override;

  void startUnlockAnimation();
  void stopUnlockAnimation();

  bool isAnimating() const { return showUnlockAnimation_; }
  int state() const { return unlockAnimationState_; }

 private:
  void shakeAnimation(float deltaTime);
  void bounceInAnimation(float deltaTime);
  void bounceOutAnimation(float deltaTime);
  void blastAnimation(float deltaTime);
  void resetPieces();
  void jolt();
  void placeJolted(engine::GameObject* object, engine::Vec2 initial);
  std::vector<engine::GameObject*> pieces() const;

  std::vector<engine::Vec2> pieceInitPosition_;
  engine::Vec2 upgradeNavigationInitPosition_{};
  engine::Vec2 upgradeDetailsInitPosition_{};
  bool showUnlockAnimation_ = false;
  int unlockAnimationState_ = 0;
  float unlockLerpTime_ = 0;
};

}  // namespace game
