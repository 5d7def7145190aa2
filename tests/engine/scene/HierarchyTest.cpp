/*
 * Checks the object tree of a scene: how placement passes from parent to child, how reparenting
 * and sibling order change the tree, and how searches and destruction follow it. The tests build
 * small trees with createObject, change them and compare the result with fixed figures. A local
 * point reaches the world by mirror and scale, then rotation, then the parent's position.
 * Destruction marks an object at once but takes it out at the end of the frame, so a test steps
 * one frame before it looks at what is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Hierarchy : public test::EngineFixture {};

// Compares within 1e-4, since turning by 90 degrees with floating-point sine and cosine leaves
// small rounding errors.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->name());
  return out;
}

TEST_F(Hierarchy, WorldPlacementComposesThroughTheParentChain) {
  struct Case {
    const char* what;
    Vec2 parentPos;
    float parentRot;
    Vec2 parentScale;
    bool parentMirrored;
    Vec2 childLocal;
    Vec2 expectedWorld;
  };
  // In the fourth case {1, 0} is mirrored to {-1, 0} and then turned to {0, -1}; turning first
  // would give {0, 1}. In the last, {1, 1} is scaled to {2, 1}, mirrored to {-2, 1} and moved by 5
  // to {3, 1}.
  const Case cases[] = {
      {"translate", {10, 5}, 0, {1, 1}, false, {1, 2}, {11, 7}},
      {"rotate 90", {0, 0}, 90, {1, 1}, false, {1, 0}, {0, 1}},
      {"scale", {1, 1}, 0, {2, 3}, false, {1, 1}, {3, 4}},
      {"mirror flips x before rotation", {0, 0}, 90, {1, 1}, true, {1, 0}, {0, -1}},
      {"mirror and scale", {5, 0}, 0, {2, 1}, true, {1, 1}, {3, 1}},
  };
  for (const Case& c : cases) {
    GameObject* p = scene().createObject("p");
    p->transform().setLocalPosition(c.parentPos);
    p->transform().setLocalRotation(c.parentRot);
    p->transform().setLocalScale(c.parentScale);
    p->transform().setMirrored(c.parentMirrored);
    GameObject* child = scene().createObject("c", p);
    child->transform().setLocalPosition(c.childLocal);
    expectNear(child->transform().position(), c.expectedWorld, c.what);
    // The point passed in is the child's own world position, so the way back must end at its local
    // origin.
    expectNear(child->transform().inverseTransformPoint(c.expectedWorld), {0, 0}, c.what);
  }
}

TEST_F(Hierarchy, ReparentingKeepsWorldOrLocalPlacement) {
  GameObject* a = scene().createObject("a");
  a->transform().setLocalPosition({100, 0});
  a->transform().setLocalRotation(90);
  a->transform().setLocalScale({2, 2});
  GameObject* b = scene().createObject("b");
  b->transform().setLocalPosition({1, 1});
  b->transform().setLocalRotation(10);

  // To stay at {1, 1} under a, b needs the local position {0.5, 49.5}: scaled to {1, 99}, turned
  // to {-99, 1}, moved by {100, 0}. Its local rotation has to become -80 and its local scale 0.5.
  b->setParent(a, true);
  expectNear(b->transform().position(), {1, 1}, "world kept");
  EXPECT_NEAR(b->transform().rotation(), 10.0f, 1e-3f);
  expectNear(b->transform().lossyScale(), {1, 1}, "world scale kept");

  GameObject* c = scene().createObject("c");
  c->transform().setLocalPosition({1, 0});
  // Keeps {1, 0} as the local position, which a then scales to {2, 0}, turns to {0, 2} and moves
  // to {100, 2}.
  c->setParent(a, false);
  expectNear(c->transform().localPosition(), {1, 0}, "local kept");
  expectNear(c->transform().position(), {100, 2}, "moved with the parent");
}

TEST_F(Hierarchy, ReparentingAMirroredObjectKeepsItsMirror) {
  GameObject* ship = scene().createObject("ship");
  ship->transform().setMirrored(true);
  ship->transform().setLocalPosition({3, 4});
  GameObject* dock = scene().createObject("dock");
  dock->transform().setLocalPosition({1, 1});
  // A point off the origin is needed to see the mirror: {1, 0} lands at {2, 4}, where an
  // unmirrored ship would put it at {4, 4}.
  const Vec2 tip = ship->transform().transformPoint({1, 0});
  ship->setParent(dock, true);
  EXPECT_TRUE(ship->transform().mirrored());
  expectNear(ship->transform().transformPoint({1, 0}), tip, "mirrored point kept");
  // The flip must stay in the mirrored flag and not turn into a negative x scale.
  expectNear(ship->transform().localScale(), {1, 1}, "scale kept positive");
}

TEST_F(Hierarchy, SetPositionMovesInWorldSpace) {
  GameObject* p = scene().createObject("p");
  p->transform().setLocalPosition({10, 10});
  p->transform().setLocalScale({2, 2});
  GameObject* c = scene().createObject("c", p);
  c->transform().setPosition({14, 10});
  // The parent's offset is taken off and its scale divided out: (14 - 10) / 2 = 2 and (10 - 10) /
  // 2 = 0.
  expectNear(c->transform().localPosition(), {2, 0}, "local");
  expectNear(c->transform().position(), {14, 10}, "world");
}

TEST_F(Hierarchy, CyclesAndForeignParentsAreRefused) {
  GameObject* a = scene().createObject("a");
  GameObject* b = scene().createObject("b", a);
  LogCapture capture;
  // b is already under a, so this would close a loop that a walk up the parents could not leave.
  a->setParent(b);
  a->setParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  Scene other;
  GameObject* stranger = other.createObject("s");
  // A parent from another scene is refused, so stranger stays a root of its own scene.
  stranger->setParent(a);
  EXPECT_EQ(stranger->parent(), nullptr);
  EXPECT_TRUE(capture.contains("setParent"));
}

TEST_F(Hierarchy, SiblingOrderCanBeSet) {
  GameObject* p = scene().createObject("p");
  for (const char* n : {"a", "b", "c", "d"}) scene().createObject(n, p);
  // From a b c d the three moves give d a b c, then d b c a, then d c b a.
  p->findChild("d")->setAsFirstSibling();
  p->findChild("a")->setAsLastSibling();
  p->findChild("c")->setSiblingIndex(1);
  EXPECT_EQ(names(p->children()), (std::vector<std::string>{"d", "c", "b", "a"}));
  EXPECT_EQ(p->findChild("b")->siblingIndex(), 2);
  p->findChild("b")->setSiblingIndex(99);  // clamped
  EXPECT_EQ(names(p->children()), (std::vector<std::string>{"d", "c", "a", "b"}));
  // A null parent makes the object a root, placed after the existing ones.
  p->findChild("c")->setParent(nullptr);
  EXPECT_EQ(names(scene().roots()), (std::vector<std::string>{"p", "c"}));
  p->findChild("d")->destroy();
  stepFrame();
  EXPECT_EQ(names(p->children()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Hierarchy, FindWithTagSkipsInactiveAndDestroyingObjects) {
  GameObject* hidden = scene().createObject("hidden");
  hidden->setTag("ApiRequest");
  hidden->setActive(false);
  GameObject* dying = scene().createObject("dying");
  dying->setTag("ApiRequest");
  dying->destroy();
  GameObject* live = scene().createObject("live");
  live->setTag("ApiRequest");
  GameObject* later = scene().createObject("later");
  later->setTag("ApiRequest");
  // hidden and dying were created earlier but do not count, dying even before a frame has taken it
  // out. Of the two that remain, the one created first is returned.
  EXPECT_EQ(scene().findWithTag("ApiRequest"), live);
  EXPECT_EQ(names(scene().findAllWithTag("ApiRequest")), (std::vector<std::string>{"live", "later"}));
  EXPECT_EQ(scene().findWithTag("Nothing"), nullptr);
  EXPECT_TRUE(live->compareTag("ApiRequest"));
}

TEST_F(Hierarchy, ChildAddedUnderADestroyingParentGoesWithIt) {
  GameObject* p = scene().createObject("p");
  p->destroy();
  // The mark passes to a child on creation and, further down, on setParent, so nothing is left
  // hanging below a parent that is about to go.
  GameObject* late = scene().createObject("late", p);
  EXPECT_TRUE(late->isDestroying());
  GameObject* moved = scene().createObject("moved");
  moved->setParent(p);
  EXPECT_TRUE(moved->isDestroying());
  stepFrame();
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Hierarchy, ComponentLookupThroughTheTree) {
  struct Marker : Behaviour {
    int id = 0;
  };
  GameObject* root = scene().createObject("root");
  GameObject* mid = scene().createObject("mid", root);
  GameObject* leaf = scene().createObject("leaf", mid);
  mid->addComponent<Marker>()->id = 1;
  leaf->addComponent<Marker>()->id = 2;
  // root has no Marker of its own, so the search goes down and meets mid before leaf.
  EXPECT_EQ(root->getComponentInChildren<Marker>()->id, 1);
  // The upward search begins with the object itself, so leaf finds its own marker before mid's.
  EXPECT_EQ(leaf->getComponentInParent<Marker>()->id, 2);
  mid->setActive(false);
  // leaf was not switched off itself but sits under the inactive mid, so both are passed over
  // unless the argument asks for inactive objects too.
  EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Marker>(true)->id, 1);
}

}  // namespace
