// Shows part of a picture through a raw image: every fill bar of the game is
// one, so a bar crops its picture instead of stretching it. The element's
// full size stands for `targetSpriteRect`, the region of the texture the full
// element shows; a part of width w shows the left w / full width of that
// region at its natural scale.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class RawImage;
}

namespace game {

class SpritePart : public engine::Component {
 public:
  // The creation step, when the raw image is already on the object.
  void awake() override;

  // The region of the texture the full element shows, in texture pixels
  // (origin bottom-left). Setting it runs the creation step again. An empty
  // region stands for the whole texture.
  void setTargetSpriteRect(engine::Rect rect);
  engine::Rect targetSpriteRect() const { return targetSpriteRect_; }

  // The creation step: takes the raw image and its texture size, the full
  // size (the element's own, or its parent's when its own is zero), the UV
  // scale factors, and shows the whole region. Call it again after the
  // element's full size or the picture changed.
  void init();

  // part in element units from the element's lower-left corner; its width
  // is limited to the full width. With resize the element takes the part's size.
  void showPart(engine::Rect part, bool resize);

  engine::Vec2 fullsize() const { return fullsize_; }
  engine::RawImage* rawImage() const { return rawImage_; }

 private:
  engine::Rect targetSpriteRect_{};
  engine::RawImage* rawImage_ = nullptr;
  float rawImageWidth_ = 0;
  float rawImageHeight_ = 0;
  engine::Vec2 fullsize_{};
  float uvScaleFactorX_ = 0;
  float uvScaleFactorY_ = 0;
  bool initialised_ = false;
};

}  // namespace game
