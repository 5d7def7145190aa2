// Draws the planet map offscreen at introduction state 1 and for a late
// player (every mine bought, every area open, the transporters on the road)
// and saves the pictures into the build folder ("screenshots/") for a person
// to look at; the checks catch a map that draws nothing or leaves the chain off screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "art/PlanetArt.h"
#include "art/PlanetPopUpArt.h"
#include "art/CounterArt.h"
#include "art/MenuArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetScrollRect.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

class PlanetScreenshotTest : public PlanetDrawnChainTest {
 protected:
  void SetUp() override {
    PlanetDrawnChainTest::SetUp();
    std::filesystem::create_directories("screenshots");
  }

  void save(const std::string& name, int width) {
    const engine::Picture picture = engine::Backend::capture();
    EXPECT_EQ(picture.width, width);
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name));
  }

  // The centre of a map object on the screen lies inside the screen.
  static void expectOnScreen(const engine::GameObject& object, int width, int height) {
    const engine::Vec2 c = engine::RectTransform::of(const_cast<engine::GameObject&>(object)).worldRect().center();
    EXPECT_GE(c.x, 0.0f) << object.name();
    EXPECT_LE(c.x, static_cast<float>(width)) << object.name();
    EXPECT_GE(c.y, 0.0f) << object.name();
    EXPECT_LE(c.y, static_cast<float>(height)) << object.name();
  }
};

struct Size {
  int width, height;
  const char* suffix;
};
constexpr Size kSizes[] = {{1920, 1080, ""}, {2340, 1080, "-wide"}};

TEST_F(PlanetScreenshotTest, IntroductionStateOne) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.suffix);
    TearDown();
    SetUp();
    engine::Screen::setSize(size.width, size.height);
    buildScene({});
    stepSeconds(0.5);
    save(std::string("planet-introduction") + size.suffix + ".png", size.width);
    ASSERT_NE(mine(1), nullptr);
    expectOnScreen(mine(1)->gameObject(), size.width, size.height);
    expectOnScreen(terminal()->gameObject(), size.width, size.height);
    expectOnScreen(factory()->gameObject(), size.width, size.height);
    expectOnScreen(boss()->gameObject(), size.width, size.height);
  }
}

TEST_F(PlanetScreenshotTest, LatePlayerWithTheWholeChainRunning) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.suffix);
    TearDown();
    SetUp();
    engine::Screen::setSize(size.width, size.height);
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 60;
    start.minesOwned = 15;
    for (std::size_t i = 0; i < 15; ++i) start.mineLevels[i] = static_cast<std::uint16_t>(10 + 20 * i);
    start.collectorLevel = 450;
    start.bossLevel = 600;
    buildScene(start);
    stepSeconds(20.0);
    // The whole map at the smallest zoom, so every area's transporters are in the picture.
    planet->viewContent->getComponentInParent<PlanetScrollRect>()->setCurrentZoom(0.7f);
    stepSeconds(1.0);
    save(std::string("planet-late") + size.suffix + ".png", size.width);
    EXPECT_EQ(terminal()->transporters().size(), 11u);
    EXPECT_EQ(boss()->carriers().size(), 5u);
    EXPECT_EQ(planet->mines().size(), 15u);
  }
}

}  // namespace
}  // namespace game::testing
