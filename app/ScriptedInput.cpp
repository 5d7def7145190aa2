#include "app/ScriptedInput.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"

namespace game {
namespace {

struct State {
  std::vector<Tap> taps;
  std::size_t next = 0;
  bool releasePending = false;
  engine::Vec2 releaseAt{};
  double start = 0.0;
  int playStage = 0;
  int recordStage = 0;
  std::ofstream out;
};

State& state() {
  static State s;
  return s;
}

double elapsed() { return engine::Time::realtimeSinceStartup() - state().start; }

}  // namespace

engine::Vec2 ScriptedInput::toScreen(engine::Vec2 canvas, int screenHeight) {
  const float scale = static_cast<float>(screenHeight) / REFERENCE_HEIGHT;
  return canvas * scale;
}

engine::Vec2 ScriptedInput::toCanvas(engine::Vec2 screen, int screenHeight) {
  const float scale = screenHeight > 0 ? static_cast<float>(screenHeight) / REFERENCE_HEIGHT : 1.0f;
  return screen * (1.0f / scale);
}

bool ScriptedInput::play(const std::string& path) {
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
  engine::Log::info("input script: " + std::to_string(taps.size()) + " taps");
  return playWith(std::move(taps));
}

bool ScriptedInput::playWith(std::vector<Tap> taps) {
  State& s = state();
  if (s.playStage) engine::Engine::instance().removeStage(s.playStage);
  s.taps = std::move(taps);
  s.next = 0;
  s.releasePending = false;
  s.start = engine::Time::realtimeSinceStartup();
  s.playStage = engine::Engine::instance().addStage(engine::FrameStage::Input, [](float) { playFrame(); });
  return true;
}

std::size_t ScriptedInput::tapsPlayed() { return state().next; }

void ScriptedInput::playFrame() {
  State& s = state();
  // A tap is down in one frame and up in the next, at the same point.
  if (s.releasePending) {
    engine::Input::injectPointerUp(s.releaseAt);
    s.releasePending = false;
    return;
  }
  if (s.next >= s.taps.size() || elapsed() < s.taps[s.next].seconds) return;
  const Tap& tap = s.taps[s.next++];
  s.releaseAt = toScreen({tap.x, tap.y}, engine::Screen::height());
  engine::Input::injectPointerDown(s.releaseAt);
  s.releasePending = true;
}

bool ScriptedInput::record(const std::string& path) {
  State& s = state();
  s.out = std::ofstream(path, std::ios::binary | std::ios::trunc);
  if (!s.out) {
    engine::Log::error("tap record \"" + path + "\" cannot be written");
    return false;
  }
  s.out << "# seconds x y (canvas units of the 1920x1080 reference)\n";
  s.out.flush();
  s.start = engine::Time::realtimeSinceStartup();
  if (s.recordStage) engine::Engine::instance().removeStage(s.recordStage);
  s.recordStage = engine::Engine::instance().addStage(engine::FrameStage::Input, [](float) { recordFrame(); });
  return true;
}

void ScriptedInput::recordFrame() {
  State& s = state();
  for (const engine::PointerInputEvent& e : engine::Input::pointerEvents()) {
    if (e.kind != engine::PointerInputEvent::Kind::Down) continue;
    const engine::Vec2 at = toCanvas(e.position, engine::Screen::height());
    // Written at once, so a crash or a closed window keeps every tap so far.
    s.out << TapScript::format({elapsed(), at.x, at.y}) << '\n';
    s.out.flush();
  }
}

void ScriptedInput::stop() {
  State& s = state();
  if (s.playStage) engine::Engine::instance().removeStage(s.playStage);
  if (s.recordStage) engine::Engine::instance().removeStage(s.recordStage);
  s.playStage = s.recordStage = 0;
  s.taps.clear();
  s.next = 0;
  s.releasePending = false;
  if (s.out.is_open()) s.out.close();
}

}  // namespace game
