// Shows a sprite at its object's transform. In the world it is drawn before
// every canvas, lower sorting order first, equal orders in the scene's
// hierarchy order; under a canvas it is drawn in its place in the canvas's
// hierarchy order and the sorting order is not used.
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
