// One headless frame with a busy user interface on top of a busy scene:
// 10,000 updating objects, 1,000 pending timers and 200 UI elements (a
// scrolling list of rows with images, labels and buttons) while a finger
// drags the list, so layout, hit-testing and routing all run every frame.
// The whole frame should stay under 1 ms in a release build; this is the
// benchmark that goal is read from (engine_frame_bench splits the scene part).
#include <benchmark/benchmark.h>

#include "BusyScene.h"

#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;

namespace {

RectTransform* uiElement(Scene& s, const char* name, GameObject* parent, Vec2 size, Vec2 position) {
  auto* rt = s.createObject(name, parent)->addComponent<RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(position);
  return rt;
}

// 200 elements: canvas, backdrop, view, content, 49 rows of (row image, icon, button, label).
int buildUi(Scene& s) {
  int count = 0;
  GameObject* canvas = s.createObject("Canvas");
  canvas->addComponent<Canvas>();
  ++count;
  uiElement(s, "Backdrop", canvas, {1920, 1080}, {})->gameObject().addComponent<Image>();
  ++count;
  RectTransform* view = uiElement(s, "List", canvas, {800, 900}, {});
  view->gameObject().addComponent<Image>();
  auto* scroll = view->gameObject().addComponent<ScrollView>();
  scroll->setHorizontal(false);
  ++count;
  RectTransform* content = uiElement(s, "Content", &view->gameObject(), {800, 49 * 110.0f}, {});
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->setPivot({0.5f, 1});
  scroll->setContent(content);
  ++count;
  for (int i = 0; i < 49; ++i) {
    RectTransform* row = uiElement(s, "Row", &content->gameObject(), {760, 100}, {0, -55.0f - 110.0f * i});
    row->setAnchors({0.5f, 1}, {0.5f, 1});
    row->gameObject().addComponent<Image>();
    uiElement(s, "Icon", &row->gameObject(), {80, 80}, {-330, 0})->gameObject().addComponent<Image>();
    RectTransform* button = uiElement(s, "Buy", &row->gameObject(), {200, 80}, {250, 0});
    button->gameObject().addComponent<Image>();
    button->gameObject().addComponent<Button>();
    RectTransform* label = uiElement(s, "Label", &row->gameObject(), {400, 80}, {-100, 0});
    label->gameObject().addComponent<Text>()->setText("Spaceship " + std::to_string(i));
    count += 4;
  }
  return count;
}

void runFrames(benchmark::State& state, int updaters, int timers) {
  Engine::instance().reset();
  Input::reset();
  UiEventSystem::reset();
  UiEventSystem::install();
  Screen::setSize(1920, 1080);
  int uiCount = 0;
  SceneManager::instance().registerScene(0, [&](Scene& s) {
    bench::addBusyObjects(s, updaters, timers);
    uiCount = buildUi(s);
  });
  SceneManager::instance().loadScene(0);
  Engine::instance().step(1.0f / 60.0f);

  Input::injectPointerDown({960, 540});
  int frame = 0;
  for (auto _ : state) {
    // A finger dragging the list up and down, 4 pixels a frame.
    const float y = 540.0f + 4.0f * static_cast<float>((frame % 100) < 50 ? frame % 50 : 50 - frame % 50);
    Input::injectPointerMove({960, y});
    Engine::instance().step(1.0f / 60.0f);
    ++frame;
  }
  Input::injectPointerUp({960, 540});
  Engine::instance().step(1.0f / 60.0f);
  // What the frame carried, so the figure is read against the right scene.
  state.counters["ui_elements"] = uiCount;
  state.counters["updaters"] = updaters;
  state.counters["timers"] = static_cast<double>(SceneManager::instance().current().pendingTimerCount());
  Engine::instance().reset();
  UiEventSystem::reset();
  Input::reset();
}

void BM_Frame_10kUpdaters_1kTimers_200Ui(benchmark::State& state) { runFrames(state, 10'000, 1'000); }
BENCHMARK(BM_Frame_10kUpdaters_1kTimers_200Ui)->Unit(benchmark::kMicrosecond);

void BM_Frame_200UiOnly(benchmark::State& state) { runFrames(state, 0, 0); }
BENCHMARK(BM_Frame_200UiOnly)->Unit(benchmark::kMicrosecond);

// The frame's layout alone over a map-like tree: 60 branches, each a chain
// of 10 stretched or centred elements, every other branch inside a nested
// pixel canvas. Its cost must grow with the number of elements, not with
// their depth.
void BM_LayoutAll_600DeepElements(benchmark::State& state) {
  Engine::instance().reset();
  Screen::setSize(2340, 1080);
  int count = 0;
  SceneManager::instance().registerScene(0, [&](Scene& s) {
    GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<Canvas>();
    ++count;
    for (int b = 0; b < 60; ++b) {
      GameObject* parent = canvas;
      if (b % 2 == 1) {
        parent = s.createObject("Pixels", canvas);
        parent->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
        RectTransform::of(*parent).stretchToParent();
        ++count;
      }
      for (int d = 0; d < 10; ++d) {
        RectTransform* rt = uiElement(s, "Node", parent, {-4, -4}, {1, -1});
        if (d % 2 == 0) rt->setAnchors({0, 0}, {1, 1});
        parent = &rt->gameObject();
        ++count;
      }
    }
  });
  SceneManager::instance().loadScene(0);
  for (auto _ : state) Canvas::layoutAll();
  state.counters["ui_elements"] = count;
  Engine::instance().reset();
}
BENCHMARK(BM_LayoutAll_600DeepElements)->Unit(benchmark::kMicrosecond);

}  // namespace
