/*
 * Builds small scenes from game objects, runs them on a headless back end and checks the captured
 * picture, often at places worked out in screen pixels with y up. Art painters fill the sprite
 * registry, scene builders take their sprites from it, and run() then leads to Backend::capture().
 * The engine, scene manager, registries and random streams are shared by the whole process, so the
 * fixture and runSparks() reset the engine before they build anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/LineDrawer.h"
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
  // Half the view's height in units: 180 px over 3.6 units makes 50 px per unit.
  camera->setOrthographicSize(1.8f);
  camera->setBackgroundColor(Color::rgba8(0, 0, 64));

  auto* disc = scene.createObject("disc");
  disc->transform().setLocalPosition({-1.6f, 0.0f});
  disc->addComponent<SpriteRenderer>()->setSprite(SpriteRegistry::get("Test/Disc"));

  auto* canvasObject = scene.createObject("canvas");
  canvasObject->addComponent<Canvas>();  // reference 1920x1080 on 320x180: one unit is 1/6 pixel
  auto* panel = scene.createObject("panel", canvasObject)->addComponent<Image>();
  panel->setColor(Color::rgba8(0, 200, 0));
  // Anchor and pivot are both the top-right corner, so the offset moves the panel's own corner to
  // x 320 - 10 = 310 and y 180 - 10 = 170; the size then reaches left and down to x 210 and y 120.
  panel->rectTransform().setAnchors({1, 1}, {1, 1});
  panel->rectTransform().setPivot({1, 1});
  panel->rectTransform().setAnchoredPosition({-60, -60});  // 10 px in from the top-right
  panel->rectTransform().setSizeDelta({600, 300});         // 100 x 50 px
  auto* label = scene.createObject("label", &panel->gameObject())->addComponent<Text>();
  label->setText("WWW");
  label->setFontSize(120);  // 20 px
  label->setAlignment(TextAnchor::MiddleCenter);
  // Stretched anchors with a zero size delta make the label exactly as large as the panel, so its
  // centred text sits in the panel's middle.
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
  // 20 px right and 20 px up is 28.3 px from the centre, beyond the radius of 24 but within the
  // picture's half width of 25, so the clear corner must let the sky through.
  EXPECT_TRUE(near(at(shot, 80 + 20, 90 + 20), sky)) << "outside the disc, inside its square";
  EXPECT_TRUE(near(at(shot, 5, 5), sky));
  // Panel: x 210..310, y 120..170 (bottom-up).
  EXPECT_TRUE(near(at(shot, 215, 125), green)) << at(shot, 215, 125);
  EXPECT_TRUE(near(at(shot, 305, 165), green)) << at(shot, 305, 165);
  EXPECT_TRUE(near(at(shot, 205, 145), sky)) << "left of the panel";
  EXPECT_TRUE(near(at(shot, 260, 175), sky)) << "above the panel";
  // The text: white ink in the panel's middle, none at its edges.
  int ink = 0;
  // The panel has no red or blue, so a pixel strong in both is text.
  for (int y = 120; y < 170; ++y)
    for (int x = 210; x < 310; ++x)
      if (at(shot, x, y).r > 200 && at(shot, x, y).b > 200) ++ink;
  EXPECT_GT(ink, 30);
  int inkNearEdge = 0;
  // Rows 122 and 168 lie 2 px inside the panel's bottom and top; text of 20 px centred on y 145
  // stays well away from both.
  for (int x = 210; x < 310; ++x)
    if (at(shot, x, 122).r > 200 || at(shot, x, 168).r > 200) ++inkNearEdge;
  EXPECT_EQ(inkNearEdge, 0);
}

TEST_F(ScreenshotTest, SavesThePngAndFailsCleanlyWithoutAScene) {
  const auto path = std::filesystem::temp_directory_path() / "screenshot_test.png";
  // A file left by an earlier run could otherwise satisfy the size check below.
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
  // The values set here are checked on the finished sprite below, which shows that the format
  // travels with the picture.
  format.pivot = {0.5f, 0.0f};
  format.pixelsPerUnit = 20;
  format.borderLeft = 4;
  ArtRegistry::add("Icon/Coin", format, [](Painter& p) { p.fillRect({0, 0, 40, 20}, Color::white()); });
  // A zero width and a width of 100000 are both refused and logged by name; the remaining painter
  // still runs, hence the count of 1.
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
  // The width of 8 instead of 40 shows that both the painter and the finished sprite were
  // replaced.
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
  // This number is drawn while the scene is built, so the gameplay stream must be seeded before
  // the load. At 1/6 px per unit the marker's centre ends up 0 to 100 px right of the screen's.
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
  // Two empty captures would compare equal.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the engine's reset puts both random streams back";
}

TEST_F(ScreenshotTest, EffectsDrawFromTheInstalledStreams) {
  Random gameplay(5), cosmetic(6);
  // The streams are installed as pointers to these locals, so they have to be taken out again
  // before the test returns; installing null goes back to the built-in ones.
  Random::installStreams(&gameplay, &cosmetic);
  const std::vector<std::uint8_t> seeded = runSparks();
  // The run has advanced both streams, so both are seeded again to repeat it.
  gameplay.seed(5);
  cosmetic.seed(6);
  const std::vector<std::uint8_t> again = runSparks();
  // Only the cosmetic seed changes; with the same gameplay seed the marker stays put, and a
  // difference has to come from the particles.
  cosmetic.seed(7);
  gameplay.seed(5);
  const std::vector<std::uint8_t> otherSparks = runSparks();
  Random::installStreams(nullptr, nullptr);
  const std::vector<std::uint8_t> builtIn = runSparks();
  EXPECT_TRUE(seeded == again);
  EXPECT_FALSE(seeded == otherSparks) << "the particles follow the installed cosmetic stream";
  EXPECT_FALSE(seeded == builtIn);
}

namespace {
struct Wide {
  int w, h;
};

// A battle's layering: a backdrop, a pixel layer with two hulls, a jet, a
// laser and a bullet flying left (flipped picture, trail behind it), and a
// result panel over one corner.
void buildBattleLayers(Scene& scene) {
  scene.createObject("camera")->addComponent<Camera>()->setBackgroundColor(Color::black());
  auto* canvasObject = scene.createObject("canvas");
  canvasObject->addComponent<Canvas>();
  // Siblings are drawn in the order they are created here: backdrop, pixel layer, result panel.
  // Creating the panel earlier would let the layer draw over it.
  auto* backdrop = scene.createObject("backdrop", canvasObject)->addComponent<Image>();
  backdrop->rectTransform().stretchToParent();
  backdrop->setColor(Color::rgba8(20, 30, 70));
  GameObject* layer = scene.createObject("CanvasSpaceship", canvasObject);
  // One unit is one screen pixel in this layer, while backdrop and panel follow the scaled outer
  // canvas. The test can thus probe the offsets below as pixels from the centre.
  layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  RectTransform::of(*layer).stretchToParent();
  const float x = static_cast<float>(Screen::width()) * 0.3f;
  for (const float side : {-1.0f, 1.0f}) {
    auto* hull = scene.createObject("hull", layer)->addComponent<Image>();
    hull->setSprite(SpriteRegistry::get("Test/Arrow"));
    hull->rectTransform().setSizeDelta({200, 100});
    hull->rectTransform().setAnchoredPosition({side * x, 0});
    hull->setFlipX(side > 0);  // the enemy faces left
  }
  auto* jet = scene.createObject("jet", layer);
  // The hull is 200 wide, so its tail ends at -x - 100 and the jet starts 10 px behind it. At
  // speed 300 for 0.4 s a particle gets about 120 px away.
  RectTransform::of(*jet).setAnchoredPosition({-x - 110.0f, 0});
  auto* ps = jet->addComponent<ParticleSystem>();
  ps->setDirection({-1, 0});
  ps->setStartSpeed(300.0f);
  ps->setStartSize(18.0f);
  ps->setStartLifetime(0.4f);
  ps->setRateOverTime(80.0f);
  ps->setStartColor(Color::rgba8(255, 160, 40));
  auto* laser = scene.createObject("laser", layer)->addComponent<LineDrawer>();
  laser->setUseWorldSpace(false);
  // Given in the layer's own space, from the nose of one hull to the nose of the other: -476 to
  // 476 on the 1920 screen.
  laser->setPositions({{-x + 100.0f, 20.0f}, {x - 100.0f, 20.0f}});
  laser->setStartWidth(10.0f);
  laser->setEndWidth(4.0f);
  laser->setColor(Color::rgba8(120, 230, 255));
  auto* bullet = scene.createObject("bullet", layer)->addComponent<Image>();
  bullet->setSprite(SpriteRegistry::get("Test/Arrow"));
  bullet->rectTransform().setSizeDelta({60, 30});
  bullet->rectTransform().setAnchoredPosition({0, -120});
  // The flip mirrors the picture alone: the trail, a child of the bullet, keeps its offset of 40
  // to the right, 10 px past the tail's end at 30.
  bullet->setFlipX(true);
  auto* trail = scene.createObject("trail", &bullet->gameObject());
  RectTransform::of(*trail).setAnchoredPosition({40, 0});  // behind a bullet flying left
  auto* sparks = trail->addComponent<ParticleSystem>();
  sparks->setDirection({1, 0});
  sparks->setStartSpeed(200.0f);
  sparks->setStartSize(10.0f);
  sparks->setStartLifetime(0.5f);
  sparks->setRateOverTime(60.0f);
  sparks->setStartColor(Color::rgba8(255, 255, 255));
  auto* panel = scene.createObject("result panel", canvasObject)->addComponent<Image>();
  panel->rectTransform().setAnchors({1, 1}, {1, 1});
  panel->rectTransform().setPivot({1, 1});
  panel->rectTransform().setSizeDelta({500, 300});
  panel->setColor(Color::rgba8(230, 230, 230));
}
}  // namespace

TEST_F(ScreenshotTest, BattleLayersDrawInHierarchyOrderOnEveryScreenShape) {
  PictureFormat format{64, 32};
  format.pixelsPerUnit = 100;
  // An arrow pointing right: its tip on the right, red; its tail blue.
  ArtRegistry::add("Test/Arrow", format, [](Painter& p) {
    // On a hull 200 px wide one texel is 3.125 px: the blue tail runs from -100 to 25 off the
    // hull's centre and the red tip from 25 to 100.
    p.fillRect({0, 8, 40, 16}, Color::rgba8(40, 80, 255));
    const std::vector<Vec2> tip{{40, 0}, {64, 16}, {40, 32}};
    p.fillPolygon(tip, Color::rgba8(255, 40, 40));
  });
  // The disc from SetUp is still registered, so both are drawn.
  ASSERT_EQ(ArtRegistry::drawAll(), 2);
  std::filesystem::create_directories("screenshots");
  for (const Wide size : {Wide{1920, 1080}, Wide{2340, 1080}}) {
    SCOPED_TRACE(size.w);
    Engine::instance().reset();
    // The new back end has to exist before the load, because buildBattleLayers reads
    // Screen::width() to place the hulls.
    HeadlessBackend wide(size.w, size.h);
    SceneManager::instance().registerScene(2, buildBattleLayers);
    SceneManager::instance().loadScene(2);
    wide.run(0.5);
    const std::string name = "screenshots/engine_battle_layers_" + std::to_string(size.w) + "x" +
                             std::to_string(size.h) + ".png";
    ASSERT_TRUE(Backend::saveScreenshot(name));
    const Picture shot = Backend::capture();
    const int cx = size.w / 2, cy = size.h / 2;
    // The same factor as in buildBattleLayers: 576 px on the 1920 screen and 702 on the 2340 one.
    const int x = static_cast<int>(size.w * 0.3f);
    // The player's hull points right (tip red on its right), the enemy's left.
    EXPECT_TRUE(near(at(shot, cx - x + 90, cy), Rgba{255, 40, 40, 255}, 6)) << at(shot, cx - x + 90, cy);
    // The enemy is flipped, so 90 px left of its centre is texel 60.8 of the arrow, in the red
    // tip, and 60 px right of it is texel 12.8, in the blue tail.
    EXPECT_TRUE(near(at(shot, cx + x - 90, cy), Rgba{255, 40, 40, 255}, 6)) << at(shot, cx + x - 90, cy);
    EXPECT_TRUE(near(at(shot, cx + x + 60, cy), Rgba{40, 80, 255, 255}, 6)) << at(shot, cx + x + 60, cy);
    // The laser lies over the backdrop; the flipped bullet's tip is on its left.
    EXPECT_TRUE(near(at(shot, cx, cy + 20), Rgba{120, 230, 255, 255}, 6)) << at(shot, cx, cy + 20);
    // The bullet is 60 px wide, so 25 px left of its centre is texel (30 + 25) * 64 / 60 = 58.7 of
    // the flipped arrow, within the tip that starts at 40.
    EXPECT_TRUE(near(at(shot, cx - 25, cy - 120), Rgba{255, 40, 40, 255}, 6)) << at(shot, cx - 25, cy - 120);
    // The panel covers its corner whole.
    EXPECT_TRUE(near(at(shot, size.w - 10, size.h - 10), Rgba{230, 230, 230, 255}, 3));
    // Jet and trail particles show beside their emitters, behind the bullet's tail.
    int jetInk = 0, trailInk = 0;
    for (int px = cx - x - 400; px < cx - x - 110; ++px) jetInk += at(shot, px, cy).r > 200 && at(shot, px, cy).b < 120;
    // The strip starts 10 px past the bullet's tail, and the backdrop's green is 30, so a value
    // above 200 is a white spark.
    for (int px = cx + 40; px < cx + 160; ++px) trailInk += at(shot, px, cy - 120).g > 200;
    EXPECT_GT(jetInk, 20);
    EXPECT_GT(trailInk, 10);
  }
}
