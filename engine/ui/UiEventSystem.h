// Routes the primary pointer to the user interface, once a frame, as the
// engine's input stage: it starts the input frame, lays out the canvases,
// then for each pointer event of the frame finds the topmost element that
// takes rays and calls the pointer handlers on it or its parents.
//
// A press goes to the nearest press handler; the release goes to the same
// handler, and it is a click when it lands on that same handler and no drag
// took over. A drag starts once the pointer has moved more than the dead
// zone from the press while a drag handler (a scroll view) is above the
// pressed element; from then on the release is no click.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;
class Graphic;

class UiEventSystem {
 public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // screen pixels

  // Registers the input stage with the Engine. Call after Engine::reset();
  // calling it again replaces the earlier registration.
  static void install();
  // One routing pass over this frame's pointer events (the stage calls it).
  static void processFrame();

  // Every element under the screen point that takes rays, nearest (drawn
  // last) first; elements clipped away by a mask are not hit.
  static std::vector<GameObject*> raycastAll(Vec2 screen);
  static std::vector<Graphic*> raycastAllGraphics(Vec2 screen);

  static float dragThreshold();
  static void setDragThreshold(float pixels);

  // The object of the element that has the keyboard focus (a text input), if any.
  static GameObject* focused();
  static void setFocused(GameObject* object);

  // Forgets the press in progress and the focus (tests, scene changes).
  static void reset();
};

}  // namespace engine
