// Base of every drawn user-interface element (image, raw image, text): a
// colour with alpha, whether it takes rays (blocks and receives pointer
// presses), and the tint a button's colour transition lays over it.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  // Adds a RectTransform to the object when it has none.
  void awake() override;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Set by a Button's colour transition; white when none applies.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  // What the renderer draws with: colour times tint, channel by channel.
  Color drawColor() const;

  RectTransform& rectTransform() const { return *rect_; }

 private:
  RectTransform* rect_ = nullptr;
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
