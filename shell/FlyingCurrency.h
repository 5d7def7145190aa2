// One coin of a coin flight: it waits its turn, flies along a slightly bent
// curve from where the money was made to the counter's icon while growing or
// shrinking to the icon's size, pays its part of the amount on arrival and
// removes itself.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class GameController;

class FlyingCurrency : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 1.0f;  // seconds of flight
  // Largest sideways bend of the curve, in reference units.
  static constexpr float CURVE_BEND = 80.0f;

  engine::Handle<GameController> gameController;
  CurrencyModel amount;          // the part this coin pays
  engine::Vec2 targetPosition;   // screen pixels
  float size = 0.0f;             // starting size (larger side), reference units
  float delay = 0.0f;            // seconds before it shows and flies

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  // Shows the coin and starts the flight (its own delayed call).
  void startAnimation();

  bool animating() const { return animate_; }
  bool arrived() const { return arrived_; }
  engine::Vec2 startPosition() const { return startPosition_; }
  engine::Vec2 centerPosition() const { return centerPosition_; }
  engine::Vec2 startSize() const { return startSize_; }
  engine::Vec2 endSize() const { return endSize_; }

 private:
  bool animate_ = false;
  bool arrived_ = false;
  float lerpTime_ = 0.0f;
  engine::Vec2 startPosition_;
  engine::Vec2 centerPosition_;
  engine::Vec2 startBezierPosition_;
  engine::Vec2 endBezierPosition_;
  engine::Vec2 startSize_;
  engine::Vec2 endSize_;
};

}  // namespace game
