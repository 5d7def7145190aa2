// Which cards an opening shows, in which order, and which it skips.
#include <gtest/gtest.h>

#include "LootboxFixture.h"
#include "engine/core/Log.h"
#include "lootbox/LootboxCardPlan.h"

namespace game::testing {
namespace {

using Kind = LootboxCardPlan::Kind;
using PlannedCard = LootboxCardPlan::Card;

// Checks the card list that LootboxCardPlan::plan makes from a stored box. A record goes through
// the fixture's store helper, and the resulting model is planned while a log capture is open. The
// list is compared whole, so a wrong order or an extra card fails too.
class LootboxCardPlanTest : public LootboxTest {};


TEST_F(LootboxCardPlanTest, CardsInOrderWithoutEmptyOrUnshowableItems) {
  ownSpaceships({0, 1, 2});
  LootboxRecord unowned = cardsBox(5, 2, 0, 4);
  // ownSpaceships stores templates for types 0 to 9, so type 7 has a template and is skipped
  // purely because no spaceship of it is owned.
  unowned.card1Type = 7;  // a type the player does not own
  LootboxRecord unknown = cardsBox(6, 3, 0, 0);
  unknown.card1Type = 200;
  LootboxRecord strange = objectsBox(8, 20, 0);
  strange.type = 9;  // unknown types open as an objects box
  struct Case {
    const char* name;
    LootboxRecord box;
    std::vector<PlannedCard> cards;
    const char* logged;
  };
  const Case cases[] = {
      {"spaceship box", spaceshipBox(1, 4), {{Kind::NewSpaceship, 4, 0}}, nullptr},
      {"spaceship box of an unknown type", spaceshipBox(1, 12), {}, "unknown spaceship type 12"},
      {"cards 0, 4, 0", cardsBox(2, 0, 4, 0), {{Kind::SpaceshipCards, 1, 4}}, nullptr},
      {"cards 3, 0, 5", cardsBox(3, 3, 0, 5), {{Kind::SpaceshipCards, 0, 3}, {Kind::SpaceshipCards, 2, 5}}, nullptr},
      {"cards all empty", cardsBox(4, 0, 0, 0), {}, nullptr},
      {"card kind not owned", unowned, {{Kind::SpaceshipCards, 2, 4}}, "owns no spaceship of type 7"},
      {"unknown card kind", unknown, {}, "unknown card kind 200"},
      {"cash only", objectsBox(7, 30, 0), {{Kind::Currency, 0, 30}}, nullptr},
      {"diamonds only", objectsBox(7, 0, 12), {{Kind::Currency, 1, 12}}, nullptr},
      {"cash and diamonds", objectsBox(7, 30, 12), {{Kind::Currency, 0, 30}, {Kind::Currency, 1, 12}}, nullptr},
      {"objects box empty", objectsBox(7, 0, 0), {}, nullptr},
      {"unknown box type", strange, {{Kind::Currency, 0, 20}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LootboxModel box = store(c.box);
    engine::LogCapture log;
    EXPECT_EQ(LootboxCardPlan::plan(box), c.cards);
    // Rows with a null text check just the cards; they do not require a silent log.
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

// Without a call to ownSpaceships the fixture adds no templates, so type 3 yields an empty plan
// here, while type 4 gets its card in the table above.
TEST_F(LootboxCardPlanTest, SpaceshipTypeWithoutTemplateIsSkipped) {
  const LootboxModel box = store(spaceshipBox(1, 3));
  engine::LogCapture log;
  EXPECT_TRUE(LootboxCardPlan::plan(box).empty());
  EXPECT_TRUE(log.contains("no template for spaceship type 3"));
}

}  // namespace
}  // namespace game::testing
