/*
 * Checks the lookups of SpaceshipAssets by spaceship type: mount positions, jet values and captain
 * placement from compiled tables for types 0 to 9, and pictures found by the number in their
 * names. Most tests build their own object from two lists of named sprites, spaceship pictures
 * first and part pictures second. The last two go through engine::SpriteRegistry, which the whole
 * process shares, so they clear it before and after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fleet/SpaceshipAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

namespace game {
namespace {

// The picture's content does not matter, since the tests compare sprite pointers; two calls with
// one name still give two different sprites.
engine::SpritePtr sprite(const std::string& name) {
  return engine::makeSprite(name, std::make_shared<engine::Picture>(4, 4));
}

SpaceshipAssets::NamedSprite named(const std::string& name) { return {name, sprite(name)}; }

// With no pictures given, whatever the position, colour and size getters return comes from the
// compiled tables.
SpaceshipAssets emptyTables() { return SpaceshipAssets({}, {}); }

// Expected values for one type. Lists are given by length, plus the first weapon;
// ListsKeepTheirOrder compares some of them in full.
struct TypeRow {
  int type;
  std::size_t weapons;
  std::size_t parts;
  std::size_t jets;
  engine::Vec2 firstWeapon;
  engine::Vec2 captain;
  float jetSize;
  engine::Color secondJetColor;
};

TEST(SpaceshipAssets, CompiledTablesPerType) {
  const SpaceshipAssets assets = emptyTables();
  const std::vector<TypeRow> rows{
      {0, 2, 1, 2, {211, 20}, {-76, -61}, 0.75f, {0.94f, 0.68f, 0.03f, 1}},
      {1, 1, 1, 2, {211, -49}, {-54, -123}, 0.9f, {0.18f, 0.53f, 0.11f, 1}},
      {2, 3, 2, 2, {211, 1}, {100, 73}, 0.6f, {0.15f, 0.44f, 0.68f, 1}},
      {3, 1, 2, 2, {211, -2}, {-70, -71}, 1.0f, {0.32f, 0.47f, 0.56f, 1}},
      {4, 2, 3, 2, {46, 126}, {125, -65}, 1.0f, {0.89f, 0.26f, 0.26f, 1}},
      {5, 2, 4, 2, {210, 85}, {29, -62}, 0.75f, {0.32f, 0.34f, 0.35f, 1}},
      {6, 3, 0, 1, {126, 160}, {-85, -58}, 1.0f, {0.94f, 0.23f, 0.23f, 1}},
      {7, 2, 0, 2, {61, 116}, {-47, -68}, 0.8f, {0.86f, 0.78f, 0.0f, 1}},
      {8, 1, 0, 2, {211, 0}, {-65, -70}, 0.8f, {0.44f, 0.28f, 0.42f, 1}},
      {9, 1, 0, 1, {196, -3}, {-54, -68}, 1.0f, {0.94f, 0.23f, 0.23f, 1}},
  };
  for (const TypeRow& row : rows) {
    SCOPED_TRACE("type " + std::to_string(row.type));
    // Must stop the test on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(assets.getWeaponPositions(row.type).size(), row.weapons);
    EXPECT_EQ(assets.getWeaponPositions(row.type).front(), row.firstWeapon);
    EXPECT_EQ(assets.getPartPositions(row.type).size(), row.parts);
    EXPECT_EQ(assets.getJetPositions(row.type).size(), row.jets);
    EXPECT_EQ(assets.getCaptainPosition(row.type), row.captain);
    EXPECT_FLOAT_EQ(assets.getJetSizeFactor(row.type), row.jetSize);
    const auto& colors = assets.getJetColors(row.type);
    // Two colours are expected even for types 6 and 9, which have a single jet. The assert also
    // guards the indexing below.
    ASSERT_EQ(colors.size(), 2u);
    // The first colour is the same blue for all ten types; only the second one varies.
    EXPECT_EQ(colors[0], (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(colors[1], row.secondJetColor);
  }
}

TEST(SpaceshipAssets, ListsKeepTheirOrder) {
  const SpaceshipAssets assets = emptyTables();
  // Comparing whole vectors also catches swapped entries, which the counts above would miss.
  EXPECT_EQ(assets.getWeaponPositions(2),
            (std::vector<engine::Vec2>{{211, 1}, {188, -99}, {162, -197}}));
  EXPECT_EQ(assets.getPartPositions(5), (std::vector<engine::Vec2>{{3, 108}, {-142, 40}, {-142, -47}, {3, -108}}));
  EXPECT_EQ(assets.getJetPositions(8), (std::vector<engine::Vec2>{{-186, 173}, {-186, -170}}));
}

TEST(SpaceshipAssets, EveryTypeHasAWeaponAndOnlyTypeTwoALargerCaptain) {
  const SpaceshipAssets assets = emptyTables();
  for (int type = 0; type < 10; ++type) {
    EXPECT_FALSE(assets.getWeaponPositions(type).empty()) << type;
    const engine::Vec2 expected = type == 2 ? engine::Vec2{1.15f, 1.15f} : engine::Vec2{1, 1};
    EXPECT_EQ(assets.getCaptainScale(type), expected) << type;
  }
}

TEST(SpaceshipAssets, UnknownTypesGetTheDefaults) {
  // Pictures numbered 0 are supplied on purpose: a lookup that fell back to type 0 would return
  // one of them instead of null.
  const SpaceshipAssets assets({named("Spaceship_0"), named("Bullet_0"), named("Spaceship_Captain_0")},
                               {named("Parts_0")});
  // One below the range, the first one above it, and one far outside.
  for (int type : {-1, 10, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(assets.getWeaponPositions(type).empty());
    EXPECT_TRUE(assets.getPartPositions(type).empty());
    EXPECT_TRUE(assets.getJetPositions(type).empty());
    EXPECT_TRUE(assets.getJetColors(type).empty());
    EXPECT_EQ(assets.getCaptainPosition(type), (engine::Vec2{0, 0}));
    // Scale and jet size default to 1 and not 0, so a size multiplied by them stays as it is.
    EXPECT_EQ(assets.getCaptainScale(type), (engine::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(assets.getJetSizeFactor(type), 1.0f);
    EXPECT_EQ(assets.getSpaceshipSprite(type), nullptr);
    EXPECT_EQ(assets.getBulletSprite(type), nullptr);
    EXPECT_EQ(assets.getCaptainSprite(type), nullptr);
    EXPECT_EQ(assets.getPartSprite(type), nullptr);
  }
}

TEST(SpaceshipAssets, PictureNamesDecideTheirMap) {
  const auto hull = named("Spaceship_3");
  const auto captain = named("Spaceship_Captain_2");
  const auto bullet = named("Bullet_4");
  const auto explosion = named("Spaceships_Explosion");
  const auto part = named("Parts_5");
  const auto valueIcon = named("Parts_ValueIcon_1");
  // The lists are mixed: the value icon comes before the real part, and "Background" fits none of
  // the numbered names.
  const SpaceshipAssets assets({hull, captain, named("Background"), bullet, explosion}, {valueIcon, part});

  EXPECT_EQ(assets.getSpaceshipSprite(3), hull.second);
  // The captain's name starts with "Spaceship_" too, but it is no hull.
  EXPECT_EQ(assets.getCaptainSprite(2), captain.second);
  // Only the captain carries number 2, so a hull here would mean its name was read as a hull's.
  EXPECT_EQ(assets.getSpaceshipSprite(2), nullptr);
  EXPECT_EQ(assets.getBulletSprite(4), bullet.second);
  EXPECT_EQ(assets.getSpaceshipExplosionSprite(), explosion.second);
  EXPECT_EQ(assets.getPartSprite(5), part.second);
  // The value icon's name starts with "Parts_" too, but it is no part picture.
  EXPECT_EQ(assets.getPartSprite(1), nullptr);
}

TEST(SpaceshipAssets, WithoutAnExplosionPictureThereIsNone) {
  // A hull is present, so null shows that no other picture stands in for the explosion.
  const SpaceshipAssets assets({named("Spaceship_0")}, {});
  EXPECT_EQ(assets.getSpaceshipExplosionSprite(), nullptr);
}

TEST(SpaceshipAssets, BrokenNamesAreReportedAndLeftOut) {
  // Captures before the object is built, because the constructor is what reads the names and
  // reports the bad ones.
  engine::LogCapture log;
  const auto first = named("Spaceship_1");
  const auto repeat = named("Spaceship_1");
  // In order: a valid name, one without a number, one with a letter after the number, a repeat of
  // key 1, and a negative number.
  const SpaceshipAssets assets({first, named("Spaceship_"), named("Spaceship_1x"), repeat, named("Bullet_-2")},
                               {named("Parts_laser")});
  // On a repeated key the first sprite stays and the later one is dropped.
  EXPECT_EQ(assets.getSpaceshipSprite(1), first.second);
  EXPECT_NE(assets.getSpaceshipSprite(1), repeat.second);
  EXPECT_TRUE(log.contains("Spaceship_1x"));
  EXPECT_TRUE(log.contains("repeats key 1"));
  EXPECT_TRUE(log.contains("Parts_laser"));
  // A negative number is still a number: the rule only asks for an integer.
  EXPECT_NE(assets.getBulletSprite(-2), nullptr);
}

TEST(SpaceshipAssets, FolderListingTakesOnlyThatFolder) {
  engine::SpriteRegistry::clear();
  // Only the first name lies directly in the folder. The others are in a subfolder, in a folder
  // whose name merely begins the same way, and in a different folder.
  for (const char* name : {"Textures/Game/Spaceships/Spaceship_0", "Textures/Game/Spaceships/Old/Spaceship_1",
                           "Textures/Game/SpaceshipsExtra/Spaceship_2", "Textures/Game/Parts/Parts_0"})
    engine::SpriteRegistry::add(sprite(name));
  const auto listed = SpaceshipAssets::spritesInFolder("Textures/Game/Spaceships");
  ASSERT_EQ(listed.size(), 1u);
  // The folder path is cut off, which leaves the short form of name that the constructor takes.
  EXPECT_EQ(listed[0].first, "Spaceship_0");
  EXPECT_EQ(listed[0].second, engine::SpriteRegistry::get("Textures/Game/Spaceships/Spaceship_0"));
  engine::SpriteRegistry::clear();
}

// The mount lists are built once; the pictures are the sprite registry's of
// the moment, so a run that cleared and redrew its art (every test does)
// never draws with the pictures of an earlier one, or with none.
TEST(SpaceshipAssets, InstanceKeepsItsListsAndFollowsTheSpriteRegistry) {
  engine::SpriteRegistry::clear();
  engine::SpriteRegistry::add(sprite("Textures/Game/Spaceships/Spaceship_7"));
  engine::SpriteRegistry::add(sprite("Textures/Game/Parts/Parts_3"));
  SpaceshipAssets& first = SpaceshipAssets::Instance();
  // The address is kept, not a copy, to show later that the list has not moved.
  const std::vector<engine::Vec2>* weapons = &first.getWeaponPositions(2);
  EXPECT_EQ(first.getSpaceshipSprite(7), engine::SpriteRegistry::get("Textures/Game/Spaceships/Spaceship_7"));
  EXPECT_EQ(first.getPartSprite(3), engine::SpriteRegistry::get("Textures/Game/Parts/Parts_3"));

  // The new pictures use other numbers than the first set, so a leftover picture and a fresh one
  // cannot be confused.
  engine::SpriteRegistry::clear();
  engine::SpriteRegistry::add(sprite("Textures/Game/Spaceships/Spaceship_8"));
  engine::SpriteRegistry::add(sprite("Textures/Game/Spaceships/Spaceship_Captain_1"));
  // The registry has changed since the first call, and the lookups below expect the new pictures
  // after this one.
  SpaceshipAssets& again = SpaceshipAssets::Instance();
  EXPECT_EQ(&again, &first);
  // Callers may hold on to a returned list, so refreshing the pictures must not rebuild or move
  // it.
  EXPECT_EQ(&again.getWeaponPositions(2), weapons) << "the lists handed out stay where they are";
  EXPECT_EQ(again.getSpaceshipSprite(7), nullptr) << "no picture of a cleared registry is kept";
  EXPECT_EQ(again.getPartSprite(3), nullptr);
  EXPECT_EQ(again.getSpaceshipSprite(8), engine::SpriteRegistry::get("Textures/Game/Spaceships/Spaceship_8"));
  EXPECT_EQ(again.getCaptainSprite(1), engine::SpriteRegistry::get("Textures/Game/Spaceships/Spaceship_Captain_1"));
  // Only a captain has number 1 now, so the hull rule must hold for registry pictures too.
  EXPECT_EQ(again.getSpaceshipSprite(1), nullptr);
  // The shared instance outlives this test, so the registry is left empty for whichever test runs
  // next.
  engine::SpriteRegistry::clear();
}

}  // namespace
}  // namespace game
