// A kinematic body: it moves only where its transform is put, and groups the
// colliders on its object and below it (up to the next body) into one
// compound shape whose parts never trigger on each other. Switching
// `simulated` off takes all of them out of the physics pass and raycasts.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Kinematic };

  BodyType bodyType() const { return BodyType::Kinematic; }
  bool isKinematic() const { return true; }

  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated) { simulated_ = simulated; }

 private:
  bool simulated_ = true;
};

}  // namespace engine
