// The chain over a long run with every mine bought at mixed levels and every
// area open: nothing is created or lost between the mines, the transporters,
// the factory, the carriers and the wallet; the stocks survive a restart; the
// transporters follow their roads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "data/UnitStorageStateStore.h"
#include "engine/scene/GameObject.h"
#include "planet/PlanetMaterialTransporter.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetTransporterRoads.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

class PlanetLedgerTest : public PlanetChainTest {
 protected:
  static PlanetStart latePlayer() {
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = 60;
    start.minesOwned = 15;
    // Mixed levels with one to three workers, small enough that every sum stays exact (nine digits).
    constexpr std::uint16_t kLevels[] = {1, 12, 30, 55, 110};
    for (std::size_t i = 0; i < 15; ++i) start.mineLevels[i] = kLevels[i % 5];
    start.collectorLevel = 450;
    start.bossLevel = 600;
    start.mineLoad = 1;
    start.collectorLoad = 40;
    start.bossLoad = 25;
    return start;
  }

  CurrencyModel inMines() const {
    CurrencyModel sum;
    for (auto& m : planet->mines()) sum = sum.add(m->material());
    return sum;
  }
  CurrencyModel onTransporters() const {
    CurrencyModel sum;
    for (auto& t : terminal()->transporters()) sum = sum.add(t->currentCapacity());
    return sum;
  }
  CurrencyModel onCarriers() const {
    CurrencyModel sum;
    for (auto& c : boss()->carriers()) sum = sum.add(c->currentCapacity());
    return sum;
  }
};

TEST_F(PlanetLedgerTest, NothingIsCreatedOrLostOverTenMinutes) {
  buildScene(latePlayer());
  stepFrames(4);
  ASSERT_EQ(planet->mines().size(), 15u);
  // Ten minutes in frames of a tenth of a second, to keep the run short.
  setFrameTime(0.1f);
  const CurrencyModel walletStart = game->getMoney();
  CurrencyModel dropped = inMines().add(onTransporters()).add(factory()->getStorage()).add(onCarriers());
  // A drop is a worker arriving back at its storage: counted on its own, from the workers.
  std::vector<std::pair<PlanetMineWorker*, bool>> workers;
  for (auto& m : planet->mines())
    for (auto& w : m->workers()) workers.emplace_back(w.get(), w->walksToStorage());
  const int frames = 10 * 60 * 10;
  int checks = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    stepFrame();
    for (auto& [worker, wasWalkingBack] : workers) {
      const bool walkingBack = worker->walksToStorage();
      if (wasWalkingBack && !walkingBack) dropped = dropped.add(worker->planetMine->workLoad());
      wasWalkingBack = walkingBack;
    }
    if (frame % 50 != 0 && std::getenv("PLANET_LEDGER_EVERY_FRAME") == nullptr) continue;
    ++checks;
    // Material dropped = in the mines + on transporters + unloaded at the factory, and
    // what was unloaded is money: in the factory + on carriers + paid into the wallet.
    const CurrencyModel paid = game->getMoney().subtract(walletStart);
    const CurrencyModel accounted =
        inMines().add(onTransporters()).add(factory()->getStorage()).add(onCarriers()).add(paid);
    ASSERT_EQ(accounted, dropped) << "at frame " << frame << ": mines " << inMines().toString() << " transporters "
                                  << onTransporters().toString() << " factory " << factory()->getStorage().toString()
                                  << " carriers " << onCarriers().toString() << " paid " << paid.toString() << " "
                                  << accounted.getValue() << " vs " << dropped.getValue();
  }
  EXPECT_EQ(checks, frames / 50);
  EXPECT_TRUE(game->getMoney().isHigherThan(walletStart)) << "the chain paid into the wallet";
  EXPECT_FALSE(onTransporters().isZero() && inMines().isZero()) << "the chain is busy at the end";
}

TEST_F(PlanetLedgerTest, StocksAreStoredAtPauseAndRestoredAtTheNextStart) {
  buildScene(latePlayer());
  stepSeconds(30.0);
  std::vector<CurrencyModel> stocks;
  for (int id = 1; id <= 15; ++id) stocks.push_back(mine(id)->material());
  const CurrencyModel factoryStock = factory()->getStorage();
  // The game state stores the planet's stocks when the app pauses.
  engine::Engine::instance().pause();
  for (int id = 1; id <= 15; ++id) {
    auto state = UnitStorageStateStore::getState(*UnitStore::getMine(id));
    ASSERT_TRUE(state.has_value()) << "mine " << id;
    EXPECT_EQ(state->getCurrencyModel(), stocks[static_cast<std::size_t>(id - 1)]) << "mine " << id;
  }
  auto bossState = UnitStorageStateStore::getState(*UnitStore::getBoss());
  ASSERT_TRUE(bossState.has_value());
  EXPECT_EQ(bossState->getCurrencyModel(), factoryStock) << "the factory's money is stored under the boss";

  // The next start: a new scene restores the stocks; what was in transit is gone.
  shutdown();
  engine::test::resetUi(1920, 1080);
  registerPlanetScreens();
  buildScene(latePlayer());
  stepFrames(4);
  for (int id = 1; id <= 15; ++id) EXPECT_EQ(mine(id)->material(), stocks[static_cast<std::size_t>(id - 1)]) << "mine " << id;
  EXPECT_EQ(factory()->getStorage(), factoryStock);
}

TEST_F(PlanetLedgerTest, EveryAreasTransportersFollowTheirRoads) {
  buildScene(latePlayer());
  stepFrames(4);
  // Every road's last point lies near its mine's slot, apart from the table's two known oddities.
  for (int area = 0; area < 4; ++area) {
    for (int road = 1; road < PlanetTransporterRoads::roadCount(area); ++road) {
      PlanetMine* m = terminal()->mineAt(area, road - 1);
      if (!m) continue;  // area 1's fifth place
      const int id = m->unitModel->ID;
      const engine::Vec2 end = PlanetTransporterRoads::road(area, road).back();
      const engine::Vec2 slotAt = PlanetController::mineSlotPositions[static_cast<std::size_t>(id - 1)];
      if (id == 6 || id == 14) {
        // The table's two oddities: beside the mine rather than below it, but close.
        EXPECT_LT(std::hypot(end.x - slotAt.x, end.y - slotAt.y), 200.0f) << "road to mine " << id;
        continue;
      }
      EXPECT_LE(std::fabs(end.x - slotAt.x), 60.0f) << "road to mine " << id << " ends below it";
      EXPECT_GE(slotAt.y - end.y, 130.0f) << "road to mine " << id;
      EXPECT_LE(slotAt.y - end.y, 175.0f) << "road to mine " << id;
    }
  }
  EXPECT_EQ(PlanetTransporterRoads::pointCount(), 76);
  ASSERT_EQ(terminal()->transporters().size(), 11u);
  // Every transporter stays on its area's roads: each point it heads for is a point of its area's table.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    stepFrame();
    if (frame % 30 != 0) continue;
    for (auto& handle : terminal()->transporters()) {
      PlanetMaterialTransporter* t = handle.get();
      if (t->path().empty()) continue;
      const engine::Vec2 target = t->path().front();
      bool known = target.x == PlanetTransporterRoads::UNLOAD_POINT.x && target.y == PlanetTransporterRoads::UNLOAD_POINT.y;
      for (int road = 0; road < PlanetTransporterRoads::roadCount(t->areaIndex()) && !known; ++road)
        for (const engine::Vec2 p : PlanetTransporterRoads::road(t->areaIndex(), road))
          if (p.x == target.x && p.y == target.y) known = true;
      EXPECT_TRUE(known) << "transporter " << t->transporterNumber << " left its roads";
    }
  }
}

TEST_F(PlanetLedgerTest, AreaOneWithFourMinesTakesTheFifthPlacesRoadAndLoopsBack) {
  PlanetStart start = latePlayer();
  start.minesOwned = 8;  // mines 5 to 8 in service area 1
  buildScene(start);
  stepFrames(4);
  ASSERT_EQ(terminal()->getMineCountByArea(1), 4);
  PlanetMaterialTransporter* t = transporter(4);
  ASSERT_NE(t, nullptr);
  bool sawFifthPlace = false;
  bool sawLoop = false;
  const auto fifth = PlanetTransporterRoads::road(1, 5);
  const auto loop = PlanetTransporterRoads::road(1, 0);
  for (int frame = 0; frame < 240 * 60 && !(sawFifthPlace && sawLoop); ++frame) {
    stepFrame();
    if (t->path().empty()) continue;
    const engine::Vec2 target = t->path().front();
    if (target.x == fifth.back().x && target.y == fifth.back().y) sawFifthPlace = true;
    if (sawFifthPlace && target.x == loop.front().x && target.y == loop.front().y) sawLoop = true;
  }
  EXPECT_TRUE(sawFifthPlace) << "drives to the empty fifth place";
  EXPECT_TRUE(sawLoop) << "then takes road 0 back";
}

TEST_F(PlanetLedgerTest, OpeningAnAreaAddsItsTransportersOnce) {
  PlanetStart start = latePlayer();
  start.campaignLevel = 5;
  start.collectorLevel = 4;
  buildScene(start);
  stepFrames(4);
  EXPECT_EQ(terminal()->transporters().size(), 1u);
  game->increaseCampaignLevel();  // 6
  MenuController::eventOnCampaignBattleWon().raise(6);
  stepFrames(2);
  EXPECT_TRUE(terminal()->transporterAdded(4));
  EXPECT_EQ(terminal()->transporters().size(), 2u);
  terminal()->setupTransporter();
  planet->areaUnlocked(0);
  stepFrames(2);
  EXPECT_EQ(terminal()->transporters().size(), 2u) << "never twice";
}

}  // namespace
}  // namespace game::testing
