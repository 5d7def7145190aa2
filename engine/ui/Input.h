// Pointer input (mouse and touches), scroll wheel and text entry. Back ends
// inject events at the start of a frame (the headless back end from tests,
// the SDL back end from the window); the UI routes them to the topmost
// element that takes rays. Positions are in screen pixels, origin bottom-left.
//
// The "pointer" is the primary pointer: the mouse, or the first finger where
// the back end maps touches onto it. Touches are listed separately for the
// few screens that need two fingers (pinch zoom).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// One pointer event of a frame, in injection order, for the UI router.
struct PointerInputEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 position;
};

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
  static void injectTouchDown(int id, Vec2 screenPosition);
  static void injectTouchMove(int id, Vec2 screenPosition);
  static void injectTouchUp(int id, Vec2 screenPosition);

  // State of the current frame.
  static bool pointerDown();      // went down this frame
  static bool pointerHeld();
  static bool pointerUp();        // went up this frame
  static Vec2 pointerPosition();
  static float scrollDelta();
  static const std::string& textEntered();
  static int backspaceCount();
  static bool returnPressed();
  // Fingers on the screen this frame, including those that ended in it.
  static const std::vector<Touch>& touches();
  static int touchCount();
  // The primary pointer's events of this frame, in order (a quick tap can
  // put a down and an up into one frame).
  static const std::vector<PointerInputEvent>& pointerEvents();

  // Called at the start of each frame (by the UI's input stage), before routing.
  static void beginFrame();
  static void reset();
};

}  // namespace engine
