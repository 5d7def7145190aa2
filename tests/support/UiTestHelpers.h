// Test helpers for anything with a user interface: a headless engine with
// the UI's input stage installed, and taps, drags and typing injected the way
// a back end would, each followed by the frames that process them.
#pragma once

#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::test {

inline constexpr float FRAME = 1.0f / 60.0f;

// Fresh engine, input and router; screen of the given size with a full safe area.
inline void resetUi(int width = 1920, int height = 1080) {
  Engine::instance().reset();
  Input::reset();
  UiEventSystem::reset();
  UiEventSystem::install();
  Screen::setSize(width, height);
}

inline Scene& scene() { return SceneManager::instance().current(); }

inline void stepFrames(int frames = 1, float dt = FRAME) {
  for (int i = 0; i < frames; ++i) Engine::instance().step(dt);
}

// The centre of an element on the screen, in pixels.
inline Vec2 screenCenter(const GameObject& object) {
  const RectTransform* rt = object.getComponent<RectTransform>();
  return rt ? rt->worldRect().center() : object.transform().position();
}

inline void pressAt(Vec2 p) {
  Input::injectPointerDown(p);
  stepFrames();
}

inline void releaseAt(Vec2 p) {
  Input::injectPointerUp(p);
  stepFrames();
}

// Down in one frame, up in the next, at the same place.
inline void tapAt(Vec2 p) {
  pressAt(p);
  releaseAt(p);
}

inline void tap(const GameObject& object) { tapAt(screenCenter(object)); }

// Down at `from`, `steps` moves spread evenly to `to` (one frame each), up at `to`.
inline void drag(Vec2 from, Vec2 to, int steps = 5) {
  pressAt(from);
  for (int i = 1; i <= steps; ++i) {
    Input::injectPointerMove(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    stepFrames();
  }
  releaseAt(to);
}

inline void typeText(const std::string& utf8) {
  Input::injectText(utf8);
  stepFrames();
}

inline void pressBackspace(int times = 1) {
  for (int i = 0; i < times; ++i) Input::injectKeyBackspace();
  stepFrames();
}

inline void pressReturn() {
  Input::injectKeyReturn();
  stepFrames();
}

}  // namespace engine::test
