// The transporters' rules between the roads: empty mines skipped, a full
// load driving home, the area-0 wait, and the fill and unload times.
#include <gtest/gtest.h>

#include "data/GameConstants.h"
#include "engine/scene/GameObject.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetTransporterRoads.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

class PlanetTransporterTest : public PlanetChainTest {
 protected:
  // A late player with mines 1-4 whose workers never drop (so the test decides the stocks).
  void build(std::uint32_t collectorLoad, std::uint16_t collectorLevel = 1) {
    PlanetStart start;
    start.introductionState = 11;
    start.minesOwned = 4;
    start.collectorLoad = collectorLoad;
    start.collectorLevel = collectorLevel;
    buildScene(start);
    stepFrames(2);
    for (int id = 1; id <= 4; ++id)
      for (auto& w : mine(id)->workers()) w->setEnabled(false);
  }
  void drop(int id, std::uint32_t amount) { mine(id)->onWorkerDropMaterial({amount, 0}); }
  // Frames until the transporter's state satisfies `done`, or -1.
  template <typename F>
  int framesUntil(F done, int max) {
    for (int f = 1; f <= max; ++f) {
      stepFrame();
      if (done()) return f;
    }
    return -1;
  }
};

TEST_F(PlanetTransporterTest, AnAreaZeroTransporterWaitsUntilAMineDrops) {
  build(100);
  PlanetMaterialTransporter* t = transporter(1);
  ASSERT_NE(t, nullptr);
  stepFrames(2);
  EXPECT_TRUE(t->isWaitingForMaterial()) << "every area-0 mine is empty";
  EXPECT_FALSE(t->isDriving());
  drop(3, 5);
  EXPECT_FALSE(t->isWaitingForMaterial());
  EXPECT_TRUE(t->isDriving()) << "it sets off on the drop";
  EXPECT_EQ(t->nextMineIndex(), 0);
}

TEST_F(PlanetTransporterTest, EmptyMinesAreSkippedAndAFullLoadDrivesHome) {
  build(100);
  PlanetMaterialTransporter* t = transporter(1);
  drop(1, 30);
  drop(3, 500);  // more than the free load: the rest stays in the mine
  // Mine 1 fills 30, mine 2 is empty and skipped, mine 3 fills to 100 and it turns home.
  ASSERT_GT(framesUntil([&] { return t->nextMineIndex() == PlanetMaterialTransporter::UNLOAD_INDEX; }, 60 * 60), 0);
  EXPECT_EQ(t->currentCapacity(), CurrencyModel(100, 0));
  EXPECT_EQ(mine(1)->material(), CurrencyModel(0, 0));
  EXPECT_EQ(mine(3)->material(), CurrencyModel(430, 0)) << "fetch takes at most the free load";
  ASSERT_FALSE(t->path().empty());
  EXPECT_EQ(t->path().back().x, PlanetTransporterRoads::UNLOAD_POINT.x);
  EXPECT_EQ(t->path().front().x, PlanetTransporterRoads::road(0, 3).back().x) << "back over road 3 reversed";
}

TEST_F(PlanetTransporterTest, FillingFollowsTheSpeedUnloadingDoesNot) {
  struct Case {
    std::uint32_t speedPercent;
    float fill;
  };
  for (const Case c : {Case{100, 2.0f}, Case{200, 1.0f}}) {
    SCOPED_TRACE(c.speedPercent);
    TearDown();
    SetUp();
    build(1000);
    UnitStore::getMaterialCollectorModel()->SecondAttribute = c.speedPercent;
    terminal()->setupTransporter();
    PlanetMaterialTransporter* t = transporter(1);
    EXPECT_FLOAT_EQ(t->speedFactor, static_cast<float>(c.speedPercent) / 100.0f) << "replaced on the road too";
    drop(1, 10);
    ASSERT_GT(framesUntil([&] { return t->isFilling(); }, 60 * 60), 0);
    const int fill = framesUntil([&] { return !t->isFilling(); }, 600);
    EXPECT_NEAR(fill / 60.0f, c.fill, 2.0f / 60.0f);
    ASSERT_GT(framesUntil([&] { return t->isUnloading(); }, 60 * 60), 0);
    const int unload = framesUntil([&] { return !t->isUnloading(); }, 600);
    EXPECT_NEAR(unload / 60.0f, PlanetMaterialTransporter::UNLOAD_AT_WORKSTATION_DURATION, 2.0f / 60.0f);
    EXPECT_EQ(factory()->getStorage().isZero(), false);
  }
}

TEST_F(PlanetTransporterTest, DrivingLeftLeavesThePictureUnturned) {
  build(100);
  PlanetMaterialTransporter* t = transporter(1);
  drop(1, 10);
  // Road 1 leaves the unload point upward and a little to the left: x does not grow, so no turn.
  ASSERT_GT(framesUntil([&] { return t->isDriving(); }, 10), 0);
  stepFrame();
  EXPECT_FALSE(t->transporter->transform().mirrored());
}

}  // namespace
}  // namespace game::testing
