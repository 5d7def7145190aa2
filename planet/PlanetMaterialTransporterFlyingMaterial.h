// A piece of material that flies from a mine's storage into the transporter
// while it fills: only a picture, the load itself is taken when the fill ends.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PlanetMaterialTransporterFlyingMaterial : public engine::Behaviour {
 public:
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  float speed = 1.0f;  // the flight's duration in seconds

  void start() override;
  void update(float deltaTime) override;

 private:
  float lerpTime_ = 0.0f;
};

}  // namespace game
