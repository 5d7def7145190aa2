/*
 * Turns injected input into a steady picture of one frame. The inject calls only append to a
 * queue; beginFrame() clears the previous frame's results and replays the queue in order, and the
 * getters read what it left. An event is therefore visible only after the next beginFrame(). The
 * hold, the pointer position and unfinished touches carry over between frames.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace engine {
namespace {

// One record serves every kind of event: amount is used by scrolling, id by touches and text by
// typed text, and the rest stay at their defaults.
struct QueuedEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Scroll, Text, Backspace, Return, TouchDown, TouchMove, TouchUp };
  Kind kind;
  Vec2 position;
  float amount = 0;
  int id = 0;
  std::string text;
};

struct State {
  std::vector<QueuedEvent> queue;
  // The current frame.
  bool down = false;
  bool up = false;
  bool held = false;
  Vec2 position;
  float scroll = 0;
  std::string text;
  int backspaces = 0;
  bool returnPressed = false;
  std::vector<Touch> touches;
  std::vector<PointerInputEvent> events;
};

State& state() {
  static State s;
  return s;
}

void queue(QueuedEvent::Kind kind, Vec2 position = {}, float amount = 0, int id = 0, std::string text = {}) {
  state().queue.push_back({kind, position, amount, id, std::move(text)});
}

// Ended touches are skipped, so an id reused within the same frame starts a new entry beside the
// ended one. The pointer leads into the vector and must not be kept across an insertion.
Touch* findTouch(std::vector<Touch>& touches, int id) {
  for (auto& t : touches)
    if (t.id == id && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

}  // namespace

void Input::injectPointerDown(Vec2 p) { queue(QueuedEvent::Kind::PointerDown, p); }
void Input::injectPointerMove(Vec2 p) { queue(QueuedEvent::Kind::PointerMove, p); }
void Input::injectPointerUp(Vec2 p) { queue(QueuedEvent::Kind::PointerUp, p); }
void Input::injectScroll(float delta) { queue(QueuedEvent::Kind::Scroll, {}, delta); }
void Input::injectText(const std::string& utf8) { queue(QueuedEvent::Kind::Text, {}, 0, 0, utf8); }
void Input::injectKeyBackspace() { queue(QueuedEvent::Kind::Backspace); }
void Input::injectKeyReturn() { queue(QueuedEvent::Kind::Return); }
void Input::injectTouchDown(int id, Vec2 p) { queue(QueuedEvent::Kind::TouchDown, p, 0, id); }
void Input::injectTouchMove(int id, Vec2 p) { queue(QueuedEvent::Kind::TouchMove, p, 0, id); }
void Input::injectTouchUp(int id, Vec2 p) { queue(QueuedEvent::Kind::TouchUp, p, 0, id); }

bool Input::pointerDown() { return state().down; }
bool Input::pointerHeld() { return state().held; }
bool Input::pointerUp() { return state().up; }
Vec2 Input::pointerPosition() { return state().position; }
float Input::scrollDelta() { return state().scroll; }
// The reference leads into the shared state, whose contents change at the next beginFrame(); copy
// the text to keep it longer.
const std::string& Input::textEntered() { return state().text; }
int Input::backspaceCount() { return state().backspaces; }
bool Input::returnPressed() { return state().returnPressed; }
const std::vector<Touch>& Input::touches() { return state().touches; }
int Input::touchCount() { return static_cast<int>(state().touches.size()); }
const std::vector<PointerInputEvent>& Input::pointerEvents() { return state().events; }

void Input::beginFrame() {
  State& s = state();
  // The hold is deliberately not reset here, since a press can last many frames.
  s.down = s.up = false;
  s.scroll = 0;
  s.text.clear();
  s.backspaces = 0;
  s.returnPressed = false;
  s.events.clear();
  // Fingers that ended last frame are gone; the others stand still until moved.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  std::vector<QueuedEvent> events;
  // The swap empties the queue, so input injected from here on waits for the next frame.
  events.swap(s.queue);
  for (auto& e : events) {
    switch (e.kind) {
      case QueuedEvent::Kind::PointerDown:
        s.down = true;
        s.held = true;
        s.position = e.position;
        // The flags cannot show two taps in one frame; this list keeps each step in order.
        s.events.push_back({PointerInputEvent::Kind::Down, e.position});
        break;
      case QueuedEvent::Kind::PointerMove:
        s.position = e.position;
        s.events.push_back({PointerInputEvent::Kind::Move, e.position});
        break;
      case QueuedEvent::Kind::PointerUp:
        // An up without a down (focus came back mid-press) still ends the hold.
        s.up = s.held || s.down;
        s.held = false;
        s.position = e.position;
        // Listed even if no press was held, in which case the up flag is false.
        s.events.push_back({PointerInputEvent::Kind::Up, e.position});
        break;
      case QueuedEvent::Kind::Scroll:
        // Several scrolls in a frame add up: 1 and -3 give -2.
        s.scroll += e.amount;
        break;
      case QueuedEvent::Kind::Text:
        s.text += e.text;
        break;
      case QueuedEvent::Kind::Backspace:
        ++s.backspaces;
        break;
      case QueuedEvent::Kind::Return:
        s.returnPressed = true;
        break;
      case QueuedEvent::Kind::TouchDown:
        // A second down for a finger that is already down only moves it, so an id has at most one
        // unfinished touch.
        if (Touch* t = findTouch(s.touches, e.id)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        } else {
          s.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        }
        break;
      case QueuedEvent::Kind::TouchMove:
        if (Touch* t = findTouch(s.touches, e.id)) {
          // Movement adds up over the frame: from x 0 to 5 and then to 8 gives a delta of 8.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // A finger that landed this frame stays Began even if it moves, so its start is not
          // hidden.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case QueuedEvent::Kind::TouchUp:
        if (Touch* t = findTouch(s.touches, e.id)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // The touch stays listed for this frame and is removed by the next beginFrame(). One
          // that lands and lifts in the same frame shows only as Ended.
          t->phase = TouchPhase::Ended;
        }
        break;
    }
  }
}

// Drops queued events too, along with the hold and the touches.
void Input::reset() { state() = State{}; }

}  // namespace engine
