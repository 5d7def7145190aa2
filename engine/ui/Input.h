// Pointer input (mouse and touches), scroll wheel and text entry. Back ends
// inject events at the start of a frame (the headless back end from tests,
// the SDL back end from the window); the UI routes them to the topmost
// element that takes rays. Positions are in screen pixels, origin bottom-left.
#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace engine {

class Input {
 public:
  // Injection (back ends, tests). Events apply to the next processed frame.
  static void injectPointerDown(Vec2 screenPosition);
  static void injectPointerMove(Vec2 screenPosition);
  static void injectPointerUp(Vec2 screenPosition);
  static void injectScroll(float delta);
  static void injectText(const std::string& utf8);
  static void injectKeyBackspace();
  static void injectKeyReturn();

  // State of the current frame.
  static bool pointerDown();      // went down this frame
  static bool pointerHeld();
  static bool pointerUp();        // went up this frame
  static Vec2 pointerPosition();
  static float scrollDelta();
  static const std::string& textEntered();
  static int backspaceCount();
  static bool returnPressed();

  // Called by Engine at the start of each frame, before routing.
  static void beginFrame();
  static void reset();
};

}  // namespace engine
