#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 RawImage::textureSize() const {
  if (!picture_) return {};
  return {static_cast<float>(picture_->width), static_cast<float>(picture_->height)};
}

void RawImage::setNativeSize() {
  if (!picture_) return;
  const Vec2 t = textureSize();
  RectTransform& rt = rectTransform();
  rt.setAnchorMax(rt.anchorMin());
  rt.setSizeDelta({t.x * uvRect_.width, t.y * uvRect_.height});
}

Rect RawImage::sourcePixels() const {
  const Vec2 t = textureSize();
  // UV v grows upwards from the bottom; picture rows run from the top.
  return {uvRect_.x * t.x, (1.0f - uvRect_.y - uvRect_.height) * t.y, uvRect_.width * t.x, uvRect_.height * t.y};
}

}  // namespace engine
