// The chain's units on their own: the factory's stock and events, the boss's
// dispatch of its carriers, the transporters' fill and unload rules, the
// terminal's shake and antenna, the elixir generator, the one-shot effects.
#include <gtest/gtest.h>

#include <vector>

#include "data/GameConstants.h"
#include "data/User.h"
#include "data/DataContext.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "planet/PlanetElixirGenerator.h"
#include "planet/PlanetMaterialPilot.h"
#include "planet/PlanetMaterialPilotFootstep.h"
#include "planet/PlanetMapTemplates.h"
#include "planet/PlanetMineZoomAnimation.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitBonuses.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

// The units built from their templates without the rest of the scene.
class PlanetUnitsTest : public test::EngineFixture {
 protected:
  // Tests that loop over cases call TearDown and SetUp themselves, so this must build everything
  // afresh on each call. The data context is made first, then the user state and unit records are
  // written, and the templates are registered before a test instantiates one.
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    data = std::make_unique<ScopedDataContext>();
    User::setIntroductionState(GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE);
    PlanetStart start;
    start.introductionState = 11;
    setPlanetUnits(start);
    PlanetMapTemplates::registerAll();
  }
  // The reverse of SetUp: the fixture shuts down while the data context still exists, and only
  // then is the context released.
  void TearDown() override {
    shutdown();
    data.reset();
  }

  // The factory comes back before its first frame has run, so a caller steps a frame before it
  // checks the pictures or texts.
  PlanetFactory* makeFactory() {
    engine::GameObject* object = engine::Templates::instantiate(PlanetController::FACTORY_TEMPLATE, scene());
    return object->getComponent<PlanetFactory>();
  }
  // A boss with `carriers` carriers (level chosen for it), all waiting at the building.
  PlanetBoss* makeBoss(PlanetFactory* factory, std::uint16_t level) {
    // The level goes into the stored record before the boss is built, because the number of
    // carriers follows from it. The factory and the model are linked before the first frame. The
    // boss holds the same record, so a test can raise the level later through boss->unitModel.
    UnitStore::getBoss()->Level = level;
    engine::GameObject* object = engine::Templates::instantiate(PlanetController::BOSS_TEMPLATE, scene());
    auto* boss = object->getComponent<PlanetBoss>();
    boss->planetFactory = factory;
    boss->unitModel = UnitStore::getBoss();
    stepFrames(2);
    return boss;
  }
  // A carrier told to leave later counts as sent too. The count therefore shows the whole dispatch
  // at once, although the carriers start walking one after the other.
  int sentCarriers(const PlanetBoss& boss) const {
    int sent = 0;
    for (auto& c : boss.carriers())
      if (c->hasPendingStart() || c->isWalking()) ++sent;
    return sent;
  }

  std::unique_ptr<ScopedDataContext> data;
};

// Follows one stock through its life: 0 + 30 + 12 = 42, then 42 - 40 = 2, then 2 - 2 = 0.
TEST_F(PlanetUnitsTest, FactoryStockEventsAndFetches) {
  PlanetFactory* factory = makeFactory();
  stepFrame();
  std::vector<CurrencyModel> raised;
  // The list is declared before the subscription and so outlives it, which keeps the captured
  // reference valid while the handle exists.
  auto listening = PlanetFactory::eventOnMoneyAvailable().subscribe([&](CurrencyModel m) { raised.push_back(m); });
  factory->onTransporterFinishedUnload({0, 0});
  EXPECT_TRUE(raised.empty()) << "a zero load changes nothing and raises nothing";
  EXPECT_FALSE(factory->coinsFilledImage->activeSelf()) << "no stock picture for 0";
  factory->onTransporterFinishedUnload({30, 0});
  factory->onTransporterFinishedUnload({12, 0});
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[1], CurrencyModel(42, 0)) << "the event carries the whole storage";
  EXPECT_TRUE(factory->coinsFilledImage->activeSelf());
  // A fetch names the most it will take. It gets the full 40 here because 42 are in stock.
  EXPECT_EQ(factory->fetchMoney({40, 0}), CurrencyModel(40, 0));
  EXPECT_EQ(factory->getStorage(), CurrencyModel(2, 0));
  EXPECT_EQ(factory->fetchMoney({2, 0}), CurrencyModel(2, 0)) << "max equal to the storage empties it";
  EXPECT_TRUE(factory->getStorage().isZero());
  // Fetching from an empty storage is allowed: it returns zero and does not go below it.
  EXPECT_TRUE(factory->fetchMoney({5, 0}).isZero());
}

TEST_F(PlanetUnitsTest, FactoryStockTextWaitsForIntroductionStateFour) {
  // The state is set before the factory exists, so its text starts hidden. The change to state 4
  // below must show the text at once, as no frame runs between the change and the check.
  User::setIntroductionState(GameConstants::INTROSTATE__3__TRANSPORTER_ARRIVED_FIRST_MINE);
  PlanetFactory* factory = makeFactory();
  stepFrame();
  EXPECT_FALSE(factory->storageText->gameObject().activeSelf());
  User::setIntroductionState(GameConstants::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD);
  EXPECT_TRUE(factory->storageText->gameObject().activeSelf());
}

TEST_F(PlanetUnitsTest, GearsTurnThreeTimesAndStop) {
  PlanetFactory* factory = makeFactory();
  stepFrame();
  factory->onTransporterArrived();
  // Checks both sides of the end: 0.05 s before the third turn is complete the gears still move,
  // and 0.05 s after it they rest.
  stepSeconds(3 * PlanetFactory::GEAR_DURATION - 0.05);
  EXPECT_TRUE(factory->isAnimatingGear());
  stepSeconds(0.1);
  EXPECT_FALSE(factory->isAnimatingGear());
}

// The number sent is the number of loads the storage holds, rounded up and limited by the carriers
// there are. 300 is a part of one load and sends 1, 2000 is two loads and sends 2 of 3, and 9000
// would need nine but only 4 exist.
TEST_F(PlanetUnitsTest, BossDispatchSpreadsCarriersOverOneLeg) {
  struct Case {
    std::uint16_t level;
    std::uint32_t storage;
    int carriers, sent;
  };
  // Level 1: one carrier; 25: three; 250: four. Capacity is the first attribute (1000).
  for (const Case c : {Case{1, 300, 1, 1}, Case{25, 300, 3, 1}, Case{25, 2000, 3, 2}, Case{250, 9000, 4, 4}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    PlanetFactory* factory = makeFactory();
    PlanetBoss* boss = makeBoss(factory, c.level);
    ASSERT_EQ(static_cast<int>(boss->carriers().size()), c.carriers);
    EXPECT_EQ(sentCarriers(*boss), 0) << "no money, nobody walks";
    // The dispatch happens inside this call, so the carriers are counted before any frame runs.
    factory->onTransporterFinishedUnload({c.storage, 0});
    EXPECT_EQ(sentCarriers(*boss), c.sent);
    // The ones sent together leave one after the other, (5 / speed) / waiting apart.
    stepFrame();
    EXPECT_TRUE(boss->carriers()[0]->isWalking()) << "the first leaves at once";
    if (c.sent >= 2) {
      EXPECT_FALSE(boss->carriers()[1]->isWalking());
      // The gap divides the leg by the carriers that were waiting, not by those sent. With three
      // waiting and two sent, the second leaves after a third of the leg, not after half of it.
      stepSeconds(PlanetBossMoneyCarrier::WALK_ANIMATION_DURATION / static_cast<float>(c.carriers));
      EXPECT_TRUE(boss->carriers()[1]->isWalking());
    }
  }
}

// At level 4 the only carrier is already under way when the upgrade comes. No further unload
// follows, so the new carrier has to find the waiting money through onUpgrade itself.
TEST_F(PlanetUnitsTest, ABossUpgradeToFiveAddsACarrierThatLeavesForWaitingMoney) {
  PlanetFactory* factory = makeFactory();
  PlanetBoss* boss = makeBoss(factory, 4);
  ASSERT_EQ(boss->carriers().size(), 1u);
  factory->onTransporterFinishedUnload({5000, 0});
  boss->unitModel->Level = 5;
  boss->onUpgrade();
  ASSERT_EQ(boss->carriers().size(), 2u);
  stepFrames(2);
  EXPECT_TRUE(boss->carriers()[1]->isWalking() || boss->carriers()[1]->hasPendingStart());
}

// The amount is fixed when the carrier reaches the factory, not when it is sent. The 100 that set
// it off are gone by then, so it walks the second leg with nothing and goes back to waiting
// instead of getting stuck.
TEST_F(PlanetUnitsTest, ACarrierFindingTheStorageEmptiedPaysZeroAndWaits) {
  PlanetFactory* factory = makeFactory();
  PlanetBoss* boss = makeBoss(factory, 1);
  factory->onTransporterFinishedUnload({100, 0});
  stepFrame();
  factory->fetchMoney({100, 0});  // someone else took it
  // One step for each leg, with 0.1 s to spare: the first ends at the factory, the second back at
  // the building.
  stepSeconds(PlanetBossMoneyCarrier::WALK_ANIMATION_DURATION + 0.1);
  EXPECT_TRUE(boss->carriers()[0]->currentCapacity().isZero());
  stepSeconds(PlanetBossMoneyCarrier::WALK_ANIMATION_DURATION + 0.1);
  EXPECT_TRUE(boss->carriers()[0]->isWaitingForMoney());
}

// The bonuses come in turn: the first battle played raises the load from 100 to 110, and the
// second leaves the load alone and raises the speed from 1.0 to 1.1.
TEST_F(PlanetUnitsTest, BattleBonusesRaiseLoadByTenPercentAndSpeedByTen) {
  UnitModel& mine = *UnitStore::getMine(1);
  mine.FirstAttribute = 100;
  mine.SecondAttribute = 100;
  struct Case {
    std::int8_t played;
    std::uint32_t load;
    float speed;
  };
  for (const Case c : {Case{0, 100, 1.0f}, Case{1, 110, 1.0f}, Case{2, 110, 1.1f}}) {
    mine.PlayedCount = c.played;
    const auto bonuses = PlanetUnitBonuses::of(mine);
    // The cast makes a failure print the count as a number, since a stream writes an int8_t as a
    // character.
    EXPECT_EQ(bonuses.capacity(mine), CurrencyModel(c.load, 0)) << int(c.played);
    EXPECT_FLOAT_EQ(bonuses.speedFactor(mine), c.speed) << int(c.played);
  }
}

TEST_F(PlanetUnitsTest, ZoomAnimationPopsInAndRemovesItself) {
  engine::GameObject* object = PlanetUi::node(scene(), nullptr, "Button", {0, 0}, {10, 10});
  auto* zoom = object->addComponent<PlanetMineZoomAnimation>();
  // The delay is set before the first frame. The object already has scale 0 at this point, so it
  // is not seen at full size before it grows.
  zoom->delay = 0.0f;
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);
  stepFrame();
  EXPECT_EQ(zoom->showState(), 0) << "a delay of 0 grows from the first frame";
  EXPECT_GT(object->transform().localScale().x, 0.0f);
  // Both phases plus 0.05 s. The scale must then be exactly 1, since the component has removed
  // itself and nothing would correct it later. The object itself stays.
  stepSeconds(PlanetMineZoomAnimation::FIRST_ANIMATION_DURATION + PlanetMineZoomAnimation::SECOND_ANIMATION_DURATION + 0.05);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
  EXPECT_EQ(object->getComponent<PlanetMineZoomAnimation>(), nullptr);
}

TEST_F(PlanetUnitsTest, TerminalShakeIsNotLengthenedByASecondTap) {
  engine::GameObject* object = engine::Templates::instantiate(PlanetController::TERMINAL_TEMPLATE, scene());
  auto* terminal = object->getComponent<PlanetMaterialTerminal>();
  terminal->unitModel = UnitStore::getMaterialCollectorModel();
  stepFrame();
  const engine::Vec2 rest = PlanetUi::position(*terminal->buildingImage);
  terminal->shakeBuilding();
  // The second tap comes at 0.3 s and the check at 0.45 s. Had the tap restarted the 0.4 s, the
  // shake would last until 0.7 s and still be running.
  stepSeconds(0.3);
  terminal->shakeBuilding();
  EXPECT_TRUE(terminal->isShaking());
  stepSeconds(0.15);
  EXPECT_FALSE(terminal->isShaking()) << "the first shake's 0.4 s still count";
  // The picture must return exactly to where it stood, or repeated shakes would move the building
  // bit by bit.
  EXPECT_EQ(PlanetUi::position(*terminal->buildingImage).x, rest.x);
  // The antenna turns out to 75 degrees in 12 s, then rests.
  stepSeconds(12.0 - 0.45 - 0.1);
  // About 11.9 of the 12 s have passed, so the antenna is just short of its end, which the
  // tolerance of one degree allows for.
  EXPECT_NEAR(terminal->antennaTop->transform().localRotation(), 75.0f, 1.0f);
}

TEST_F(PlanetUnitsTest, PilotsWalkLeavingFadingFootstepsOrStandAtWork) {
  engine::GameObject* area = PlanetUi::node(scene(), nullptr, "PilotArea", {0, 0}, {110, 80});
  engine::GameObject* footsteps = PlanetUi::node(scene(), area, "Footsteps", {0, 0});
  auto* walker = PlanetUi::node(scene(), area, "Walker", {0, 0}, {28, 48})->addComponent<PlanetMaterialPilot>();
  walker->parentFootsteps = footsteps->handle();
  auto* worker = PlanetUi::node(scene(), area, "Worker", {10, 0}, {28, 48})->addComponent<PlanetMaterialPilot>();
  // Set before the first frame, so this pilot never begins as a walker.
  worker->usedAsWalker = false;
  stepSeconds(2.1);  // the first walk starts within 0 to 2 s
  ASSERT_TRUE(walker->isWalking() || walker->walkFrame() > 0);
  // The area is 110 by 80 around its centre, so x runs from -55 to 55 and y from -40 to 40. A
  // fraction of 0.25 gives the target (-27.5, -20), and both sides of the check come to 0.25.
  const engine::Vec2 target = walker->target();
  // One random fraction for both axes: the target lies on the area's diagonal.
  EXPECT_NEAR((target.x + 55.0f) / 110.0f, (target.y + 40.0f) / 80.0f, 1e-4f);
  EXPECT_FALSE(footsteps->children().empty()) << "a footstep on the first walking frame";
  EXPECT_FALSE(worker->isWalking());
  EXPECT_TRUE(worker->gameObject().transform().mirrored()) << "the worker stands turned at work";
  // Every footstep is gone 1.8 s after it was made.
  walker->setEnabled(false);
  // The walker is switched off first so that it adds no new footsteps. Those already made fade and
  // go without it.
  stepSeconds(PlanetMaterialPilotFootstep::FADE_DURATION + 0.1);
  EXPECT_TRUE(footsteps->children().empty());
}

TEST_F(PlanetUnitsTest, ElixirGeneratorWaitsForCapacityThenFillsEveryFifteenSeconds) {
  // A map with a slot for elixir generators has none, so the generator is tested on its own.
  engine::GameObject* gameObject = scene().createObject("GameController");
  gameObject->setTag(GlobalConstants::TAG_GAMECONTROLLER);
  auto* game = gameObject->addComponent<GameController>();
  engine::GameObject* object = engine::Templates::instantiate(PlanetSlot::ELIXIR_GENERATOR_TEMPLATE, scene());
  auto* generator = object->getComponent<PlanetElixirGenerator>();
  UnitModel* unit = UnitStore::getElixirGenerator(1);
  unit->FirstAttribute = 7;
  unit->SecondAttribute = 1000;
  generator->unitModel = unit;
  stepFrame();
  EXPECT_TRUE(generator->isWaitingForSpending()) << "no capacity counted yet";
  // The generator waits while the capacity is zero. Raising it must start the filling within this
  // call, as no frame runs before the next check.
  game->setMaxElixirCapacity({1000, 0});
  EXPECT_TRUE(generator->isFilling()) << "the capacity event restarts it";
  const CurrencyModel before = game->getElixir();
  // One full period and a little more, so exactly one filling of 7 is paid.
  stepSeconds(PlanetElixirGenerator::FILL_STATUS_DURATION + 0.05);
  EXPECT_EQ(game->getElixir(), before.add({7, 0}));
  unit->FirstAttribute = 9;
  // The amount per filling is read again on an upgrade, so the changed attribute shows without a
  // new generator.
  generator->onUpgrade();
  EXPECT_EQ(generator->elixir(), CurrencyModel(9, 0));
}

TEST_F(PlanetUnitsTest, ElixirGeneratorDrawsItsFirstDelayFromTheCosmeticStream) {
  // A cosmetic delay must not shift the enemy fleets and battle seeds drawn later.
  engine::Random gameplay(11);
  // The streams get different seeds and are later compared with fresh ones of the same seed. An
  // equal next value means nothing was drawn, and a different one means something was.
  engine::Random cosmetic(12);
  DataContext::setRandomStreams(&gameplay, &cosmetic);
  engine::GameObject* gameObject = scene().createObject("GameController");
  gameObject->setTag(GlobalConstants::TAG_GAMECONTROLLER);
  auto* game = gameObject->addComponent<GameController>();
  // The capacity is there before the generator, so it does not stop to wait for it and reaches the
  // draw of its delay in the first frame.
  game->setMaxElixirCapacity({1000, 0});
  engine::GameObject* object = engine::Templates::instantiate(PlanetSlot::ELIXIR_GENERATOR_TEMPLATE, scene());
  auto* generator = object->getComponent<PlanetElixirGenerator>();
  generator->unitModel = UnitStore::getElixirGenerator(1);
  stepFrame();
  EXPECT_EQ(gameplay.nextU64(), engine::Random(11).nextU64()) << "nothing drawn from the gameplay stream";
  EXPECT_NE(cosmetic.nextU64(), engine::Random(12).nextU64()) << "the delay came from the cosmetic stream";
  // Both streams are locals of this test, so the context must drop its pointers before they go out
  // of scope. The checks above do not end the test on failure, so this line is still reached.
  DataContext::setRandomStreams(nullptr, nullptr);
}

}  // namespace
}  // namespace game::testing
