// The window back end on SDL's offscreen video driver: real SDL events go in,
// engine input and lifecycle calls come out, without a display.
#include <gtest/gtest.h>

// The test target has no SDL include path of its own; the package header path serves.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/fx/LineDrawer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/WindowBackend.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;

namespace {
class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software drawing throughout: GL would load the system GL libraries for nothing.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    Engine::instance().reset();
    Input::reset();
    UiEventSystem::install();
    backend = std::make_unique<WindowBackend>();
    WindowOptions o;
    o.width = 200;
    o.height = 100;
    o.frameRateCap = 0;
    ASSERT_TRUE(backend->open(o));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window raised on opening
  }
  void TearDown() override {
    backend.reset();
    Engine::instance().reset();
    Input::reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    }
    return e;
  }
  static SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  std::unique_ptr<WindowBackend> backend;
};
}  // namespace

TEST_F(WindowBackendTest, SetsTheScreenSizeFromTheWindow) {
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 100);
}

TEST_F(WindowBackendTest, MouseDrivesThePointerWithYFlipped) {
  push(mouse(SDL_MOUSEBUTTONDOWN, 20, 30));
  backend->frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{20, 70}));
  push(mouse(SDL_MOUSEBUTTONUP, 25, 90));
  backend->frame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{25, 10}));
}

TEST_F(WindowBackendTest, FirstFingerDrivesThePointerAndOthersLeaveItAlone) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;
  push(down);
  SDL_Event other = down;
  other.tfinger.fingerId = 8;
  other.tfinger.x = 0.9f;
  push(other);
  backend->frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{50, 75}));
  SDL_Event up = other;
  up.type = SDL_FINGERUP;
  push(up);  // the second finger lifting changes nothing
  backend->frame();
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_TRUE(Input::pointerHeld());
  up.tfinger.fingerId = 7;
  up.tfinger.x = 0.5f;
  push(up);
  backend->frame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 75}));
}

// Two fingers reach the input as touches, so a pinch works in the window.
TEST_F(WindowBackendTest, EveryFingerIsATouchWithASmallIdWhileItIsDown) {
  const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  push(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
  push(finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f));
  backend->frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].id, 0);
  EXPECT_EQ(Input::touches()[0].position, (Vec2{50, 50}));
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[1].id, 1);
  EXPECT_EQ(Input::touches()[1].position, (Vec2{150, 50}));

  // Spread apart: both move, with their deltas.
  push(finger(SDL_FINGERMOTION, 1001, 0.1f, 0.5f));
  push(finger(SDL_FINGERMOTION, 2002, 0.9f, 0.5f));
  backend->frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touches()[0].deltaPosition, (Vec2{-30, 0}));
  EXPECT_EQ(Input::touches()[1].position, (Vec2{180, 50}));

  // The first lifts; a new finger then takes the free id 0.
  push(finger(SDL_FINGERUP, 1001, 0.1f, 0.5f));
  backend->frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  push(finger(SDL_FINGERDOWN, 3003, 0.5f, 0.0f));
  backend->frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].id, 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touches()[1].id, 0);
  EXPECT_EQ(Input::touches()[1].position, (Vec2{100, 100}));

  // Motion of a finger the back end never saw go down is no touch.
  push(finger(SDL_FINGERMOTION, 4004, 0.5f, 0.5f));
  backend->frame();
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(WindowBackendTest, WheelAndTextReachTheInput) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  push(wheel);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "ab", sizeof(text.text.text));
  push(text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  push(key);
  key.key.keysym.sym = SDLK_RETURN;
  push(key);
  backend->frame();
  EXPECT_FLOAT_EQ(Input::scrollDelta(), -2.0f);
  EXPECT_EQ(Input::textEntered(), "ab");
  EXPECT_EQ(Input::backspaceCount(), 1);
  EXPECT_TRUE(Input::returnPressed());
}

TEST_F(WindowBackendTest, MinimiseRestoreAndClose) {
  push(window(SDL_WINDOWEVENT_MINIMIZED));
  backend->frame();
  EXPECT_TRUE(Engine::instance().isPaused());
  push(window(SDL_WINDOWEVENT_RESTORED));
  backend->frame();
  EXPECT_FALSE(Engine::instance().isPaused());
  // A pause the game asked for itself is not undone by a restore.
  Engine::instance().pause();
  push(window(SDL_WINDOWEVENT_MINIMIZED));
  push(window(SDL_WINDOWEVENT_RESTORED));
  backend->frame();
  EXPECT_TRUE(Engine::instance().isPaused());
  Engine::instance().resume();

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  backend->run(5.0);  // returns at once: the close arrives in the first frame
  EXPECT_TRUE(Engine::instance().quitRequested());
}

TEST(WindowBackendNoDisplay, RefusesDriversThatShowNothing) {
  // With no display and no driver asked for, SDL would fall back to one that shows nothing.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  unsetenv("SDL_VIDEODRIVER");
  WindowBackend backend;
  EXPECT_FALSE(backend.open(WindowOptions{}));
  EXPECT_FALSE(backend.isOpen());
}

// The window draws the very list the offscreen picture is made from, in the
// canvas's hierarchy order with the effects in their place.
TEST_F(WindowBackendTest, DrawsTheSameListAsTheOffscreenPicture) {
  Scene& scene = SceneManager::instance().current();
  GameObject* canvas = scene.createObject("canvas");
  canvas->addComponent<Canvas>();
  auto* backdrop = scene.createObject("backdrop", canvas)->addComponent<Image>();
  backdrop->setColor(Color{0.2f, 0, 0, 1});
  auto* jet = scene.createObject("jet", canvas)->addComponent<ParticleSystem>();
  jet->setPlayOnAwake(false);
  jet->emit(3);
  auto* laser = scene.createObject("laser", canvas)->addComponent<LineDrawer>();
  laser->setPositions({{10, 50}, {190, 50}});
  auto* hull = scene.createObject("hull", canvas);
  RectTransform::of(*hull);
  hull->addComponent<SpriteRenderer>()->setSprite(
      std::make_shared<Sprite>(*makeSprite("square", std::make_shared<Picture>(4, 4))));
  auto* panel = scene.createObject("panel", canvas)->addComponent<Image>();
  panel->setColor(Color{0.4f, 0, 0, 1});

  backend->frame();
  const DrawList& shown = backend->lastDrawList();
  DrawList offscreen;
  DrawListBuilder::build(scene, offscreen);
  const auto kinds = [](const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands()) {
      if (const auto* q = std::get_if<DrawQuad>(&c))
        out.push_back(q->picture ? "picture" : "colour " + std::to_string(static_cast<int>(q->color.r * 10 + 0.5f)));
      else
        out.push_back(std::holds_alternative<DrawPolygon>(c) ? "polygon" : "other");
    }
    return out;
  };
  const std::vector<std::string> expected{"colour 2", "picture", "picture", "picture", "polygon", "picture", "colour 4"};
  EXPECT_EQ(kinds(shown), expected);
  EXPECT_EQ(kinds(offscreen), expected);
}
