// The main scene's bullet layer against a battle built the way the battle
// screen builds it: a pixel canvas under the full-screen menu holding a ship
// outline, bullets made under the object tagged "Bullets". Both must meet
// where they are drawn, and the layer's trigger area must let a bullet go
// exactly when it is a twentieth of the screen beyond its edge (the area is
// 1.1 times the screen about its centre), at every screen size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DatabaseVersioning.h"
#include "data/GlobalConstants.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "server/AppGeneralApiCalls.h"
#include "shell/GameController.h"
#include "shell/SceneParameters.h"
#include "shell/core/ShellCoreFixture.h"

namespace game::testing {
namespace {

// Leaves the bullet layer's area the way a battle bullet does: it removes itself.
class TestBullet : public engine::Behaviour, public engine::TriggerListener {
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override {
    if (other.gameObject().compareTag("Hull")) hits.push_back(other.gameObject().name());
  }
  void onTriggerExit2D(engine::Collider2D& other) override {
    if (other.gameObject().compareTag(GlobalConstants::TAG_BULLETS)) gameObject().destroy();
  }
  std::vector<std::string> hits;
};

struct ScreenSize {
  int width, height;
};

class BulletAreaTest : public ShellCoreTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    ShellCoreTest::SetUp();
    DatabaseVersioning::doVersioning();
    engine::Screen::setSize(GetParam().width, GetParam().height);
    auto snapshot = AppGeneralApiCalls::handleAppStartResponse(false, snapshotText(), 0);
    ASSERT_TRUE(snapshot.has_value());
    SceneParameters::setMainAppStartResponse(snapshot);
    SceneParameters::setMainSessionID("session-1");
    scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_MAIN);
    game = GameController::find();
    ASSERT_NE(game, nullptr);
    stepFrame();
    bullets = game->bullets.get();
    ASSERT_NE(bullets, nullptr);
    // The arena's drawing layer: screen pixels with the origin at the centre.
    engine::GameObject* menu = scene().findWithTag(GlobalConstants::TAG_FULLSCREENMENU);
    ASSERT_NE(menu, nullptr);
    arena = scene().createObject("CanvasSpaceship", menu);
    arena->addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
    engine::RectTransform::of(*arena).stretchToParent();
  }

  float width() const { return static_cast<float>(GetParam().width); }
  float height() const { return static_cast<float>(GetParam().height); }

  // A hull at `pixels` from the screen centre: a 200x100 picture whose
  // outline is a diamond inside it.
  engine::GameObject* hull(engine::Vec2 pixels) {
    engine::GameObject* o = scene().createObject("enemy hull", arena);
    o->setTag("Hull");
    auto* image = o->addComponent<engine::Image>();
    image->rectTransform().setSizeDelta({200.0f, 100.0f});
    image->rectTransform().setAnchoredPosition(pixels);
    auto* outline = o->addComponent<engine::PolygonCollider2D>();
    outline->setIsTrigger(true);
    outline->setPoints({{-100, 0}, {0, 50}, {100, 0}, {0, -50}});
    o->addComponent<engine::Rigidbody2D>();
    return o;
  }

  // A 10x10 pixel bullet placed at a screen point, as the weapon places it at its mount.
  TestBullet* bullet(engine::Vec2 screen) {
    engine::GameObject* o = scene().createObject("bullet", bullets);
    auto* image = o->addComponent<engine::Image>();
    image->rectTransform().setSizeDelta({10.0f, 10.0f});
    image->rectTransform().setWorldPosition(screen);
    o->addComponent<engine::BoxCollider2D>()->setSize({10.0f, 10.0f});
    o->addComponent<engine::Rigidbody2D>();
    return o->addComponent<TestBullet>();
  }

  // The screen rectangle a player sees for the object's image.
  static engine::Rect drawnRect(const engine::GameObject& object) {
    const auto corners = object.getComponent<engine::Image>()->rectTransform().worldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }

  GameController* game = nullptr;
  engine::GameObject* bullets = nullptr;
  engine::GameObject* arena = nullptr;
};

TEST_P(BulletAreaTest, ABulletMeetsAHullOutlineWhereBothAreDrawn) {
  const engine::Vec2 centre{width() * 0.5f, height() * 0.5f};
  engine::GameObject* target = hull({300.0f, -100.0f});
  const engine::Rect drawn = drawnRect(*target);
  EXPECT_FLOAT_EQ(drawn.x, centre.x + 200.0f);
  EXPECT_FLOAT_EQ(drawn.y, centre.y - 150.0f);
  EXPECT_FLOAT_EQ(drawn.width, 200.0f);

  // On the diamond's nose, 4 pixels in: a hit. In the picture's corner, off the outline: none.
  TestBullet* onNose = bullet(centre + engine::Vec2{300.0f + 100.0f + 1.0f, -100.0f});
  TestBullet* inCorner = bullet(centre + engine::Vec2{300.0f + 90.0f, -100.0f + 45.0f});
  stepFrame();
  EXPECT_EQ(onNose->hits, (std::vector<std::string>{"enemy hull"}));
  EXPECT_TRUE(inCorner->hits.empty());
  // The bullet's collider is where its picture is.
  const engine::Rect box = onNose->gameObject().getComponent<engine::BoxCollider2D>()->bounds();
  const engine::Rect picture = drawnRect(onNose->gameObject());
  EXPECT_NEAR(box.x, picture.x, 1e-3f);
  EXPECT_NEAR(box.y, picture.y, 1e-3f);
  EXPECT_NEAR(box.width, picture.width, 1e-3f);
}

TEST_P(BulletAreaTest, TheAreaLetsABulletGoExactlyATwentiethOfTheScreenBeyondEachEdge) {
  struct Exit {
    const char* edge;
    engine::Vec2 direction;
  };
  for (const Exit& e : {Exit{"right", {1, 0}}, Exit{"left", {-1, 0}}, Exit{"top", {0, 1}}, Exit{"bottom", {0, -1}}}) {
    SCOPED_TRACE(e.edge);
    const engine::Vec2 centre{width() * 0.5f, height() * 0.5f};
    // Half the area plus half the bullet: the last centre at which they still touch.
    const engine::Vec2 reach{width() * 0.55f + 5.0f, height() * 0.55f + 5.0f};
    const engine::Vec2 last = centre + engine::Vec2{e.direction.x * reach.x, e.direction.y * reach.y};
    TestBullet* b = bullet(centre);
    engine::Handle<engine::GameObject> alive = b->gameObject().handle();
    stepFrame();
    auto& rect = b->gameObject().getComponent<engine::Image>()->rectTransform();
    rect.setWorldPosition(last - e.direction * 0.5f);
    stepFrame();
    ASSERT_TRUE(alive) << "still touching the area";
    rect.setWorldPosition(last + e.direction * 0.5f);
    // By then the bullet is wholly off the visible screen, by the margin.
    const engine::Rect seen = drawnRect(b->gameObject());
    const float gap = std::max({seen.x - width(), -(seen.x + seen.width), seen.y - height(), -(seen.y + seen.height)});
    EXPECT_NEAR(gap, (e.direction.x != 0.0f ? width() : height()) * 0.05f + 0.5f, 1e-2f);
    stepFrame();
    EXPECT_FALSE(alive);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BulletAreaTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{2960, 1440}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::testing
