// A sprite drawn into an element's rectangle: stretched whole (simple), as a
// nine-slice with the sprite's borders kept (sliced), or cut to a fraction
// along one axis (filled). Without a sprite it is a plain rectangle of its
// colour. quads() is the exact geometry the renderer draws.
#pragma once

#include <vector>

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One textured piece: `local` in the element's local space, `source` in
// picture pixels (x, y from the top-left, as Sprite::rect). Without a
// sprite `source` is empty and the piece is a plain colour.
struct ImageQuad {
  Rect local;
  Rect source;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0: fills from the left (horizontal) or bottom (vertical); 1: from the other side.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to [0, 1]
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }

  // Sizes the element to the sprite's pixel size (one reference unit per pixel).
  void setNativeSize();

  // Mirror the picture inside the rectangle (bullets flying left). Only the
  // picture turns: the Transform, the children (a bullet's trail) and any
  // collider stay as they are. A mirrored piece has a negative source width
  // or height.
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  std::vector<ImageQuad> quads() const;

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  bool flipX_ = false;
  bool flipY_ = false;

  std::vector<ImageQuad> unflippedQuads() const;
};

}  // namespace engine
