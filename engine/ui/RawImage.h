// A picture drawn through a UV rectangle: the element shows the region of
// the picture that the rectangle selects, in fractions of the picture with
// the origin at its bottom-left (v grows upwards), so fill bars can crop a
// picture instead of stretching it.
#pragma once

#include <memory>

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Picture>& picture() const { return picture_; }
  void setPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }
  Rect uvRect() const { return uvRect_; }
  void setUvRect(Rect uv) { uvRect_ = uv; }
  // The picture's size in pixels; (0, 0) without one.
  Vec2 textureSize() const;
  // Sizes the element to the picture's size times the UV rectangle's size.
  void setNativeSize();
  // The UV rectangle in picture pixels (x, y from the top-left, as Sprite::rect).
  Rect sourcePixels() const;

 private:
  std::shared_ptr<Picture> picture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
