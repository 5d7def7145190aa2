// A nine-sliced image is drawn as nine quads that meet edge to edge. Where
// the image sits on a half pixel those edges run through pixel centres, and
// each pixel there must go to exactly one of the two slices: a solid
// picture must come out as one solid block, through the offscreen renderer
// and through a window's SDL renderer alike.
#include <gtest/gtest.h>

// The test target has no SDL include path of its own; the package header path serves.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/Backend.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/WindowBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using rendertest::at;
using rendertest::Rgba;

namespace {

struct SeamCase {
  const char* name;
  int screenWidth, screenHeight;
  Vec2 size;      // reference units
  Vec2 position;  // anchored to the canvas centre
  float border;   // picture pixels, every side
};

const SeamCase kCases[] = {
    // The settings pop-up's frame: top and bottom edges on half pixels.
    {"PopUpFrameCentred", 1920, 1080, {900, 685}, {0, 0}, 24},
    // Odd in both directions: every slice edge runs through pixel centres.
    {"OddSizeCentred", 1920, 1080, {901, 685}, {0, 0}, 24},
    {"HalfPixelOffset", 1920, 1080, {500, 120}, {0.5f, -200.5f}, 30},
    {"FractionalBorders", 1920, 1080, {301, 101}, {0.25f, 100.5f}, 17.5f},
    // Scaled canvases put the edges on thirds and ninths of pixels.
    {"ScaledCanvas", 1280, 720, {901, 685}, {0, 0}, 24},
    {"ScaledCanvasOffset", 1366, 768, {901, 685}, {3, 7}, 24},
};

// Failure messages name the case; the whole record would print as bytes.
void PrintTo(const SeamCase& c, std::ostream* out) { *out << c.name; }

const Rgba kWhite{255, 255, 255, 255};
const Rgba kBackground{0, 0, 64, 255};

// How many pixels along one axis have their centres in [from, to).
int pixelsBetween(float from, float to) {
  return static_cast<int>(std::ceil(to - 0.5f) - std::ceil(from - 0.5f));
}

class SlicedImageSeamTest : public ::testing::TestWithParam<SeamCase> {
 protected:
  void SetUp() override { Engine::instance().reset(); }
  void TearDown() override {
    window.reset();
    Engine::instance().reset();
  }

  // The current scene: a sliced image of a solid white picture on a canvas.
  void loadScene(const SeamCase& c) {
    Screen::setSize(c.screenWidth, c.screenHeight);
    SceneManager::instance().registerScene(0, [c, this](Scene& scene) {
      scene.createObject("camera")->addComponent<Camera>()->setBackgroundColor(Color::rgba8(0, 0, 64));
      auto* canvas = scene.createObject("canvas");
      canvas->addComponent<Canvas>();
      auto picture = std::make_shared<Picture>(64, 64);
      Painter(*picture).clear(Color::white());
      auto sprite = std::make_shared<Sprite>(*makeSprite("frame", picture));
      sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = c.border;
      image = scene.createObject("frame", canvas)->addComponent<Image>();
      image->setSprite(sprite);
      image->setType(Image::Type::Sliced);
      image->rectTransform().setSizeDelta(c.size);
      image->rectTransform().setAnchoredPosition(c.position);
    });
    SceneManager::instance().loadScene(0);
  }

  // Every pixel whose centre lies inside the image is fully white, nothing
  // outside it is touched, and the image covers as many pixels as its edges
  // enclose: a lost row or column at any slice edge shows in all three.
  void expectSolid(const Picture& shot, const SeamCase& c) {
    ASSERT_EQ(shot.width, c.screenWidth);
    ASSERT_EQ(shot.height, c.screenHeight);
    const Rect r = image->rectTransform().worldRect();
    int white = 0, wrong = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const Rgba px = at(shot, x, y);
        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        const bool inside = cx > r.x && cx < r.x + r.width && cy > r.y && cy < r.y + r.height;
        const bool outside = cx < r.x || cx > r.x + r.width || cy < r.y || cy > r.y + r.height;
        const bool isWhite = rendertest::near(px, kWhite, 0);
        if (isWhite) ++white;
        if ((inside && !isWhite) || (outside && !rendertest::near(px, kBackground, 0)) ||
            (!isWhite && !rendertest::near(px, kBackground, 0))) {
          if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << px;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(white, pixelsBetween(r.x, r.x + r.width) * pixelsBetween(r.y, r.y + r.height));
  }

  Image* image = nullptr;
  std::unique_ptr<WindowBackend> window;
};

TEST_P(SlicedImageSeamTest, OffscreenDrawsOneSolidBlock) {
  const SeamCase& c = GetParam();
  loadScene(c);
  Engine::instance().step(1.0f / 60.0f);
  expectSolid(Backend::capture(), c);
}

TEST_P(SlicedImageSeamTest, WindowDrawsOneSolidBlock) {
  const SeamCase& c = GetParam();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  loadScene(c);
  window = std::make_unique<WindowBackend>();
  WindowOptions o;
  o.width = c.screenWidth;
  o.height = c.screenHeight;
  o.frameRateCap = 0;
  const bool opened = window->open(o);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_RENDER_DRIVER");
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  ASSERT_TRUE(opened);
  window->frame();
  // The back end keeps its SDL window to itself: found by id, its renderer
  // still holds the frame it presented.
  SDL_Window* sdlWindow = nullptr;
  for (Uint32 id = 1; !sdlWindow && id < 4096; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow);
  ASSERT_NE(renderer, nullptr);
  Picture shot(c.screenWidth, c.screenHeight);
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), shot.width * 4), 0)
      << SDL_GetError();
  expectSolid(shot, c);
}

INSTANTIATE_TEST_SUITE_P(HalfPixelPlacements, SlicedImageSeamTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

}  // namespace
