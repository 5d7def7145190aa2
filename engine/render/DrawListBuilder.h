// Turns the current scene into a DrawList, in the order things appear:
//   1. world sprites (SpriteRenderer), through the world camera, lower
//      sorting order first, ties in hierarchy order;
//   2. effects in the world: particles, line drawers, motion players;
//   3. the canvases, each element in hierarchy order (a parent before its
//      children), scroll views clipping their content.
// Only objects active in the hierarchy with enabled components are drawn.
// Figures with a MotionPlayer (on the object or a parent) show its bob and
// tint; a Shadow draws text and images once more, shifted, underneath.
// Positions come from the Screen's size, as the camera and canvases use it.
#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Scene;

class DrawListBuilder {
 public:
  // Clears `list` and fills it from `scene`.
  static void build(Scene& scene, DrawList& list);
};

}  // namespace engine
