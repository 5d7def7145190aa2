/*
 * Checks which picture, scale, tint and visible parts a card takes for ships, parts, currencies
 * and levels. One environment fills the sprite registry for the whole run; then each test gets a
 * fresh engine, builds a card through make() and reads the card's child objects directly. Expected
 * scales follow from the picture sizes registered here, so changing a size changes the expected
 * numbers. The checks run right after the call under test, except in the start test, which needs a
 * frame first.
 */
#include <gtest/gtest.h>

#include "art/WidgetArt.h"
#include "fleet/SpaceshipAssets.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/widgets/Card.h"
#include "support/EngineFixture.h"
#include "support/data/FakeTranslator.h"
#include "WidgetTestSupport.h"

namespace game {
namespace {

using widgettest::element;
using widgettest::picture;

// The asset table is built once per run from the sprite registry, so the
// pictures it should hold are put there before any test reads it.
class CardPictures : public ::testing::Environment {
 public:
  void SetUp() override {
    // The two ships differ in shape on purpose: one is taller than wide, the other twice as wide
    // as tall, so the plain fit can be limited by height alone or by both sides at once.
    picture("Textures/Game/Spaceships/Spaceship_1", 440, 500);
    picture("Textures/Game/Spaceships/Spaceship_4", 400, 200);
    picture("Textures/Game/Parts/Parts_2", 128, 128);
    SpaceshipAssets::Instance();
  }
};
// Registration happens during static initialisation, before the tests run. GoogleTest takes
// ownership of the environment, so it must not be deleted here.
const auto* const kPictures = ::testing::AddGlobalTestEnvironment(new CardPictures);

class CardTest : public test::EngineFixture {
 protected:
  // The harness constructor has already reset the engine, so there is no base set-up to call. The
  // frame's 200 x 260 is the reference size for the scale and level text checks.
  void SetUp() override {
    picture(widgetart::CARD_FRAME, 200, 260);
    picture(widgetart::COIN, 128, 128);
    picture(widgetart::DIAMOND, 128, 128);
    translator.set("upgrademenu_card_level_text", "Lv. ");
    DataContext::setTranslator(&translator);
  }
  void TearDown() override {
    // The context holds a pointer to a member of this fixture, so it is cleared before the fixture
    // goes away. The base call must stay, as it shuts the engine down.
    DataContext::setTranslator(nullptr);
    EngineFixture::TearDown();
  }
  Card* make(engine::Vec2 size) { return Card::create(element(scene(), "Panel", {800, 800}), size); }
  // Reads the x scale alone, which stands for the whole picture in the checks below.
  static float imageScale(const Card* card) { return card->image->gameObject().transform().localScale().x; }
  static engine::Color tintOf(const Card* card) { return card->color->getComponent<engine::Image>()->color(); }

  testing::FakeTranslator translator;
};

// 300 is wider than the card's 100, so the picture is scaled to 0.65 of the card's width: 65 /
// 300, about 0.217. The rectangle keeps the picture's own 300 x 100; the shrinking is done by the
// transform's scale.
TEST_F(CardTest, APictureWiderThanTheCardIsShrunkToTwoThirdsOfIt) {
  Card* card = make({100, 130});
  card->setupImage(picture("Wide", 300, 100));
  EXPECT_TRUE(card->image->gameObject().activeSelf());
  EXPECT_EQ(card->image->rectTransform().size(), (engine::Vec2{300, 100}));
  EXPECT_FLOAT_EQ(imageScale(card), 100.0f * 0.65f / 300.0f);
}

// 50 fits into 100, so the picture's own width plays no part. The scale is card width over frame
// width, 100 / 200 = 0.5, and the picture appears 25 wide.
TEST_F(CardTest, ANarrowPictureScalesWithTheCardAgainstTheFrame) {
  Card* card = make({100, 130});
  card->setupImage(picture("Narrow", 50, 50));
  EXPECT_FLOAT_EQ(imageScale(card), 100.0f / 200.0f);
}

TEST_F(CardTest, NoPictureHidesTheImage) {
  Card* card = make({100, 130});
  card->setupImage(nullptr);
  EXPECT_FALSE(card->image->gameObject().activeSelf());
}

TEST_F(CardTest, APlainSpaceshipFitsTheCardWithoutFrame) {
  Card* card = make({200, 100});
  card->showSpaceshipPlain(4);
  EXPECT_FALSE(card->shadow->activeSelf());
  EXPECT_FALSE(card->color->activeSelf());
  EXPECT_FALSE(card->highlight->activeSelf());
  // 400 x 200 into 200 x 100: the height and the width both allow 0.5.
  EXPECT_FLOAT_EQ(imageScale(card), 0.5f);
  // 440 x 500 into 200 x 100: the width would allow about 0.45 but the height only 0.2, and the
  // smaller one wins. Reusing the card also shows that the earlier 0.5 is replaced.
  card->showSpaceshipPlain(1);
  EXPECT_FLOAT_EQ(imageScale(card), 100.0f / 500.0f);
}

TEST_F(CardTest, SpaceshipAndPartCardsTakeTheirRarityTint) {
  Card* card = make({100, 130});
  SpaceshipTemplateModel tmpl;
  tmpl.type = 1;
  tmpl.rarity = GameConstants::RARITY_TYPE_EPIC;
  // The plain form hides the coloured frame first, so the check after the next call proves that
  // showSpaceship() turns it on again.
  card->showSpaceshipPlain(1);
  card->showSpaceship(&tmpl);
  EXPECT_TRUE(card->color->activeSelf());
  EXPECT_EQ(tintOf(card), GlobalConstants::getColorByHtml(GameConstants::RARITY_COLOR_EPIC));
  EXPECT_EQ(card->image->sprite()->name, "Textures/Game/Spaceships/Spaceship_1");

  SpaceshipModel ship;
  ship.type = 4;
  ship.rarity = GameConstants::RARITY_TYPE_LEGENDARY;
  // The same card is reused across the three model types, so each call must replace the tint left
  // by the one before it.
  card->showSpaceship(&ship);
  EXPECT_EQ(tintOf(card), GlobalConstants::getColorByHtml(GameConstants::RARITY_COLOR_LEGENDARY));

  PartModel part;
  part.type = 2;
  part.rarity = GameConstants::RARITY_TYPE_RARE;
  card->showPart(part);
  EXPECT_EQ(tintOf(card), GlobalConstants::getColorByHtml(GameConstants::RARITY_COLOR_RARE));
  EXPECT_EQ(card->image->sprite()->name, "Textures/Game/Parts/Parts_2");
}

TEST_F(CardTest, EachRarityHasItsTint) {
  struct Row {
    int rarity;
    const char* colour;
  };
  const Row rows[] = {
      {GameConstants::RARITY_TYPE_NORMALLY, GameConstants::RARITY_COLOR_NORMALLY},
      {GameConstants::RARITY_TYPE_RARE, GameConstants::RARITY_COLOR_RARE},
      {GameConstants::RARITY_TYPE_EPIC, GameConstants::RARITY_COLOR_EPIC},
      {GameConstants::RARITY_TYPE_LEGENDARY, GameConstants::RARITY_COLOR_LEGENDARY},
  };
  Card* card = make({100, 130});
  for (const Row& row : rows) {
    // Names the rarity in a failure message, as the same expectations run once per row.
    SCOPED_TRACE("rarity " + std::to_string(row.rarity));
    const engine::Color expected = GlobalConstants::getColorByHtml(row.colour);
    SpaceshipTemplateModel tmpl;
    tmpl.type = 1;
    tmpl.rarity = row.rarity;
    // Black is set before each show call. Without it, the tint left by the previous model of the
    // same rarity would let a call that sets no tint pass.
    card->setTint("#000000");
    card->showSpaceship(&tmpl);
    EXPECT_EQ(tintOf(card), expected);
    SpaceshipModel ship;
    ship.type = 4;
    ship.rarity = row.rarity;
    card->setTint("#000000");
    card->showSpaceship(&ship);
    EXPECT_EQ(tintOf(card), expected);
    PartModel part;
    part.type = 2;
    part.rarity = row.rarity;
    card->setTint("#000000");
    card->showPart(part);
    EXPECT_EQ(tintOf(card), expected);
  }
}

TEST_F(CardTest, AnUnknownRarityFromTheServerGivesAPlainFrame) {
  Card* card = make({100, 130});
  // The capture has to exist before showSpaceship() runs, or the report would be missed.
  engine::LogCapture log;
  SpaceshipModel ship;
  ship.type = 4;
  // A value without a tint of its own: the card falls back to white, yet frame and picture stay
  // visible.
  ship.rarity = 9;
  card->showSpaceship(&ship);
  EXPECT_EQ(tintOf(card), engine::Color::white());
  EXPECT_FALSE(log.text().empty());  // the bad value is reported
  EXPECT_TRUE(card->color->activeSelf());
  EXPECT_TRUE(card->image->gameObject().activeSelf());
}

TEST_F(CardTest, ANullSpaceshipChangesNothing) {
  Card* card = make({100, 130});
  card->showSpaceshipPlain(1);
  // The cast picks an overload: showSpaceship() takes a template pointer or a ship pointer, and a
  // bare nullptr would be ambiguous. Since the plain form left the frame hidden, a null call that
  // went on to show it would be noticed.
  card->showSpaceship(static_cast<const SpaceshipModel*>(nullptr));
  EXPECT_FALSE(card->color->activeSelf());
}

TEST_F(CardTest, CurrencyCardsShowCoinOrDiamond) {
  Card* card = make({100, 130});
  card->showCurrencyCard(GameConstants::CARD_CURRENCY_TYPE_COIN);
  // Compared with the card's own sprite members, so the test does not depend on how they were
  // looked up.
  EXPECT_EQ(card->image->sprite(), card->coinSprite);
  EXPECT_EQ(tintOf(card), GlobalConstants::getColorByHtml("#225b8b"));
  card->showCurrencyCard(GameConstants::CARD_CURRENCY_TYPE_DIAMOND);
  EXPECT_EQ(card->image->sprite(), card->diamondSprite);
}

TEST_F(CardTest, LevelTextIsTheLabelAndTheNumber) {
  Card* card = make({100, 130});
  // The label's trailing space comes from the translation set in the fixture; the number is put
  // straight after it.
  card->showLevel(12);
  EXPECT_TRUE(card->levelText->gameObject().activeSelf());
  EXPECT_EQ(card->levelText->text(), "Lv. 12");
  card->hideLevel();
  EXPECT_FALSE(card->levelText->gameObject().activeSelf());
}

TEST_F(CardTest, StartFitsShadowAndLevelTextToTheCard) {
  Card* card = make({100, 130});  // half the frame picture's 260 height
  // Position and font size are read before the first frame, because the fitting happens in that
  // frame and overwrites them.
  const float y = card->levelText->rectTransform().anchoredPosition().y;
  const int size = card->levelText->fontSize();
  stepFrame();
  EXPECT_FLOAT_EQ(card->levelText->rectTransform().anchoredPosition().y, y * 0.5f);
  // Integer division: an odd font size is expected to round down, for example 25 to 12.
  EXPECT_EQ(card->levelText->fontSize(), size / 2);
  EXPECT_FLOAT_EQ(card->shadow->getComponent<engine::RectTransform>()->anchoredPosition().y, -1.0f);
}

TEST_F(CardTest, TransparencyKeepsColoursAndSetsAlpha) {
  Card* card = make({100, 130});
  card->setTint("#6cb1d1");
  // The first value goes to the frame and its shadow, the second to the picture. The tint is set
  // beforehand so that a call which overwrote the colour along with the alpha would show up in the
  // red channel.
  card->setTransparency(0.4f, 0.7f);
  const engine::Color frame = tintOf(card);
  EXPECT_FLOAT_EQ(frame.a, 0.4f);
  EXPECT_FLOAT_EQ(frame.r, GlobalConstants::getColorByHtml("#6cb1d1").r);
  EXPECT_FLOAT_EQ(card->shadow->getComponent<engine::Image>()->alpha(), 0.4f);
  EXPECT_FLOAT_EQ(card->image->alpha(), 0.7f);
  card->setCheckMarkActive(true);
  EXPECT_TRUE(card->checkMarkImage->activeSelf());
}

}  // namespace
}  // namespace game
