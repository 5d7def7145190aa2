/*
 * Builds small scenes, lets DrawListBuilder turn them into draw commands, and compares the
 * commands with an expected sequence of short strings. Objects get an id that is stored in their
 * colour, which lets describe name the object behind a quad. World sprites come first, sorted by
 * sorting order, then world effects, then canvas content in hierarchy order. The positions checked
 * rest on the fixture's fixed screen size and camera, which make one world unit 100 pixels. Tests
 * that look into a single command pick it by index, so they depend on that order too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/LineDrawer.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Every quad's colour tells which object drew it: red channel = id / 100.
Color idColor(int id) { return Color{static_cast<float>(id) / 100.0f, 0, 0, 1}; }

// Adding 0.5 before the cast undoes float error: an id of 29 may come back as 28.99 and would
// otherwise be cut to 28. Text counts as a shadow when its red and green are both zero, so
// ordinary labels in these tests must not be black.
std::string describe(const DrawCommand& c) {
  if (const auto* q = std::get_if<DrawQuad>(&c)) return "quad" + std::to_string(static_cast<int>(q->color.r * 100 + 0.5f));
  if (const auto* t = std::get_if<DrawText>(&c)) return "text:" + t->text + (t->color.g == 0 && t->color.r == 0 ? "(shadow)" : "");
  if (std::holds_alternative<DrawPolygon>(c)) return "polygon";
  if (std::holds_alternative<DrawClipPush>(c)) return "push";
  return "pop";
}

std::vector<std::string> describe(const DrawList& list) {
  std::vector<std::string> out;
  for (const auto& c : list.commands()) out.push_back(describe(c));
  return out;
}

// Works on a copy of the sprite so that pixelsPerUnit can be set on it alone. The size in world
// units is pixels divided by pixelsPerUnit: 100 and 100 give one unit, 64 and 1 give 64 units.
SpritePtr squareSprite(int pixels, float pixelsPerUnit) {
  auto pic = std::make_shared<Picture>(pixels, pixels);
  Painter(*pic).clear(Color::white());
  auto s = std::make_shared<Sprite>(*makeSprite("square", pic));
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

class DrawListBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is one instance shared by all tests in the process, so state left by an earlier
    // test has to go before a new scene is made.
    Engine::instance().reset();
    Screen::setSize(1920, 1080);
    scene = std::make_unique<Scene>();
    auto* cam = scene->createObject("camera")->addComponent<Camera>();
    // The orthographic size is half the visible height: 2 x 5.4 = 10.8 units over 1080 pixels.
    cam->setOrthographicSize(5.4f);  // 100 pixels per unit
  }
  void TearDown() override { scene.reset(); }

  // The defaults give a sprite one unit square, 100 pixels on screen. The returned pointer belongs
  // to the scene and must not outlive it.
  SpriteRenderer* sprite(const char* name, int id, int order, GameObject* parent = nullptr) {
    auto* r = scene->createObject(name, parent)->addComponent<SpriteRenderer>();
    r->setSprite(squareSprite(100, 100));
    r->color = idColor(id);
    r->sortingOrder = order;
    return r;
  }
  Image* image(const char* name, int id, GameObject* parent) {
    auto* img = scene->createObject(name, parent)->addComponent<Image>();
    img->setColor(idColor(id));
    return img;
  }

  std::unique_ptr<Scene> scene;
};
}  // namespace

TEST_F(DrawListBuilderTest, WorldSpritesThenEffectsThenCanvasInHierarchyOrder) {
  // Created in an order unlike the drawing order, to show the rules at work.
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  auto* line = scene->createObject("laser")->addComponent<LineDrawer>();
  line->setPositions({{0, 0}, {1, 0}});
  sprite("late", 1, 2);
  sprite("early", 2, 0);
  auto* hidden = scene->createObject("hidden");
  hidden->setActive(false);
  // Active itself, but below an inactive parent, which must be enough to keep it out of the list.
  sprite("under hidden", 3, 0, hidden);
  sprite("disabled", 4, 0)->setEnabled(false);
  sprite("same order, later", 5, 0);

  auto* panel = image("panel", 10, canvas);
  auto* label = scene->createObject("label", &panel->gameObject())->addComponent<Text>();
  label->setText("Hi");
  label->rectTransform().setSizeDelta({300, 100});
  image("button", 11, canvas);
  auto* first = image("first sibling", 12, canvas);
  // Moves id 12 in front of the panel although it was created after the panel and the button.
  first->gameObject().setAsFirstSibling();
  image("inactive element", 13, canvas)->gameObject().setActive(false);

  // Ids 2 and 5 share order 0 and keep their creation order, and id 1 follows with order 2. The
  // laser comes after them although it was created first. The label directly follows its parent
  // panel, ahead of the panel's next sibling. Ids 3, 4 and 13 are hidden, disabled or inactive and
  // leave no command.
  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list), (std::vector<std::string>{"quad2", "quad5", "quad1", "polygon", "quad12", "quad10",
                                                      "text:Hi", "quad11"}));
}

TEST_F(DrawListBuilderTest, WorldSpritesGoThroughTheCameraWithFlips) {
  auto* r = sprite("ship", 1, 0);
  r->gameObject().transform().setLocalPosition({1.0f, 0.5f});
  r->flipX = true;
  DrawList list;
  DrawListBuilder::build(*scene, list);
  ASSERT_EQ(list.size(), 1u);
  const auto& q = std::get<DrawQuad>(list.commands()[0]);
  // The sprite's centre lands on (1060, 590) and its half side is 50 pixels, which gives corners
  // at (1010, 540) and (1110, 640), with y growing upwards.
  const Vec2 bl = q.transform.apply({q.local.x, q.local.y});
  const Vec2 tr = q.transform.apply({q.local.x + q.local.width, q.local.y + q.local.height});
  // One unit square centred at (1, 0.5): screen centre (960, 540) + (100, 50).
  EXPECT_FLOAT_EQ(bl.x, 1010.0f);
  EXPECT_FLOAT_EQ(bl.y, 540.0f);
  EXPECT_FLOAT_EQ(tr.x, 1110.0f);
  EXPECT_FLOAT_EQ(tr.y, 640.0f);
  // The flip lives in the source rectangle as a negative width. The corners checked above stay in
  // normal order, so code that reads the quad's screen area need not know about flips.
  EXPECT_LT(q.source.width, 0.0f) << "mirrored horizontally";
  EXPECT_GT(q.source.height, 0.0f);
}

TEST_F(DrawListBuilderTest, MasksClipTheirChildrenAndShadowsDrawUnderneath) {
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  auto* view = image("viewport", 20, canvas);
  // The mask clips the children only: the viewport's own quad comes before the push, and the pop
  // comes before the next sibling is drawn.
  view->gameObject().addComponent<RectMask>();
  auto* label = scene->createObject("label", &view->gameObject())->addComponent<Text>();
  label->setText("Go");
  label->rectTransform().setSizeDelta({300, 100});
  // Black at half opacity gives describe its "(shadow)" mark and the alpha check further down a
  // value to find.
  label->gameObject().addComponent<Shadow>()->setColor(Color{0, 0, 0, 0.5f});
  image("after", 21, canvas);

  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list),
            (std::vector<std::string>{"quad20", "push", "text:Go(shadow)", "text:Go", "pop", "quad21"}));
  const auto& shadow = std::get<DrawText>(list.commands()[2]);
  const auto& text = std::get<DrawText>(list.commands()[3]);
  // The shadow's offset was never set, so this is the default: one pixel right and one down, as y
  // grows upwards.
  EXPECT_FLOAT_EQ(shadow.position.x - text.position.x, 1.0f);
  EXPECT_FLOAT_EQ(shadow.position.y - text.position.y, -1.0f);
  EXPECT_FLOAT_EQ(shadow.color.a, 0.5f);
  // The viewport is 100x100 reference units in the middle of the 1920x1080 screen.
  const auto& clip = std::get<DrawClipPush>(list.commands()[1]);
  // (1920 - 100) / 2 = 910.
  EXPECT_FLOAT_EQ(clip.rect.x, 910.0f);
  EXPECT_FLOAT_EQ(clip.rect.width, 100.0f);
}

TEST_F(DrawListBuilderTest, MotionPlayerBobsAndTintsTheFigure) {
  auto* figure = scene->createObject("figure");
  auto* player = figure->addComponent<MotionPlayer>();
  player->addMotion({"walk", 1.0f, true, 0.5f, Color{1, 0, 0, 1}});
  // The sprite sits on a child of the figure, so the motion has to reach objects below the one
  // that carries the player.
  auto* body = sprite("body", 100, 0, figure);
  // With a white sprite the drawn colour can be compared with the player's tint directly.
  body->color = Color::white();
  // Built before play, this list holds the rest position from which the bob is measured.
  DrawList still;
  DrawListBuilder::build(*scene, still);
  player->play("walk", 0.25f);
  DrawList moving;
  DrawListBuilder::build(*scene, moving);
  ASSERT_EQ(moving.size(), 1u);
  const auto& a = std::get<DrawQuad>(still.commands()[0]);
  const auto& b = std::get<DrawQuad>(moving.commands()[0]);
  const Vec2 bob = player->bobOffset();
  EXPECT_NE(bob, Vec2{}) << "a quarter into the cycle the figure is off its rest";
  // The bob is in world units and the quad in pixels, hence the factor 100.
  EXPECT_FLOAT_EQ(b.transform.ty - a.transform.ty, bob.y * 100.0f);
  EXPECT_EQ(b.color, player->tint());
}

TEST_F(DrawListBuilderTest, NoCameraDrawsOnlyTheCanvas) {
  // Replaces the fixture's scene, and its camera with it.
  scene = std::make_unique<Scene>();
  sprite("unseen", 1, 0);
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  image("seen", 2, canvas);
  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list), (std::vector<std::string>{"quad2"}));
  // With no camera to supply a background colour, the list falls back to black.
  EXPECT_EQ(list.background, Color::black());
}

// The battle's layering: backdrop, then jets, lasers and ships placed under
// the canvas, then the result panel, whatever kind each drawable is.
TEST_F(DrawListBuilderTest, EffectsAndSpritesUnderACanvasDrawInTheirPlaceInItsOrder) {
  sprite("world ship", 1, 5);  // a world object: beneath every canvas
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  auto* battle = scene->createObject("battle", canvas);
  RectTransform::of(*battle).stretchToParent();
  image("backdrop", 30, battle)->rectTransform().setSizeDelta({1920, 1080});

  auto* jet = scene->createObject("jet", battle)->addComponent<ParticleSystem>();
  // Keeps the system from emitting on its own, so the two particles from emit(2) are the only ones
  // in the list.
  jet->setPlayOnAwake(false);
  jet->setStartColor(idColor(31));
  jet->setStartSize(12.0f);
  // Particles without speed stay at the emitter, which sits at the screen centre, so their
  // position can be predicted.
  jet->setStartSpeed(0.0f);
  jet->emit(2);
  auto* laser = scene->createObject("laser", battle)->addComponent<LineDrawer>();
  // The points are taken relative to the laser's own element, not as world positions.
  laser->setUseWorldSpace(false);
  laser->setPositions({{0, 0}, {100, 0}});
  laser->setStartWidth(6.0f);
  laser->setEndWidth(6.0f);
  auto* hull = scene->createObject("hull", battle);
  RectTransform::of(*hull);
  auto* body = hull->addComponent<SpriteRenderer>();
  // At one pixel per unit the sprite is 64 units wide, which under a canvas means 64 screen
  // pixels.
  body->setSprite(squareSprite(64, 1));
  body->color = idColor(32);
  body->sortingOrder = -100;  // not used under a canvas
  image("result panel", 33, canvas);

  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list),
            (std::vector<std::string>{"quad1", "quad30", "quad31", "quad31", "polygon", "quad32", "quad33"}));

  // Under a canvas world units are screen pixels: the particle is 12 pixels
  // wide at the screen centre, the laser 6 pixels wide and 100 long (local
  // points through the element's reference scale of 1), the hull 64 pixels.
  const auto& particle = std::get<DrawQuad>(list.commands()[2]);
  EXPECT_FLOAT_EQ(particle.local.width, 12.0f);
  // The particle is centred on x = 960, so its left edge lies half of its 12 pixels further left,
  // at 954.
  EXPECT_FLOAT_EQ(particle.transform.apply({particle.local.x, particle.local.y}).x, 960.0f - 6.0f);
  const auto& beam = std::get<DrawPolygon>(list.commands()[4]);
  // Only x and y of this rectangle are used, as running minimums beside the maximums in right and
  // top. The extent found this way does not depend on the order of the polygon's points.
  Rect bounds{beam.points[0].x, beam.points[0].y, 0, 0};
  float right = bounds.x, top = bounds.y;
  for (Vec2 p : beam.points) {
    bounds.x = std::min(bounds.x, p.x), bounds.y = std::min(bounds.y, p.y);
    right = std::max(right, p.x), top = std::max(top, p.y);
  }
  EXPECT_FLOAT_EQ(right - bounds.x, 100.0f);
  EXPECT_FLOAT_EQ(top - bounds.y, 6.0f);
  const auto& ship = std::get<DrawQuad>(list.commands()[5]);
  // applyVector leaves out the translation, so the result is the width on screen and not a
  // position.
  EXPECT_FLOAT_EQ(ship.transform.applyVector({ship.local.width, 0}).x, 64.0f);
}

TEST_F(DrawListBuilderTest, NestedCanvasDrawsInItsPlaceAndHidesItsContentWhenSwitchedOff) {
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  image("below", 40, canvas);
  auto* layer = scene->createObject("pixels", canvas);
  auto* nested = layer->addComponent<Canvas>();
  nested->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  nested->setSortingOrder(-50);  // a nested canvas keeps its place regardless
  RectTransform::of(*layer).stretchToParent();
  image("inside", 41, layer);
  image("above", 42, canvas);
  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list), (std::vector<std::string>{"quad40", "quad41", "quad42"}));
  // The object itself stays active; switching off its canvas component alone has to remove
  // everything below it.
  nested->setEnabled(false);
  // The same list is passed again. build starts it afresh, otherwise the three earlier commands
  // would still be in front.
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list), (std::vector<std::string>{"quad40", "quad42"}));
}

TEST_F(DrawListBuilderTest, RemovedComponentsAreNotDrawnInTheFrameOfTheirRemoval) {
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  Image* gone = image("effect", 50, canvas);
  image("kept", 51, canvas);
  // Removed right before the build, with no frame in between, so the builder must leave out a
  // component that has only just been taken off. The pointer is not used after this call.
  gone->gameObject().removeComponent(gone);
  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(describe(list), (std::vector<std::string>{"quad51"}));
}

TEST_F(DrawListBuilderTest, RecordsWhichComponentDrewEachCommandWhenAskedTo) {
  auto* canvas = scene->createObject("canvas");
  canvas->addComponent<Canvas>();
  Image* panel = image("panel", 60, canvas);
  panel->gameObject().addComponent<RectMask>();
  auto* label = scene->createObject("label", &panel->gameObject())->addComponent<Text>();
  label->setText("Go");
  label->rectTransform().setSizeDelta({300, 100});
  label->gameObject().addComponent<Shadow>();
  SpriteRenderer* world = sprite("ship", 61, 0);

  DrawList list;
  DrawListBuilder::build(*scene, list);
  EXPECT_EQ(list.ownerOf(0), nullptr) << "nothing is kept unless asked for";

  // The switch belongs to the list and must be set before build, because owners are noted while
  // the commands are added.
  list.recordOwners(true);
  DrawListBuilder::build(*scene, list);
  const auto* mask = panel->gameObject().getComponent<RectMask>();
  // Stops the test if the order differs, since the owners below are matched to the commands by
  // index.
  ASSERT_EQ(describe(list), (std::vector<std::string>{"quad61", "quad60", "push", "text:Go(shadow)", "text:Go", "pop"}));
  // The mask owns both the push and the pop. The shadow's command is credited to the label whose
  // text it repeats, not to the Shadow component.
  const std::vector<const Component*> owners{world, panel, mask, label, label, mask};
  for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(list.ownerOf(i), owners[i]) << i;
  // An index past the last command gives null instead of reading out of range.
  EXPECT_EQ(list.ownerOf(owners.size()), nullptr);
}
