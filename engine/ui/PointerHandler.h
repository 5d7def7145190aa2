// Implemented by components that react to the pointer (buttons, text
// inputs, scroll views). The router looks for handlers on the element that
// was hit and then up its parents, so a label inside a button passes its
// presses to the button. Every call receives the pointer's data.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vec2 position;        // screen pixels now
  Vec2 pressPosition;   // where it went down
  Vec2 delta;           // since the previous pointer event
  GameObject* pressed = nullptr;  // the object that hit on the press
  bool dragging = false;
  // False once a drag began on a drag handler: the release then is no click.
  bool eligibleForClick = true;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Which calls this handler takes; the router skips a handler for a call it
  // does not take and looks further up.
  virtual bool handlesPress() const { return false; }  // down, up, click
  virtual bool handlesDrag() const { return false; }   // begin, drag, end

  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  // Pressed and released on this same handler, and no drag took over.
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onBeginDrag(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onEndDrag(const PointerEventData&) {}
};

}  // namespace engine
