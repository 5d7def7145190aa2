// Drawing cost of a busy frame: 500 sprites and 200 text lines into a
// 1920x1080 offscreen picture. The goal is under 8 ms a frame on the
// development machine, for the draw alone and for building the list from a
// scene plus drawing it; the scene also holds a battle's effects under its
// canvas: 50 particle systems (jets, trails) and 20 line drawers (lasers).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/fx/LineDrawer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kSprites = 500;
constexpr int kTexts = 200;
constexpr int kParticleSystems = 50;
constexpr int kLines = 20;

// Ten different 64x64 pictures, as a screen full of game art would have.
std::vector<SpritePtr> makeSprites() {
  std::vector<SpritePtr> out;
  for (int i = 0; i < 10; ++i) {
    auto pic = std::make_shared<Picture>(64, 64);
    Painter p(*pic);
    p.fillRoundedRect({2, 2, 60, 60}, 12, Color{0.1f * i, 0.5f, 1.0f - 0.1f * i, 1});
    p.fillCircle({32, 32}, 14, Color::white());
    auto s = std::make_shared<Sprite>(*makeSprite("bench" + std::to_string(i), pic));
    s->pixelsPerUnit = 100;  // 64 screen pixels under a camera of 100 pixels per unit
    out.push_back(s);
  }
  return out;
}

Vec2 spot(int i) { return {static_cast<float>((i * 137) % 1800 + 60), static_cast<float>((i * 71) % 1000 + 40)}; }

DrawList prebuiltList(const std::vector<SpritePtr>& sprites, int spriteCount, int textCount) {
  DrawList list;
  for (int i = 0; i < spriteCount; ++i) {
    const float rotation = i % 5 == 0 ? 30.0f : 0.0f;  // every fifth one turned
    list.addSprite(*sprites[i % sprites.size()], Affine2::trs(spot(i), rotation, {100, 100}, false), Color::white());
  }
  for (int i = 0; i < textCount; ++i) {
    DrawText t;
    t.text = "Level " + std::to_string(i) + " - 1.25M";
    t.fontSize = 28;
    t.position = spot(i * 3 + 1);
    t.color = Color::rgba8(255, 230, 120);
    list.addText(t);
  }
  return list;
}

void drawPrebuilt(benchmark::State& state, int spriteCount, int textCount) {
  auto renderer = Renderer::createOffscreen(1920, 1080);
  const auto sprites = makeSprites();
  const DrawList list = prebuiltList(sprites, spriteCount, textCount);
  for (auto _ : state) {
    renderer->draw(list);
    benchmark::ClobberMemory();
  }
}

// The goal: 500 sprites and 200 texts.
void DrawPrebuiltList(benchmark::State& state) { drawPrebuilt(state, kSprites, kTexts); }
BENCHMARK(DrawPrebuiltList)->Unit(benchmark::kMillisecond);

// The two halves on their own, to see which one a change moves.
void DrawSpritesOnly(benchmark::State& state) { drawPrebuilt(state, kSprites, 0); }
BENCHMARK(DrawSpritesOnly)->Unit(benchmark::kMillisecond);
void DrawTextsOnly(benchmark::State& state) { drawPrebuilt(state, 0, kTexts); }
BENCHMARK(DrawTextsOnly)->Unit(benchmark::kMillisecond);

// A battle layer in screen pixels: jets and trails a second into their run
// (about 20 particles each) and two-point lasers.
void addBattleEffects(Scene& scene, GameObject& canvas) {
  GameObject* layer = scene.createObject("battle", &canvas);
  layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  RectTransform::of(*layer).stretchToParent();
  for (int i = 0; i < kParticleSystems; ++i) {
    GameObject* o = scene.createObject("jet", layer);
    RectTransform::of(*o).setAnchoredPosition(spot(i * 7 + 3) - Vec2{960, 540});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setStartLifetime(1.0f);
    ps->setRateOverTime(20.0f);
    ps->setStartSize(14.0f);
    ps->setStartSpeed(60.0f);
    ps->setStartColor(Color::rgba8(255, 170, 60));
    ps->simulate(1.0f);
  }
  for (int i = 0; i < kLines; ++i) {
    auto* line = scene.createObject("laser", layer)->addComponent<LineDrawer>();
    const Vec2 from = spot(i * 11 + 5);
    line->setPositions({from, from + Vec2{400.0f, 30.0f}});
    line->setStartWidth(8.0f);
    line->setEndWidth(4.0f);
    line->setColor(Color::rgba8(120, 220, 255));
  }
}

void BuildFromSceneAndDraw(benchmark::State& state) {
  Engine::instance().reset();
  Screen::setSize(1920, 1080);
  auto renderer = Renderer::createOffscreen(1920, 1080);
  const auto sprites = makeSprites();
  {
    Scene scene;
    scene.createObject("camera")->addComponent<Camera>()->setOrthographicSize(5.4f);
    for (int i = 0; i < kSprites; ++i) {
      auto* o = scene.createObject("sprite");
      const Vec2 p = spot(i);
      o->transform().setLocalPosition({(p.x - 960.0f) / 100.0f, (p.y - 540.0f) / 100.0f});
      if (i % 5 == 0) o->transform().setLocalRotation(30.0f);
      o->addComponent<SpriteRenderer>()->setSprite(sprites[i % sprites.size()]);
    }
    auto* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    for (int i = 0; i < kTexts; ++i) {
      auto* text = scene.createObject("label", canvas)->addComponent<Text>();
      text->setText("Level " + std::to_string(i) + " <color=#FFC83C>1.25M</color>");
      text->setFontSize(28);
      text->rectTransform().setSizeDelta({360, 40});
      text->rectTransform().setAnchoredPosition(spot(i * 3 + 1) - Vec2{960, 540});
    }
    addBattleEffects(scene, *canvas);
    DrawList list;
    for (auto _ : state) {
      DrawListBuilder::build(scene, list);
      renderer->draw(list);
      benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(list.size());
  }
  Engine::instance().reset();
}
BENCHMARK(BuildFromSceneAndDraw)->Unit(benchmark::kMillisecond);
}  // namespace
