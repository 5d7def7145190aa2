#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Writes "enter:<other object>" / "exit:<other object>" into a shared log,
// prefixed with its own object's name.
class Recorder : public Behaviour, public TriggerListener {
 public:
  std::vector<std::string>* log = nullptr;
  bool destroySelfOnEnter = false;
  bool disableOtherOnEnter = false;

  void onTriggerEnter2D(Collider2D& other) override {
    log->push_back(gameObject().name() + " enter:" + other.gameObject().name());
    if (destroySelfOnEnter) gameObject().destroy();
    if (disableOtherOnEnter) other.setEnabled(false);
  }
  void onTriggerExit2D(Collider2D& other) override {
    log->push_back(gameObject().name() + " exit:" + other.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    scene = &SceneManager::instance().current();
  }
  void TearDown() override { Engine::instance().reset(); }

  void frame() { Engine::instance().step(1.0f / 60.0f); }

  GameObject* box(const std::string& name, Vec2 position, Vec2 size, bool trigger = true,
                  GameObject* parent = nullptr) {
    GameObject* o = scene->createObject(name, parent);
    o->transform().setLocalPosition(position);
    auto* c = o->addComponent<BoxCollider2D>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    auto* r = o->addComponent<Recorder>();
    r->log = &log;
    return o;
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

// An L: a bottom arm 4 long and 1 thick and a left arm 4 high; the square
// between the arms is empty.
const std::vector<Vec2> kLCounterClockwise{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

struct LCase {
  const char* what;
  Vec2 boxCentre;
  bool overlaps;
};

// The L sits under a parent at (100, 50), scale 2, mirrored: in the world its
// bottom arm covers x 92..100, y 50..52 and its upright arm x 98..100,
// y 50..58; the notch x 92..98, y 52..58 is empty.
const LCase kLCases[] = {
    {"box in the notch, inside the bounds", {95.0f, 55.0f}, false},
    {"box on the bottom arm", {95.0f, 51.0f}, true},
    {"box on the upright arm", {99.0f, 57.0f}, true},
    {"where the arm would be without the mirror", {105.0f, 51.0f}, false},
    {"top of the arm, reached only at scale 2", {99.6f, 58.4f}, true},
    {"box touching the outer edge", {100.5f, 51.0f}, true},
    {"box far away", {0.0f, 0.0f}, false},
};

TEST_F(PhysicsTest, ConcavePolygonAgainstBoxThroughMirroredScaledParent) {
  for (bool clockwise : {false, true}) {
    for (const LCase& c : kLCases) {
      SCOPED_TRACE(std::string(c.what) + (clockwise ? " (clockwise)" : " (counter-clockwise)"));
      Engine::instance().reset();
      scene = &SceneManager::instance().current();
      log.clear();

      GameObject* parent = scene->createObject("parent");
      parent->transform().setLocalPosition({100.0f, 50.0f});
      parent->transform().setLocalScale({2.0f, 2.0f});
      parent->transform().setMirrored(true);
      GameObject* hull = scene->createObject("hull", parent);
      auto* poly = hull->addComponent<PolygonCollider2D>();
      poly->setIsTrigger(true);
      poly->setPathCount(1);
      poly->setPath(0, clockwise ? reversed(kLCounterClockwise) : kLCounterClockwise);
      hull->addComponent<Rigidbody2D>();
      hull->addComponent<Recorder>()->log = &log;

      GameObject* probe = box("probe", c.boxCentre, {1.0f, 1.0f}, false);
      EXPECT_EQ(poly->overlaps(*probe->getComponent<Collider2D>()), c.overlaps);

      frame();
      if (c.overlaps)
        EXPECT_EQ(log, (std::vector<std::string>{"hull enter:probe", "probe enter:hull"}));
      else
        EXPECT_TRUE(log.empty());
    }
  }
}

// A ship losing its hull outline at death: the pair ends at once, the world
// forgets the collider at the end of the frame, and a new outline pairs anew.
TEST_F(PhysicsTest, RemovedColliderEndsItsPairsAndAnotherCanBeAdded) {
  GameObject* hull = box("hull", {0, 0}, {2, 2});
  GameObject* bullet = box("bullet", {0.5f, 0}, {1, 1});
  bullet->addComponent<Rigidbody2D>();
  frame();
  ASSERT_EQ(Physics2D::pairCount(), 1u);
  const std::size_t colliders = Physics2D::colliderCount();
  log.clear();
  EXPECT_TRUE(hull->removeComponent<BoxCollider2D>());
  EXPECT_EQ(log, (std::vector<std::string>{"hull exit:bullet", "bullet exit:hull"}));
  EXPECT_EQ(Physics2D::pairCount(), 0u);
  EXPECT_TRUE(Physics2D::raycastAll({-5, 0}, {1, 0}).size() == 1u) << "only the bullet is left to meet";
  frame();
  EXPECT_EQ(Physics2D::colliderCount(), colliders - 1);
  log.clear();
  hull->addComponent<BoxCollider2D>()->setSize({2, 2});
  frame();
  // The older collider of the pair, now the bullet's, hears first.
  EXPECT_EQ(log, (std::vector<std::string>{"bullet enter:hull", "hull enter:bullet"}));
}

TEST_F(PhysicsTest, ListenerRemovedByAnEarlierListenerOfTheSameCallHearsNothing) {
  struct Remover : Behaviour, TriggerListener {
    Component* target = nullptr;
    void onTriggerEnter2D(Collider2D&) override { gameObject().removeComponent(target); }
  };
  GameObject* hull = scene->createObject("hull");
  hull->addComponent<BoxCollider2D>()->setIsTrigger(true);
  auto* remover = hull->addComponent<Remover>();
  auto* recorder = hull->addComponent<Recorder>();
  recorder->log = &log;
  remover->target = recorder;
  box("bullet", {0.5f, 0}, {1, 1})->addComponent<Rigidbody2D>();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"bullet enter:hull"}));
}

TEST_F(PhysicsTest, EnterAndExitOncePerPair) {
  GameObject* a = box("a", {0, 0}, {2, 2});
  GameObject* b = box("b", {10, 0}, {2, 2}, false);
  b->addComponent<Rigidbody2D>();
  frame();
  EXPECT_TRUE(log.empty());

  b->transform().setLocalPosition({1.5f, 0});
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter:b", "b enter:a"}));
  EXPECT_TRUE(Physics2D::pairActive(*a->getComponent<Collider2D>(), *b->getComponent<Collider2D>()));

  log.clear();
  b->transform().setLocalPosition({3.5f, 0});
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a exit:b", "b exit:a"}));
  EXPECT_EQ(Physics2D::pairCount(), 0u);
}

TEST_F(PhysicsTest, EveryColliderPairCountsOnce) {
  // Two colliders on one object make two pairs with a third: each is told.
  GameObject* a = box("a", {0, 0}, {2, 2});
  a->addComponent<BoxCollider2D>()->setIsTrigger(true);
  box("b", {0.5f, 0}, {2, 2}, false);
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter:b", "b enter:a", "a enter:b", "b enter:a"}));
  EXPECT_EQ(Physics2D::pairCount(), 2u);
}

enum class Ending { DisableCollider, DeactivateObject, DestroyObject };

struct EndingCase {
  const char* what;
  Ending ending;
  std::vector<std::string> expected;
};

TEST_F(PhysicsTest, ExitWhenAColliderStopsTakingPart) {
  const EndingCase cases[] = {
      // Each pair tells the side of the earlier-made collider first.
      {"collider disabled", Ending::DisableCollider, {"target exit:bullet", "bullet exit:target"}},
      {"object deactivated", Ending::DeactivateObject, {"target exit:bullet", "bullet exit:target"}},
      // The destroyed side hears nothing more; the other side hears the exit.
      {"object destroyed", Ending::DestroyObject, {"target exit:bullet"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::instance().reset();
    scene = &SceneManager::instance().current();
    log.clear();
    box("target", {0, 0}, {2, 2});
    GameObject* bullet = box("bullet", {0.5f, 0}, {0.5f, 0.5f}, false);
    frame();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    switch (c.ending) {
      case Ending::DisableCollider: bullet->getComponent<Collider2D>()->setEnabled(false); break;
      case Ending::DeactivateObject: bullet->setActive(false); break;
      case Ending::DestroyObject: bullet->destroy(); break;
    }
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(Physics2D::pairCount(), 0u);
  }
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
  box("target", {0, 0}, {2, 2});
  GameObject* bullet = box("bullet", {0.5f, 0}, {0.5f, 0.5f}, false);
  frame();
  bullet->getComponent<Collider2D>()->setEnabled(false);
  frame();
  log.clear();
  bullet->getComponent<Collider2D>()->setEnabled(true);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"target enter:bullet", "bullet enter:target"}));
}

TEST_F(PhysicsTest, BulletThatDestroysItselfOnEnterHitsOnlyOnce) {
  // A bullet overlapping two hulls at once removes itself on the first hit:
  // the second hull's enter must not reach it, and nobody hears of a pair
  // that it never heard enter. The bullet is made first, so it hears first.
  GameObject* bullet = box("bullet", {1.25f, 0}, {1, 1}, false);
  bullet->getComponent<Recorder>()->destroySelfOnEnter = true;
  box("hullA", {0, 0}, {2, 2});
  box("hullB", {2.5f, 0}, {2, 2});
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"bullet enter:hullA"}));
  EXPECT_EQ(Physics2D::pairCount(), 0u);
}

TEST_F(PhysicsTest, HullHearsTheExitOfABulletThatHitIt) {
  box("hull", {0, 0}, {2, 2});
  GameObject* bullet = box("bullet", {0.5f, 0}, {1, 1}, false);
  bullet->getComponent<Recorder>()->destroySelfOnEnter = true;
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"hull enter:bullet", "bullet enter:hull", "hull exit:bullet"}));
}

TEST_F(PhysicsTest, ColliderDisabledInsideEnterEndsThePairOnce) {
  GameObject* a = box("a", {0, 0}, {2, 2});
  box("b", {0.5f, 0}, {2, 2}, false);
  a->getComponent<Recorder>()->disableOtherOnEnter = true;
  frame();
  frame();
  // b never heard the enter, so it does not hear the exit either.
  EXPECT_EQ(log, (std::vector<std::string>{"a enter:b", "a exit:b"}));
}

TEST_F(PhysicsTest, WhichCollidersPair) {
  struct Case {
    const char* what;
    bool firstTrigger, secondTrigger;
    bool shareBody;
    bool bodySimulated;
    bool pairs;
  };
  const Case cases[] = {
      {"trigger with solid", true, false, false, true, true},
      {"two solids", false, false, false, true, false},
      {"parts of one body", true, true, true, true, false},
      {"body not simulated", true, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::instance().reset();
    scene = &SceneManager::instance().current();
    log.clear();
    GameObject* first = box("first", {0, 0}, {2, 2}, c.firstTrigger);
    auto* body = first->addComponent<Rigidbody2D>();
    body->setSimulated(c.bodySimulated);
    box("second", {0.5f, 0}, {2, 2}, c.secondTrigger, c.shareBody ? first : nullptr);
    frame();
    EXPECT_EQ(!log.empty(), c.pairs);
  }
}

TEST_F(PhysicsTest, ChildColliderWithoutBodyPairsWithItsParent) {
  // Bullets live under the arena's trigger area and must hear leaving it.
  GameObject* arena = box("arena", {0, 0}, {100, 100});
  GameObject* bullet = box("bullet", {0, 0}, {1, 1}, false, arena);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"arena enter:bullet", "bullet enter:arena"}));
  log.clear();
  bullet->transform().setLocalPosition({200, 0});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"arena exit:bullet", "bullet exit:arena"}));
}

TEST_F(PhysicsTest, OnePolygonInsideAnotherOverlaps) {
  // No edges cross when one outline holds the other entirely.
  box("outer", {0, 0}, {10, 10});
  box("inner", {1, 1}, {1, 1}, false);
  frame();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, RaycastReturnsEveryHitNearestFirst) {
  // Made far to near, so creation order is not distance order.
  box("far", {30, 0}, {2, 2});
  box("near", {10, 0}, {2, 2});
  box("middle", {20, 0}, {2, 2}, false);
  box("aside", {20, 10}, {2, 2});

  auto hits = Physics2D::raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "middle");
  EXPECT_EQ(hits[2].collider->gameObject().name(), "far");
  EXPECT_FLOAT_EQ(hits[0].distance, 9.0f);
  EXPECT_FLOAT_EQ(hits[0].point.x, 9.0f);
  EXPECT_FLOAT_EQ(hits[0].point.y, 0.0f);
  EXPECT_FLOAT_EQ(hits[0].normal.x, -1.0f);
  EXPECT_FLOAT_EQ(hits[2].distance, 29.0f);

  auto limited = Physics2D::raycastAll({0, 0}, {5, 0}, 20.0f);
  ASSERT_EQ(limited.size(), 2u);
  EXPECT_FLOAT_EQ(limited[1].fraction, 19.0f / 20.0f);

  EXPECT_TRUE(Physics2D::raycastAll({0, 0}, {0, 0}).empty());
  EXPECT_EQ(Physics2D::raycast({0, 0}, {-1, 0}).collider.get(), nullptr);
}

TEST_F(PhysicsTest, RaycastFromInsideAColliderMeetsItFirst) {
  box("own hull", {0, 0}, {4, 4});
  box("target", {10, 0}, {2, 2});
  auto hits = Physics2D::raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "own hull");
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider->gameObject().name(), "target");
}

TEST_F(PhysicsTest, RaycastPassesThroughTheNotchOfAConcaveHull) {
  GameObject* hull = scene->createObject("hull");
  auto* poly = hull->addComponent<PolygonCollider2D>();
  poly->setPoints(reversed(kLCounterClockwise));
  // Along y = 3 from the right: the notch is empty, the upright arm (x 0..1) is met at x = 1.
  auto hit = Physics2D::raycast({10, 3}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit.point.x, 1.0f);
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  EXPECT_FLOAT_EQ(hit.normal.x, 1.0f);
  // Through the mirrored object the arm is on the other side.
  hull->transform().setMirrored(true);
  hit = Physics2D::raycast({-10, 3}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit.point.x, -1.0f);
}

TEST_F(PhysicsTest, QueriesSkipCollidersThatTakeNoPart) {
  GameObject* o = box("gone", {10, 0}, {2, 2});
  o->destroy();
  EXPECT_TRUE(Physics2D::raycastAll({0, 0}, {1, 0}).empty());
  frame();
  EXPECT_EQ(Physics2D::colliderCount(), 0u);
}

TEST_F(PhysicsTest, BadPolygonPathsAreRefused) {
  GameObject* o = scene->createObject("o");
  auto* poly = o->addComponent<PolygonCollider2D>();
  const auto before = poly->points();
  poly->setPath(3, kLCounterClockwise);
  poly->setPath(0, {{0, 0}, {std::nanf(""), 1}, {1, 1}});
  EXPECT_EQ(poly->points(), before);
  poly->setPoints({{0, 0}, {1, 1}});  // a line holds nothing
  EXPECT_TRUE(poly->localPaths().empty());
  EXPECT_FALSE(poly->overlapPoint({0.5f, 0.5f}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Colliders on world objects (camera units, 1080 high whatever the screen)
// and on canvas elements (reference units scaled onto the screen, or pixel
// units in a nested canvas) meet in one space, screen pixels, where they are
// drawn: the camera's and the canvas's mappings are the drawing's own.
TEST_F(PhysicsTest, WorldAndCanvasCollidersMeetWhereTheyAreDrawnAtEveryScreenSize) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{2960, 1440}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen::setSize(size.w, size.h);
    log.clear();
    GameObject* cameraObject = scene->createObject("camera");
    cameraObject->addComponent<Camera>()->setOrthographicSize(540.0f);
    GameObject* canvasObject = scene->createObject("canvas");
    canvasObject->addComponent<Canvas>();  // 1920x1080 reference, height matched
    GameObject* layer = scene->createObject("pixels", canvasObject);
    layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    RectTransform::of(*layer).stretchToParent();

    // A world box 100 units right of the camera: drawn 100 x (h / 1080) pixels right of the centre.
    const float ppu = static_cast<float>(size.h) / 1080.0f;
    GameObject* world = box("world", {100.0f, 0.0f}, {20.0f, 20.0f});
    const Vec2 drawnCentre = cameraObject->getComponent<Camera>()->worldToScreenPoint({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(drawnCentre.x, size.w * 0.5f + 100.0f * ppu);

    // A pixel-canvas bullet placed on that drawn point, and one just beside the drawn box.
    GameObject* hit = box("hit", {}, {4.0f, 4.0f}, true, layer);
    RectTransform::of(*hit).setWorldPosition(drawnCentre);
    GameObject* miss = box("miss", {}, {4.0f, 4.0f}, true, layer);
    RectTransform::of(*miss).setWorldPosition(drawnCentre + Vec2{10.0f * ppu + 2.5f, 0.0f});
    // A reference-unit element: 10 units, the canvas's scale factor (h / 1080) pixels each.
    GameObject* reference = box("reference", {}, {10.0f, 10.0f}, true, canvasObject);
    RectTransform::of(*reference).setWorldPosition(drawnCentre + Vec2{0.0f, 10.0f * ppu + 4.0f * ppu});
    frame();
    EXPECT_TRUE(Physics2D::pairActive(*world->getComponent<Collider2D>(), *hit->getComponent<Collider2D>()));
    EXPECT_FALSE(Physics2D::pairActive(*world->getComponent<Collider2D>(), *miss->getComponent<Collider2D>()));
    EXPECT_TRUE(Physics2D::pairActive(*world->getComponent<Collider2D>(), *reference->getComponent<Collider2D>()));
    EXPECT_NEAR(world->getComponent<Collider2D>()->bounds().width, 20.0f * ppu, 1e-3f);

    // A laser from a canvas point meets the world box at its drawn edge.
    const Vec2 from = drawnCentre - Vec2{300.0f, 0.0f};
    const RaycastHit2D first = Physics2D::raycast(from, {1.0f, 0.0f});
    ASSERT_TRUE(first);
    EXPECT_EQ(&first.collider->gameObject(), world);
    EXPECT_NEAR(first.point.x, drawnCentre.x - 10.0f * ppu, 1e-2f);
    EXPECT_NEAR(Physics2D::toPhysicsSpace(*world).x, drawnCentre.x, 1e-3f);

    for (GameObject* o : {cameraObject, canvasObject, world}) o->destroy();
    frame();
  }
}

}  // namespace
}  // namespace engine
