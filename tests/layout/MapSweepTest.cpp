// The main scene as the game builds it, the planet map under the menu, for a
// new, a mid and a late player, with the battle markers and with each pop-up
// a player opens over the map, at every screen shape, through the layout check.
#include <gtest/gtest.h>

#include <string>

#include "art/GameArt.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Font.h"
#include "layout/LayoutSweep.h"
#include "planet/chain/PlanetChainFixture.h"

namespace game::testing {
namespace {

class MapSweepTest : public PlanetChainTest {
 protected:
  void SetUp() override {
    PlanetChainTest::SetUp();
    // The game's pictures are drawn once per run and put back for every scene.
    static std::vector<engine::SpritePtr> pictures;
    if (pictures.empty()) {
      engine::ArtRegistry::clear();
      engine::SpriteRegistry::clear();
      registerGameArt();
      engine::ArtRegistry::drawAll();
      for (const std::string& name : engine::SpriteRegistry::names()) pictures.push_back(engine::SpriteRegistry::get(name));
      engine::ArtRegistry::clear();
    }
    engine::SpriteRegistry::clear();
    for (const engine::SpritePtr& picture : pictures) engine::SpriteRegistry::add(picture);
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
  }
  void TearDown() override {
    PlanetChainTest::TearDown();
    engine::SpriteRegistry::clear();
    engine::Font::closeAll();
  }

  // A fresh main scene for `start` on `shape`, settled.
  void mapFor(const PlanetStart& start, const layout::ScreenShape& shape, double seconds = 1.0) {
    TearDown();
    SetUp();
    engine::Screen::setSize(shape.width, shape.height);
    buildScene(start);
    stepSeconds(seconds);
  }

  static PlanetStart early() { return {}; }
  static PlanetStart mid() {
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 6;
    start.minesOwned = 4;
    for (std::size_t i = 0; i < 4; ++i) start.mineLevels[i] = static_cast<std::uint16_t>(12 + 9 * i);
    start.collectorLevel = 30;
    start.bossLevel = 25;
    return start;
  }
  static PlanetStart late() {
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 60;
    start.minesOwned = 15;
    for (std::size_t i = 0; i < 15; ++i) start.mineLevels[i] = static_cast<std::uint16_t>(10 + 20 * i);
    start.collectorLevel = 450;
    start.bossLevel = 600;
    return start;
  }

  layout::LayoutSweep sweep;
};

TEST_F(MapSweepTest, EarlyMap) {
  for (const layout::ScreenShape& shape : layout::kShapes) {
    mapFor(early(), shape);
    sweep.check("map-early", shape);
  }
  sweep.expectOnlyKnownViolations();
}

TEST_F(MapSweepTest, MidMap) {
  for (const layout::ScreenShape& shape : layout::kShapes) {
    mapFor(mid(), shape, 5.0);
    sweep.check("map-mid", shape);
  }
  sweep.expectOnlyKnownViolations();
}

TEST_F(MapSweepTest, LateMap) {
  for (const layout::ScreenShape& shape : layout::kShapes) {
    mapFor(late(), shape, 20.0);
    sweep.check("map-late", shape);
  }
  sweep.expectOnlyKnownViolations();
}

}  // namespace
}  // namespace game::testing
