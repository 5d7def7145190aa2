// The frame's layout walks the tree once, handing each parent's size down,
// while a setter or a query works from the parent chain. Both must place every
// element the same, and no change above an element may leave it where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/Screen.h"

namespace engine::test {
namespace {

class LayoutPassTest : public UiFixture {
 protected:
  // A deep, mixed tree: stretched and corner anchors, off-centre pivots, a
  // scaled and turned element, a plain object without a rectangle, and a
  // nested canvas with a reference resolution of its own holding a pixel canvas.
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* panel = element("panel", {900, 600}, {40, -30});
    panel->setPivot({0.25f, 0.75f});
    elements.push_back(panel);
    RectTransform* frame = element("frame", {-20, -40}, {3, 7}, &panel->gameObject());
    frame->setAnchors({0.1f, 0.0f}, {0.9f, 1.0f});
    frame->setLocalScale({1.5f, 0.75f});
    frame->setRotation(12.0f);
    elements.push_back(frame);
    GameObject* plain = scene().createObject("plain", &frame->gameObject());
    plain->transform().setLocalPosition({11, -13});
    RectTransform* underPlain = element("underPlain", {60, 30}, {5, 5}, plain);
    underPlain->setAnchors({0, 0}, {1, 1});
    elements.push_back(underPlain);
    GameObject* half = scene().createObject("half", &frame->gameObject());
    nested = half->addComponent<Canvas>();
    nested->setReferenceResolution({960, 540});
    RectTransform& halfRect = RectTransform::of(*half);
    halfRect.setAnchors({0.2f, 0.3f}, {0.8f, 0.9f});
    halfRect.setSizeDelta({10, -4});
    halfRect.setAnchoredPosition({-6, 9});
    elements.push_back(&halfRect);
    box = element("box", {40, 40}, {25, -35}, half);
    elements.push_back(box);
    GameObject* pixels = scene().createObject("pixels", half);
    pixels->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    RectTransform& pixelRect = RectTransform::of(*pixels);
    pixelRect.stretchToParent();
    elements.push_back(&pixelRect);
    RectTransform* leaf = element("leaf", {30, 20}, {-70, 15}, pixels);
    leaf->setAnchors({1, 0}, {1, 0});
    leaf->setPivot({1, 0});
    elements.push_back(leaf);
    RectTransform* deep = leaf;
    for (int i = 0; i < 6; ++i) {
      deep = element(("deep" + std::to_string(i)).c_str(), {-2, -2}, {1, -1}, &deep->gameObject());
      deep->setAnchors({0, 0}, {1, 1});
      deep->setPivot({0.1f * i, 1.0f - 0.1f * i});
      elements.push_back(deep);
    }
  }

  struct Placed {
    Vec2 local;
    float unitScale;
  };
  std::vector<Placed> placements() const {
    std::vector<Placed> out;
    for (const RectTransform* e : elements)
      out.push_back({e->gameObject().transform().localPosition(), e->gameObject().transform().unitScale()});
    return out;
  }

  // The chain's answer, written through a setter, for every element.
  std::vector<Placed> placementsFromTheChain() {
    for (RectTransform* e : elements) e->setAnchoredPosition(e->anchoredPosition());
    return placements();
  }

  void expectTransformsAgreeWithQueries() {
    for (const RectTransform* e : elements) {
      SCOPED_TRACE(e->gameObject().name());
      expectNear(e->gameObject().transform().position(), e->worldPosition(), 0.01f);
    }
  }

  std::vector<RectTransform*> elements;
  Canvas* nested = nullptr;
  RectTransform* box = nullptr;  // in the nested canvas's own units
};

TEST_F(LayoutPassTest, FramePassPlacesEveryElementExactlyAsTheChainDoes) {
  struct Case {
    int w, h;
    float match;
  };
  for (const Case c : {Case{1920, 1080, 1.0f}, Case{2340, 1080, 0.0f}, Case{2960, 1440, 0.5f}, Case{800, 1280, 0.3f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::setSize(c.w, c.h);
    canvas->setMatchWidthOrHeight(c.match);
    Canvas::layoutAll();
    const std::vector<Placed> fromPass = placements();
    const std::vector<Placed> fromChain = placementsFromTheChain();
    ASSERT_EQ(fromPass.size(), fromChain.size());
    for (std::size_t i = 0; i < fromPass.size(); ++i) {
      SCOPED_TRACE(elements[i]->gameObject().name());
      // Bit for bit: screenshots and pinned layouts must not move by a rounding.
      EXPECT_EQ(fromPass[i].local.x, fromChain[i].local.x);
      EXPECT_EQ(fromPass[i].local.y, fromChain[i].local.y);
      EXPECT_EQ(fromPass[i].unitScale, fromChain[i].unitScale);
    }
    expectTransformsAgreeWithQueries();
  }
}

TEST_F(LayoutPassTest, ChangesAboveAnElementReachItAtOnceAndAfterTheNextFrame) {
  RectTransform* panel = elements[0];
  RectTransform* leaf = elements[6];
  RectTransform* deepest = elements.back();
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<RectTransform*> moved;  // every element the change must move
  };
  // A nested canvas's new scale keeps its pixel layer where it was; a moved
  // leaf leaves the nested canvas's own elements alone.
  const std::vector<RectTransform*> all{box, leaf, deepest};
  const std::vector<Change> changes = {
      {"parent size delta", [&] { panel->setSizeDelta({700, 500}); }, all},
      {"parent anchors", [&] { elements[1]->setAnchors({0.0f, 0.2f}, {0.6f, 1.0f}); }, all},
      {"parent pivot", [&] { panel->setPivot({0.9f, 0.1f}); }, all},
      {"parent offsets", [&] { elements[3]->setOffsetMax({-40, 25}); }, all},
      {"parent scale", [&] { elements[1]->setLocalScale({0.5f, 2.0f}); }, all},
      {"screen size", [&] { Screen::setSize(2960, 1440); }, all},
      {"canvas match", [&] { canvas->setMatchWidthOrHeight(0.0f); }, all},
      {"nested canvas scale", [&] { nested->setReferenceResolution({480, 270}); }, {box}},
      {"moved to another parent", [&] { leaf->gameObject().setParent(&panel->gameObject(), false); },
       {leaf, deepest}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    stepFrames();
    const std::vector<RectTransform*>& watched = change.moved;
    std::vector<Rect> before;
    for (const RectTransform* e : watched) before.push_back(e->worldRect());
    change.apply();
    // The same frame: queries see the change before any layout pass ran.
    std::vector<Rect> now;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      SCOPED_TRACE(watched[i]->gameObject().name());
      now.push_back(watched[i]->worldRect());
      const Rect& a = before[i];
      const Rect& b = now[i];
      EXPECT_TRUE(a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height);
    }
    // The next frame: the pass leaves the rectangles as the queries had them
    // and brings every Transform along.
    stepFrames();
    for (std::size_t i = 0; i < watched.size(); ++i) expectRectNear(watched[i]->worldRect(), now[i], 0.01f);
    expectTransformsAgreeWithQueries();
  }
}

TEST_F(LayoutPassTest, ElementsOfAnInactiveBranchFollowTooAndShowThemselvesInPlace) {
  RectTransform* frame = elements[1];
  RectTransform* leaf = elements[6];
  frame->gameObject().setActive(false);
  stepFrames();
  elements[0]->setSizeDelta({500, 300});
  Screen::setSize(2340, 1080);
  stepFrames();
  const Rect expected = leaf->worldRect();
  frame->gameObject().setActive(true);
  expectRectNear(leaf->worldRect(), expected, 0.01f);
  expectTransformsAgreeWithQueries();
}

TEST_F(LayoutPassTest, SiblingOrderAndANewElementAreLaidOutInTheirPlace) {
  RectTransform* panel = elements[0];
  RectTransform* late = element("late", {0, 0}, {}, &panel->gameObject());
  late->setAnchors({0.5f, 0.0f}, {1.0f, 0.5f});
  late->gameObject().setAsFirstSibling();
  stepFrames();
  const Rect panelRect = panel->worldRect();
  // Unturned and unscaled: the lower-right quarter of the panel.
  expectRectNear(late->worldRect(), {panelRect.x + panelRect.width / 2, panelRect.y, panelRect.width / 2,
                                     panelRect.height / 2}, 0.01f);
  expectTransformsAgreeWithQueries();
  expectNear(late->gameObject().transform().position(), late->worldPosition(), 0.01f);
}

TEST_F(LayoutPassTest, RemovingAndAddingANestedCanvasChangesTheUnitsBelowIt) {
  Screen::setSize(2960, 1440);  // 4/3 pixels per reference unit
  GameObject* layer = scene().createObject("layer", canvasObject);
  layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  RectTransform::of(*layer).stretchToParent();
  RectTransform* dot = element("dot", {30, 30}, {}, layer);
  stepFrames();
  EXPECT_NEAR(dot->worldRect().width, 30, 0.01f);

  ASSERT_TRUE(layer->removeComponent<Canvas>());
  EXPECT_NEAR(dot->worldRect().width, 40, 0.01f);
  stepFrames();
  EXPECT_NEAR(dot->worldRect().width, 40, 0.01f);
  expectNear(dot->gameObject().transform().lossyScale(), {4.0f / 3.0f, 4.0f / 3.0f});

  layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  EXPECT_NEAR(dot->worldRect().width, 30, 0.01f);
  stepFrames();
  EXPECT_NEAR(dot->worldRect().width, 30, 0.01f);
  expectNear(dot->gameObject().transform().lossyScale(), {1, 1});
}

}  // namespace
}  // namespace engine::test
