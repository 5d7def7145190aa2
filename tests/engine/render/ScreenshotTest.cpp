#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::at;
using rendertest::near;
using rendertest::Rgba;

namespace {
// A 320x180 screen: dark blue sky, a red disc (world sprite, 1 unit = 50 px)
// left of centre, a green panel on the canvas top-right, white text in it.
void buildSmallScene(Scene& scene) {
  auto* camera = scene.createObject("camera")->addComponent<Camera>();
  camera->setOrthographicSize(1.8f);
  camera->setBackgroundColor(Color::rgba8(0, 0, 64));

  auto* disc = scene.createObject("disc");
  disc->transform().setLocalPosition({-1.6f, 0.0f});
  disc->addComponent<SpriteRenderer>()->setSprite(SpriteRegistry::get("Test/Disc"));

  auto* canvasObject = scene.createObject("canvas");
  canvasObject->addComponent<Canvas>();  // reference 1920x1080 on 320x180: one unit is 1/6 pixel
  auto* panel = scene.createObject("panel", canvasObject)->addComponent<Image>();
  panel->setColor(Color::rgba8(0, 200, 0));
  panel->rectTransform().setAnchors({1, 1}, {1, 1});
  panel->rectTransform().setPivot({1, 1});
  panel->rectTransform().setAnchoredPosition({-60, -60});  // 10 px in from the top-right
  panel->rectTransform().setSizeDelta({600, 300});         // 100 x 50 px
  auto* label = scene.createObject("label", &panel->gameObject())->addComponent<Text>();
  label->setText("WWW");
  label->setFontSize(120);  // 20 px
  label->setAlignment(TextAnchor::MiddleCenter);
  label->rectTransform().setAnchors({0, 0}, {1, 1});
  label->rectTransform().setSizeDelta({0, 0});
  label->rectTransform().setAnchoredPosition({0, 0});
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    SpriteRegistry::clear();
    ArtRegistry::clear();
    PictureFormat format{50, 50};
    format.pixelsPerUnit = 50;
    ArtRegistry::add("Test/Disc", format, [](Painter& p) { p.fillCircle({25, 25}, 24, Color::rgba8(255, 0, 0)); });
    ASSERT_EQ(ArtRegistry::drawAll(), 1);
    backend = std::make_unique<HeadlessBackend>(320, 180);
    SceneManager::instance().registerScene(0, buildSmallScene);
    SceneManager::instance().loadScene(0);
  }
  void TearDown() override {
    Engine::instance().reset();
    ArtRegistry::clear();
    SpriteRegistry::clear();
  }
  std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(ScreenshotTest, SmallSceneShowsItsColoursAtKnownPlaces) {
  backend->run(0.1);
  const Picture shot = Backend::capture();
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 180);
  const Rgba sky{0, 0, 64, 255}, red{255, 0, 0, 255}, green{0, 200, 0, 255};
  // Disc centre: (160 - 1.6 * 50, 90) = (80, 90), radius 24 px.
  EXPECT_TRUE(near(at(shot, 80, 90), red)) << at(shot, 80, 90);
  EXPECT_TRUE(near(at(shot, 80 + 20, 90), red)) << at(shot, 100, 90);
  EXPECT_TRUE(near(at(shot, 80 + 20, 90 + 20), sky)) << "outside the disc, inside its square";
  EXPECT_TRUE(near(at(shot, 5, 5), sky));
  // Panel: x 210..310, y 120..170 (bottom-up).
  EXPECT_TRUE(near(at(shot, 215, 125), green)) << at(shot, 215, 125);
  EXPECT_TRUE(near(at(shot, 305, 165), green)) << at(shot, 305, 165);
  EXPECT_TRUE(near(at(shot, 205, 145), sky)) << "left of the panel";
  EXPECT_TRUE(near(at(shot, 260, 175), sky)) << "above the panel";
  // The text: white ink in the panel's middle, none at its edges.
  int ink = 0;
  for (int y = 120; y < 170; ++y)
    for (int x = 210; x < 310; ++x)
      if (at(shot, x, y).r > 200 && at(shot, x, y).b > 200) ++ink;
  EXPECT_GT(ink, 30);
  int inkNearEdge = 0;
  for (int x = 210; x < 310; ++x)
    if (at(shot, x, 122).r > 200 || at(shot, x, 168).r > 200) ++inkNearEdge;
  EXPECT_EQ(inkNearEdge, 0);
}

TEST_F(ScreenshotTest, SavesThePngAndFailsCleanlyWithoutAScene) {
  const auto path = std::filesystem::temp_directory_path() / "screenshot_test.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(Backend::saveScreenshot(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);

  Engine::instance().reset();  // forgets the scene
  LogCapture log;
  EXPECT_FALSE(Backend::saveScreenshot(path.string()));
  EXPECT_TRUE(log.contains("no scene"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ArtRegistry, DrawsEachPainterIntoTheSpriteRegistry) {
  SpriteRegistry::clear();
  ArtRegistry::clear();
  PictureFormat format{40, 20};
  format.pivot = {0.5f, 0.0f};
  format.pixelsPerUnit = 20;
  format.borderLeft = 4;
  ArtRegistry::add("Icon/Coin", format, [](Painter& p) { p.fillRect({0, 0, 40, 20}, Color::white()); });
  ArtRegistry::add("Icon/Bad", PictureFormat{0, 10}, [](Painter&) {});
  ArtRegistry::add("Icon/Huge", PictureFormat{100000, 10}, [](Painter&) {});
  LogCapture log;
  EXPECT_EQ(ArtRegistry::drawAll(), 1);
  EXPECT_TRUE(log.contains("Icon/Bad"));
  EXPECT_TRUE(log.contains("Icon/Huge"));
  const SpritePtr coin = SpriteRegistry::get("Icon/Coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(coin->picture, nullptr);
  EXPECT_EQ(coin->picture->width, 40);
  EXPECT_EQ(coin->rect, (Rect{0, 0, 40, 20}));
  EXPECT_EQ(coin->pivot, (Vec2{0.5f, 0.0f}));
  EXPECT_EQ(coin->pixelsPerUnit, 20.0f);
  EXPECT_EQ(coin->borderLeft, 4.0f);
  EXPECT_EQ(coin->picture->pixel(10, 10)[3], 255);
  EXPECT_FALSE(SpriteRegistry::has("Icon/Bad"));

  // A later painter of the same name replaces the first.
  ArtRegistry::add("Icon/Coin", PictureFormat{8, 8}, [](Painter&) {});
  EXPECT_TRUE(ArtRegistry::draw("Icon/Coin"));
  EXPECT_EQ(SpriteRegistry::get("Icon/Coin")->picture->width, 8);
  EXPECT_FALSE(ArtRegistry::draw("Icon/Missing"));
  EXPECT_TRUE(log.contains("Icon/Missing"));
  ArtRegistry::clear();
  SpriteRegistry::clear();
}

namespace {
// Sparks under the canvas and in the world, spread by the cosmetic stream, and
// a marker placed by the gameplay stream: every random draw shows.
void buildSparkScene(Scene& scene) {
  scene.createObject("camera")->addComponent<Camera>()->setOrthographicSize(90.0f);  // 1 unit = 1 px
  const auto sparks = [](GameObject* o) {
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setStartSize(6.0f);
    ps->setStartSpeed(40.0f);
    ps->setSpreadAngle(360.0f);
    ps->setEmitRadius(20.0f);
    ps->setRateOverTime(60.0f);
    ps->setStartColor(Color::rgba8(255, 200, 0));
  };
  sparks(scene.createObject("world sparks"));
  auto* canvasObject = scene.createObject("canvas");
  canvasObject->addComponent<Canvas>();
  auto* layer = scene.createObject("sparks", canvasObject);
  RectTransform::of(*layer).setAnchoredPosition({-500, 0});
  sparks(layer);
  auto* marker = scene.createObject("marker", canvasObject)->addComponent<Image>();
  marker->rectTransform().setSizeDelta({60, 60});
  marker->rectTransform().setAnchoredPosition({static_cast<float>(Random::gameplay().range(0, 600)), 200.0f});
}

std::vector<std::uint8_t> runSparks() {
  Engine::instance().reset();
  HeadlessBackend backend(320, 180);
  SceneManager::instance().registerScene(1, buildSparkScene);
  SceneManager::instance().loadScene(1);
  backend.run(0.5);
  return Backend::capture().rgba;
}
}  // namespace

TEST_F(ScreenshotTest, TwoRunsOfTheSameSceneInOneProcessGiveTheSamePicture) {
  const std::vector<std::uint8_t> first = runSparks();
  const std::vector<std::uint8_t> second = runSparks();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the engine's reset puts both random streams back";
}

TEST_F(ScreenshotTest, EffectsDrawFromTheInstalledStreams) {
  Random gameplay(5), cosmetic(6);
  Random::installStreams(&gameplay, &cosmetic);
  const std::vector<std::uint8_t> seeded = runSparks();
  gameplay.seed(5);
  cosmetic.seed(6);
  const std::vector<std::uint8_t> again = runSparks();
  cosmetic.seed(7);
  gameplay.seed(5);
  const std::vector<std::uint8_t> otherSparks = runSparks();
  Random::installStreams(nullptr, nullptr);
  const std::vector<std::uint8_t> builtIn = runSparks();
  EXPECT_TRUE(seeded == again);
  EXPECT_FALSE(seeded == otherSparks) << "the particles follow the installed cosmetic stream";
  EXPECT_FALSE(seeded == builtIn);
}
