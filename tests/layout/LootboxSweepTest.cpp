// The lootbox menu in its views and the opening sequence's steps, at every
// screen shape, through the layout check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/GameArt.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Font.h"
#include "layout/LayoutSweep.h"
#include "lootbox/LootboxFixture.h"

namespace game::testing {
namespace {

// Fills the stores with lootboxes, builds the scene and brings the menu or one step of the opening
// to the moment to be checked, again for every shape. The order is fixed: prepare writes the
// records, build makes the scene from them, and show opens the menu and clicks onward. sweepScene
// adds no settling time of its own, so each show has to step the clock until its view stands still
// enough to judge. The findings of all shapes are compared with the known list at the end.
class LootboxSweepTest : public LootboxTest {
 protected:
  void SetUp() override {
    LootboxTest::SetUp();
    // Comes after the base SetUp so that the pictures are in the registry whatever that did to it;
    // only the first call in a run draws them.
    layout::putBackGameArt();
  }
  void TearDown() override {
    LootboxTest::TearDown();
    engine::SpriteRegistry::clear();
    engine::Font::closeAll();
  }

  // `prepare` fills the stores before the scene is built with `diamonds`;
  // `show` then brings up what is checked.
  void sweepScene(const std::string& name, std::int32_t diamonds, const std::function<void()>& prepare,
                  const std::function<void()>& show) {
    for (const layout::ScreenShape& shape : layout::kShapes) {
      SCOPED_TRACE(shape.name);
      TearDown();
      SetUp();
      engine::Screen::setSize(shape.width, shape.height);
      auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
      camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
      User::setMoney({123'456'789, 3});
      prepare();
      build(diamonds);
      show();
      // Stops before the check if a helper called by prepare, build or show failed fatally, since
      // such a failure leaves only the helper itself.
      if (HasFatalFailure()) return;
      sweep.check(name, shape);
    }
    sweep.expectOnlyKnownViolations();
  }

  // Takes the record by value and overwrites the id its builder gave. A start time of 1 lies far
  // in the past, so the waiting time counts as long over.
  void storeOpen(std::uint32_t id, LootboxRecord r) {
    r.id = id;
    r.startTime = 1;
    store(r);
  }
  // Three opened boxes: a spaceship, cards, and cash with diamonds.
  void threeOpenBoxes() {
    // The spaceship box below holds 5, which is not among the owned 0 and 1, so its opening shows
    // a new ship.
    ownSpaceships({0, 1});
    storeOpen(1, spaceshipBox(0, 5));
    storeOpen(2, cardsBox(0, 14, 3, 0));
    storeOpen(3, objectsBox(0, 60, 25));
    // A canned success with no data, set before the menu opens so that opening a box gets its
    // answer without a server.
    openReply = engine::FakeHttpClient::ok(R"({"s":true,"d":{}})");
  }

  layout::LayoutSweep sweep;
};

TEST_F(LootboxSweepTest, MenuWithAStartAnUnlockingAndAnEmptySlot) {
  sweepScene(
      "lootbox-menu", 12,
      [&] {
        LootboxRecord start = spaceshipBox(1, 2);
        start.duration = 7200;
        store(start);
        LootboxRecord unlocking = cardsBox(2, 3, 2, 0);
        unlocking.openDiamondsCost = 40;
        // Counted back from the fixture's clock each time prepare runs, so the box is 1000 seconds
        // into its wait at every shape.
        unlocking.startTime = data->clock.nowSeconds() - 1000;
        store(unlocking);
        store(cardsBox(3, 1, 0, 0));
      },
      [&] {
        openMenu();
        stepSeconds(1.0);
      });
}

TEST_F(LootboxSweepTest, MenuWithAnOpenAndAFreeSlot) {
  sweepScene(
      "lootbox-menu-open-free", 50,
      [&] {
        storeOpen(1, spaceshipBox(0, 2));
        LootboxRecord free = objectsBox(2, 30, 5);
        free.startTime = data->clock.nowSeconds() - 100;
        store(free);
      },
      [&] {
        openMenu();
        stepSeconds(1.0);
      });
}

TEST_F(LootboxSweepTest, OpeningIntro) {
  sweepScene("lootbox-opening-intro", 30, [&] { threeOpenBoxes(); },
             [&] {
               startOpening(*openMenu(), 0);
               stepSeconds(0.5);
             });
}

TEST_F(LootboxSweepTest, OpeningANewSpaceship) {
  sweepScene("lootbox-opening-new-spaceship", 30, [&] { threeOpenBoxes(); },
             [&] {
               startOpening(*openMenu(), 0)->onIntroClicked();
               stepSeconds(1.0);
             });
}

TEST_F(LootboxSweepTest, OpeningCards) {
  sweepScene("lootbox-opening-cards", 30, [&] { threeOpenBoxes(); },
             [&] {
               startOpening(*openMenu(), 1)->onIntroClicked();
               stepSeconds(2.0);
             });
}

TEST_F(LootboxSweepTest, OpeningCashAndDiamonds) {
  sweepScene("lootbox-opening-diamonds", 30, [&] { threeOpenBoxes(); },
             [&] {
               // Kept in a variable because this box needs two clicks: the first leaves the intro,
               // and the second, 2.1 seconds later, moves on from the first reward to the next.
               LootboxMenuOpening* sequence = startOpening(*openMenu(), 2);
               sequence->onIntroClicked();
               stepSeconds(2.1);
               sequence->onCardClicked();
               stepSeconds(2.0);
             });
}

}  // namespace
}  // namespace game::testing
