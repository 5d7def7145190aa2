#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
  if (!sprite_) return;
  RectTransform& rt = rectTransform();
  rt.setAnchorMax(rt.anchorMin());
  rt.setSizeDelta(sprite_->size());
}

std::vector<ImageQuad> Image::quads() const {
  std::vector<ImageQuad> out = unflippedQuads();
  if (!flipX_ && !flipY_) return out;
  // Mirrored about the rectangle's centre, each piece showing its source
  // mirrored, so the element's placement and its children stay as they are.
  const Rect r = rectTransform().rect();
  for (ImageQuad& q : out) {
    if (flipX_) {
      q.local.x = 2.0f * r.x + r.width - (q.local.x + q.local.width);
      q.source.x += q.source.width;
      q.source.width = -q.source.width;
    }
    if (flipY_) {
      q.local.y = 2.0f * r.y + r.height - (q.local.y + q.local.height);
      q.source.y += q.source.height;
      q.source.height = -q.source.height;
    }
  }
  return out;
}

std::vector<ImageQuad> Image::unflippedQuads() const {
  Rect r = rectTransform().rect();
  const Rect src = sprite_ ? sprite_->rect : Rect{};
  std::vector<ImageQuad> out;
  if (r.width <= 0.0f || r.height <= 0.0f) return out;

  if (preserveAspect_ && sprite_ && src.width > 0 && src.height > 0 && type_ != Type::Sliced) {
    // Fit the sprite inside the rectangle, centred about the pivot as the rectangle is.
    const float spriteAspect = src.width / src.height;
    const Vec2 pivot = rectTransform().pivot();
    if (r.width / r.height > spriteAspect) {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      const float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }

  const bool sliced = type_ == Type::Sliced && sprite_ &&
                      (sprite_->borderLeft > 0 || sprite_->borderRight > 0 || sprite_->borderTop > 0 ||
                       sprite_->borderBottom > 0);
  if (sliced) {
    float left = sprite_->borderLeft, right = sprite_->borderRight;
    float bottom = sprite_->borderBottom, top = sprite_->borderTop;
    // A rectangle smaller than its borders shrinks them, keeping their ratio.
    if (left + right > r.width && left + right > 0) {
      const float k = r.width / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float lx[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ly[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float sb = sprite_->borderBottom, st = sprite_->borderTop;
    const float sx[4] = {src.x, src.x + sprite_->borderLeft, src.x + src.width - sprite_->borderRight, src.x + src.width};
    // Source rows run from the top of the picture: local row 0 (bottom) is the last source band.
    const float sy[4] = {src.y + src.height, src.y + src.height - sb, src.y + st, src.y};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const Rect local{lx[i], ly[j], lx[i + 1] - lx[i], ly[j + 1] - ly[j]};
        const Rect source{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
        if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0) continue;
        out.push_back({local, source});
      }
    }
    return out;
  }

  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0.0f) return out;
    Rect local = r;
    Rect source = src;
    if (fillMethod_ == FillMethod::Horizontal) {
      local.width = r.width * fillAmount_;
      source.width = src.width * fillAmount_;
      if (fillOrigin_ == 1) {
        local.x = r.x + r.width - local.width;
        source.x = src.x + src.width - source.width;
      }
    } else {
      local.height = r.height * fillAmount_;
      source.height = src.height * fillAmount_;
      if (fillOrigin_ == 1) {
        local.y = r.y + r.height - local.height;  // from the top: the first source rows
      } else {
        source.y = src.y + src.height - source.height;  // from the bottom: the last source rows
      }
    }
    out.push_back({local, source});
    return out;
  }

  out.push_back({r, src});
  return out;
}

}  // namespace engine
