/*
 * Feeds scripted steps into the engine's input and writes the player's presses to a file. Playing
 * and recording each install a stage in the engine's Input phase, and both keep their progress in
 * one shared State. playFrame() is a small state machine that does at most one part of a step per
 * frame, with Pending naming the part that comes next. stop() removes both stages and clears the
 * script.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"

namespace game {
namespace {

// What the step under way still has to do in later frames.
enum class Pending { None, Release, DragMoves, DragRelease, Return };

// A stage number of 0 means that no stage is installed. While a drag is under way, current points
// into taps, so the vector must not be changed without resetting current and pending, as
// playWith() and stop() do.
struct State {
  std::vector<Tap> taps;
  std::size_t next = 0;
  Pending pending = Pending::None;
  engine::Vec2 releaseAt{};
  const Tap* current = nullptr;
  double currentStart = 0.0;
  ScriptedInput::Clock playClock = ScriptedInput::Clock::GameTime;
  ScriptedInput::Clock recordClock = ScriptedInput::Clock::RealTime;
  double playStart = 0.0;
  double recordStart = 0.0;
  int playStage = 0;
  int recordStage = 0;
  std::ofstream out;
};

State& state() {
  static State s;
  return s;
}

double now(ScriptedInput::Clock clock) {
  return clock == ScriptedInput::Clock::GameTime ? engine::Time::time() : engine::Time::realtimeSinceStartup();
}

double playElapsed() { return now(state().playClock) - state().playStart; }

engine::Vec2 screenPoint(float x, float y) { return ScriptedInput::toScreen({x, y}, engine::Screen::height()); }

// Where each finger of a drag stands at fraction t of its way.
std::vector<engine::Vec2> dragPoints(const Tap& drag, double t) {
  // Clamping keeps the fingers on their stroke when a late frame passes the end. A stroke from x =
  // 100 to x = 300 stands at 150 when t is 0.25, and at 300 when t is 1.3.
  std::vector<engine::Vec2> points;
  const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
  for (const Stroke& s : drag.fingers)
    points.push_back(screenPoint(s.fromX + (s.toX - s.fromX) * f, s.fromY + (s.toY - s.fromY) * f));
  return points;
}

// The first finger is also the pointer, as on a touch screen.
void moveFingers(const std::vector<engine::Vec2>& points) {
  // A finger's index serves as its touch id, and must be the same in its down, move and up events.
  for (std::size_t i = 0; i < points.size(); ++i) engine::Input::injectTouchMove(static_cast<int>(i), points[i]);
  if (!points.empty()) engine::Input::injectPointerMove(points[0]);
}

}  // namespace

// Both axes scale by height alone. On a screen 720 high the scale is 2/3, so (960, 540) becomes
// (640, 360).
engine::Vec2 ScriptedInput::toScreen(engine::Vec2 canvas, int screenHeight) {
  const float scale = static_cast<float>(screenHeight) / REFERENCE_HEIGHT;
  return canvas * scale;
}

engine::Vec2 ScriptedInput::toCanvas(engine::Vec2 screen, int screenHeight) {
  // A height of zero or less falls back to a scale of 1, which avoids dividing by zero.
  const float scale = screenHeight > 0 ? static_cast<float>(screenHeight) / REFERENCE_HEIGHT : 1.0f;
  return screen * (1.0f / scale);
}

bool ScriptedInput::play(const std::string& path, Clock clock) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::error("input script \"" + path + "\" cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  std::vector<Tap> taps = TapScript::parse(text.str(), &problems);
  for (const std::string& problem : problems) engine::Log::warning("input script \"" + path + "\", " + problem + "; skipped");
  engine::Log::info("input script: " + std::to_string(taps.size()) + " steps on " +
                    (clock == Clock::GameTime ? "game time" : "real time"));
  return playWith(std::move(taps), clock);
}

bool ScriptedInput::playWith(std::vector<Tap> taps, Clock clock) {
  State& s = state();
  // The earlier stage goes first; with two stages installed, playFrame() would run twice a frame
  // and a tap's press and release could fall in the same one.
  if (s.playStage) engine::Engine::instance().removeStage(s.playStage);
  s.taps = std::move(taps);
  s.next = 0;
  s.pending = Pending::None;
  s.current = nullptr;
  s.playClock = clock;
  s.playStart = now(clock);
  s.playStage = engine::Engine::instance().addStage(engine::FrameStage::Input, [](float) { playFrame(); });
  return true;
}

std::size_t ScriptedInput::tapsPlayed() { return state().next; }

// Both tests are needed: next moves on when a step begins, so the last step may still have a
// release or a Return to come.
bool ScriptedInput::finished() { return state().next >= state().taps.size() && state().pending == Pending::None; }

void ScriptedInput::playFrame() {
  State& s = state();
  // A step under way finishes before the next one begins.
  switch (s.pending) {
    case Pending::Release:
      engine::Input::injectPointerUp(s.releaseAt);
      s.pending = Pending::None;
      return;
    case Pending::Return:
      engine::Input::injectKeyReturn();
      s.pending = Pending::None;
      return;
    case Pending::DragMoves: {
      const Tap& drag = *s.current;
      // A drag set for 2.0 seconds and lasting 1 second has t = 0.5 at 2.5, even if its press came
      // late at 2.1. A zero duration gives t = 1 at once, without a division.
      const double t = drag.duration > 0.0 ? (playElapsed() - s.currentStart) / drag.duration : 1.0;
      moveFingers(dragPoints(drag, t));
      // The end point has just been sent as a move; the release waits for the next frame, so the
      // two are seen apart.
      if (t >= 1.0) s.pending = Pending::DragRelease;
      return;
    }
    case Pending::DragRelease: {
      const std::vector<engine::Vec2> points = dragPoints(*s.current, 1.0);
      for (std::size_t i = 0; i < points.size(); ++i) engine::Input::injectTouchUp(static_cast<int>(i), points[i]);
      // Needs at least one finger. TapScript::parse refuses a drag without any, and callers of
      // playWith() must keep to the same rule.
      engine::Input::injectPointerUp(points[0]);
      s.pending = Pending::None;
      s.current = nullptr;
      return;
    }
    case Pending::None: break;
  }
  if (s.next >= s.taps.size() || playElapsed() < s.taps[s.next].seconds) return;
  const Tap& step = s.taps[s.next++];
  switch (step.kind) {
    case Tap::Kind::Tap:
      // Down in one frame and up in the next, at the same point.
      s.releaseAt = screenPoint(step.x, step.y);
      engine::Input::injectPointerDown(s.releaseAt);
      s.pending = Pending::Release;
      return;
    case Tap::Kind::Text:
      // The text goes in now and the Return key in the next frame, through Pending::Return.
      engine::Input::injectText(step.text);
      s.pending = Pending::Return;
      return;
    case Tap::Kind::Drag: {
      const std::vector<engine::Vec2> points = dragPoints(step, 0.0);
      for (std::size_t i = 0; i < points.size(); ++i) engine::Input::injectTouchDown(static_cast<int>(i), points[i]);
      engine::Input::injectPointerDown(points[0]);
      s.current = &step;
      // The way is timed from the script's own start time, so a late frame
      // does not stretch it.
      s.currentStart = step.seconds;
      s.pending = Pending::DragMoves;
      return;
    }
  }
}

bool ScriptedInput::record(const std::string& path, Clock clock) {
  State& s = state();
  // Assigning a new stream closes the file of an earlier recording.
  s.out = std::ofstream(path, std::ios::binary | std::ios::trunc);
  if (!s.out) {
    engine::Log::error("tap record \"" + path + "\" cannot be written");
    return false;
  }
  s.out << "# seconds x y (canvas units of the 1920x1080 reference)\n";
  s.out.flush();
  s.recordClock = clock;
  s.recordStart = now(clock);
  if (s.recordStage) engine::Engine::instance().removeStage(s.recordStage);
  s.recordStage = engine::Engine::instance().addStage(engine::FrameStage::Input, [](float) { recordFrame(); });
  return true;
}

void ScriptedInput::recordFrame() {
  State& s = state();
  for (const engine::PointerInputEvent& e : engine::Input::pointerEvents()) {
    // Presses alone are written; moves and releases are passed over, so the file holds plain taps.
    if (e.kind != engine::PointerInputEvent::Kind::Down) continue;
    const engine::Vec2 at = toCanvas(e.position, engine::Screen::height());
    Tap tap;
    // Held to the range that TapScript::parse accepts, so that the line can be played back.
    tap.seconds = std::clamp(now(s.recordClock) - s.recordStart, 0.0, TapScript::MAX_SECONDS);
    tap.x = at.x;
    tap.y = at.y;
    // Written at once, so a crash or a closed window keeps every tap so far.
    s.out << TapScript::format(tap) << '\n';
    s.out.flush();
  }
}

// With nothing installed, the zero stage numbers and the closed stream leave only fields to reset.
// Afterwards tapsPlayed() is 0 and finished() is true, so read them before this call.
void ScriptedInput::stop() {
  State& s = state();
  if (s.playStage) engine::Engine::instance().removeStage(s.playStage);
  if (s.recordStage) engine::Engine::instance().removeStage(s.recordStage);
  s.playStage = s.recordStage = 0;
  s.taps.clear();
  s.next = 0;
  s.pending = Pending::None;
  s.current = nullptr;
  if (s.out.is_open()) s.out.close();
}

}  // namespace game
