// Turns the current scene into a DrawList, in the order things appear:
//   1. the world (roots without a Canvas), through the world camera, beneath
//      every canvas: sprites (SpriteRenderer) lower sorting order first, ties
//      in hierarchy order; then particle systems and line drawers in
//      hierarchy order;
//   2. the root canvases by sorting order, each strictly in hierarchy order
//      (a parent before its children, siblings in order), scroll views
//      clipping their content. On one object its drawables draw in the order
//      they were added: images, raw images, texts, sprites, particle systems
//      and line drawers alike, so a battle's bullets, trails and lasers sit
//      between its backdrop and its result panel. A nested canvas draws in
//      its place (its sorting order is not used); switched off, it hides its
//      content. Under a canvas, world units are screen pixels: particle
//      sizes and speeds, line widths and world-space points are pixels, and a
//      sprite's size is its pixel size over its pixels-per-unit in the
//      units of its element.
// Only objects active in the hierarchy with enabled components are drawn.
// Figures with a MotionPlayer (on the object or a parent) show its bob and
// tint; a Shadow draws text and images once more, shifted, underneath.
// Positions come from the Screen's size, as the camera and canvases use it.
// The offscreen and the window renderer draw the same list.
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
