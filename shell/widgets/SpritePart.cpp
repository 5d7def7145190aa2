/*
 * Crops a raw image by turning a part in element units into a UV rectangle of its texture. init()
 * measures the texture and the element and derives the scale between them; showPart() works from
 * those stored values, so it depends on init() having seen the element at its full size.
 */
#include "shell/widgets/SpritePart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SpritePart::awake() {
  if (gameObject().getComponent<engine::RawImage>()) init();
}

void SpritePart::setTargetSpriteRect(engine::Rect rect) {
  targetSpriteRect_ = rect;
  init();
}

void SpritePart::init() {
  rawImage_ = gameObject().getComponent<engine::RawImage>();
  if (!rawImage_) {
    engine::Log::warning("SpritePart on " + gameObject().name() + " has no raw image");
    initialised_ = false;
    return;
  }
  const engine::Vec2 texture = rawImage_->textureSize();
  rawImageWidth_ = texture.x;
  rawImageHeight_ = texture.y;
  if (targetSpriteRect_.width <= 0 || targetSpriteRect_.height <= 0)
    targetSpriteRect_ = {0, 0, rawImageWidth_, rawImageHeight_};

  const auto* rect = gameObject().getComponent<engine::RectTransform>();
  fullsize_ = rect ? rect->size() : engine::Vec2{};
  if (fullsize_.x == 0 && fullsize_.y == 0 && rect && rect->parentRect()) fullsize_ = rect->parentRect()->size();
  // Texture pixels per element unit: a 200 pixel region on a 100 unit element gives 2, so a part
  // 50 wide covers 100 pixels. A zero size gives 0 instead of a division by zero.
  uvScaleFactorX_ = fullsize_.x > 0 ? targetSpriteRect_.width / fullsize_.x : 0.0f;
  uvScaleFactorY_ = fullsize_.y > 0 ? targetSpriteRect_.height / fullsize_.y : 0.0f;
  // Set before showPart(), which would otherwise call init() again without end.
  initialised_ = true;
  showPart({0, 0, fullsize_.x, fullsize_.y}, false);
}

void SpritePart::showPart(engine::Rect part, bool resize) {
  if (!initialised_) init();
  if (!rawImage_) return;
  part.width = std::min(part.width, fullsize_.x);
  if (rawImageWidth_ > 0 && rawImageHeight_ > 0) {
    rawImage_->setUvRect({(targetSpriteRect_.x + part.x) / rawImageWidth_,
                          (targetSpriteRect_.y + part.y) / rawImageHeight_,
                          part.width * uvScaleFactorX_ / rawImageWidth_,
                          part.height * uvScaleFactorY_ / rawImageHeight_});
  }
  // fullsize_ stays as measured, so later parts still refer to the full element.
  if (resize) {
    auto& rect = rawImage_->rectTransform();
    rect.setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, part.width);
    rect.setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, part.height);
  }
}

}  // namespace game
