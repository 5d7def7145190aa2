/*
 * Converts sprite size to world units; a non-positive pixelsPerUnit never divides.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
  if (!sprite || sprite->pixelsPerUnit <= 0.0f) return {};
  return sprite->size() / sprite->pixelsPerUnit;
}

}  // namespace engine
