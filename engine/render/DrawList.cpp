/*
 * Turns a sprite into a textured quad whose pivot lies at the local origin, sized in units rather
 * than pixels.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::addSprite(const Sprite& sprite, const Affine2& transform, Color color, bool flipX, bool flipY) {
  if (!sprite.picture || sprite.rect.width <= 0.0f || sprite.rect.height <= 0.0f) return;
  const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
  const Vec2 size = sprite.size() / ppu;
  DrawQuad q;
  q.picture = sprite.picture;
  q.source = sprite.rect;
  q.local = Rect{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  // With x -1 and width 4 the quad spans -1 to 3; flipped it spans -3 to 1, and the source runs
  // right to left.
  if (flipX) q.local.x = -(q.local.x + q.local.width), q.source.x += q.source.width, q.source.width = -q.source.width;
  if (flipY) q.local.y = -(q.local.y + q.local.height), q.source.y += q.source.height, q.source.height = -q.source.height;
  q.transform = transform;
  q.color = color;
  add(std::move(q));
}

}  // namespace engine
