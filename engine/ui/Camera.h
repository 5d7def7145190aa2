// The orthographic camera that shows the world: the object's position is
// the centre of the view and `orthographicSize` half the visible height in
// world units. The first live, enabled camera is the main one.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera : public Component {
 public:
  ~Camera() override;
  void awake() override;
  void onDestroy() override;

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight);
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }

  Vec2 position() const;  // the view's centre, world units
  void setPosition(Vec2 world);
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vec2 worldToScreenPoint(Vec2 world) const;
  Vec2 screenToWorldPoint(Vec2 screen) const;
  // World units to screen pixels as a matrix (what worldToScreenPoint does).
  Affine2 worldToScreenMatrix() const;

  static Camera* main();

 private:
  float orthographicSize_ = 540.0f;
  Color background_ = Color::black();
};

}  // namespace engine
