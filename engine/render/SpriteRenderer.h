// Shows a sprite in the world at its object's transform. World sprites are
// drawn before the canvas, lower sorting order first; equal orders keep the
// scene's hierarchy order.
#pragma once

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;  // mirrored about the object's origin
  bool flipY = false;
  int sortingOrder = 0;

  void setSprite(SpritePtr s) { sprite = std::move(s); }
  // Size in world units of the sprite as drawn (before the transform's scale).
  Vec2 worldSize() const;
};

}  // namespace engine
