// The game's enumerations and colours shared by every subsystem, the price of
// the next dock and the translated display names of spaceships, parts,
// rarities and box grades.
#pragma once

#include <cstdint>
#include <string>

#include "data/CurrencyModel.h"

namespace game {

// The codes are plain integers, so the compiler does not stop one family being passed for another:
// 1 is a rare rarity, a cannon part and a normal box alike. Ship and part type numbers also become
// part of translation keys, so renumbering them changes which text is found.
class GameConstants {
 public:
  // Fits the docks 0..4 of SpaceshipModel and the four prices of getAddNextSpaceshipAmount, which
  // lead from one ship to five. Raising it also needs a price for a count of 5.
  static constexpr std::int32_t MAX_SPACESHIPS_PER_SIDE = 5;
  static constexpr std::int32_t MAX_STARS = 5;
  // Tied to the ten levelNCardsNeeded columns of PartModel. At this level
  // getNeededCardsForNextLevel gives -1, so a higher limit needs a further column and switch case
  // too.
  static constexpr std::int32_t MAX_PART_LEVEL = 10;
  static constexpr std::int32_t MAX_ONLINE_BATTLE_COUNTER = 5;
  // This and the next marker are negative and need a signed type: held in an unsigned byte, -1
  // would read as 255 and -2 as 254.
  static constexpr std::int8_t LEVEL_EXPANSION_UNLOCK = -1;
  static constexpr std::int8_t LEVEL_EXPANSION_WAIT = -2;
  // The three texture folders carry no closing slash, so whoever appends a file name must add the
  // separator. GlobalConstants::RESOURCES_PATH_PREFABS_POPUP, by contrast, ends with one.
  static constexpr const char* RESOURCES_TEXTURE_SPACESHIPS = "Textures/Game/Spaceships";
  static constexpr const char* RESOURCES_TEXTURE_PARTS = "Textures/Game/Parts";
  static constexpr const char* RESOURCES_TEXTURE_BOSSES = "Textures/Game/Bosses";
  static constexpr const char* DEFAULT_STAR_COLOR = "#febc2a";

  // Values 0..4 match the battle types of the same names below, so changing one list alone would
  // break that agreement.
  static constexpr std::uint8_t UNIT_TYPE_MINE = 0;
  static constexpr std::uint8_t UNIT_TYPE_MATERIAL_COLLECTOR = 1;
  static constexpr std::uint8_t UNIT_TYPE_ELIXIR_GENERATOR = 2;
  static constexpr std::uint8_t UNIT_TYPE_BOSS = 3;
  static constexpr std::uint8_t UNIT_TYPE_AREA = 4;

  static constexpr std::uint8_t BATTLE_TYPE_MINE = 0;
  static constexpr std::uint8_t BATTLE_TYPE_MATERIAL_COLLECTOR = 1;
  static constexpr std::uint8_t BATTLE_TYPE_ELIXIR_GENERATOR = 2;
  static constexpr std::uint8_t BATTLE_TYPE_BOSS = 3;
  static constexpr std::uint8_t BATTLE_TYPE_AREA = 4;
  // From here on the battle types have no unit type of the same number; unit types end at 4.
  static constexpr std::uint8_t BATTLE_TYPE_ENEMY = 5;
  static constexpr std::uint8_t BATTLE_TYPE_CONTRACT = 6;
  static constexpr std::uint8_t BATTLE_TYPE_CAMPAIGN = 7;

  // 0 means no reward.
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_NONE = 0;
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_SCREW = 1;
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_CASH = 2;
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_ELIXIR = 3;
  // The second attribute comes before the first: 4 is the second and 5 the first, against the
  // order the names suggest.
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE = 4;
  static constexpr std::uint8_t BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE = 5;

  // A separate numbering under the same prefix, which must not be mixed with the one above. There
  // 0 is no reward and 1 is screw, while here 0 is coin and 1 is diamond.
  static constexpr std::int32_t BATTLE_REWARD_TYPE_COIN = 0;
  static constexpr std::int32_t BATTLE_REWARD_TYPE_DIAMOND = 1;

  // getRarityColor and getRarityName each list these four values. A further rarity needs a case in
  // both, or its colour and name come back empty.
  static constexpr std::int32_t RARITY_TYPE_NORMALLY = 0;
  static constexpr std::int32_t RARITY_TYPE_RARE = 1;
  static constexpr std::int32_t RARITY_TYPE_EPIC = 2;
  static constexpr std::int32_t RARITY_TYPE_LEGENDARY = 3;

  // The number in the name is one more than the value: SPACESHIP_TYPE_1 is 0 and SPACESHIP_TYPE_10
  // is 9. The values run without a gap, so a type can index a table of SPACESHIP_TYPE_COUNT
  // entries directly.
  static constexpr std::int32_t SPACESHIP_TYPE_1 = 0;
  static constexpr std::int32_t SPACESHIP_TYPE_2 = 1;
  static constexpr std::int32_t SPACESHIP_TYPE_3 = 2;
  static constexpr std::int32_t SPACESHIP_TYPE_4 = 3;
  static constexpr std::int32_t SPACESHIP_TYPE_5 = 4;
  static constexpr std::int32_t SPACESHIP_TYPE_6 = 5;
  static constexpr std::int32_t SPACESHIP_TYPE_7 = 6;
  static constexpr std::int32_t SPACESHIP_TYPE_8 = 7;
  static constexpr std::int32_t SPACESHIP_TYPE_9 = 8;
  static constexpr std::int32_t SPACESHIP_TYPE_10 = 9;
  // Number of spaceship types (the size of every per-type table).
  static constexpr std::int32_t SPACESHIP_TYPE_COUNT = 10;

  // The value is the suffix of the name and description keys, so the laser uses "part_name_0" and
  // "part_description_0".
  static constexpr std::int32_t PART_TYPE_LASER = 0;
  static constexpr std::int32_t PART_TYPE_CANNON = 1;
  static constexpr std::int32_t PART_TYPE_POISON = 2;
  static constexpr std::int32_t PART_TYPE_FLAMETHROWER = 3;
  static constexpr std::int32_t PART_TYPE_ROCKET = 4;
  static constexpr std::int32_t PART_TYPE_MACHINEGUN = 5;

  // Counted from 0, unlike the box grades below, which start at 1. A value of 1 is cards here but
  // a normal box there.
  static constexpr std::int32_t LOOTBOX_TYPE_SPACESHIP = 0;
  static constexpr std::int32_t LOOTBOX_TYPE_CARDS = 1;
  static constexpr std::int32_t LOOTBOX_TYPE_OBJECTS = 2;

  static constexpr std::int32_t BOX_TYPE_NORMAL = 1;
  static constexpr std::int32_t BOX_TYPE_SILVER = 2;
  static constexpr std::int32_t BOX_TYPE_GOLD = 3;
  static constexpr std::int32_t BOX_TYPE_LEGENDARY = 4;

  // Coin and diamond have the same values here as in the second reward numbering above, 0 and 1.
  static constexpr std::int32_t CARD_CURRENCY_TYPE_COIN = 0;
  static constexpr std::int32_t CARD_CURRENCY_TYPE_DIAMOND = 1;

  // Colours are kept as "#RRGGBB" text, the form GlobalConstants::getColorByHtml turns into an
  // engine colour.
  static constexpr const char* RARITY_COLOR_NORMALLY = "#adb2b5";
  static constexpr const char* RARITY_COLOR_RARE = "#6cb1d1";
  static constexpr const char* RARITY_COLOR_EPIC = "#9c85d7";
  static constexpr const char* RARITY_COLOR_LEGENDARY = "#ffc241";
  static constexpr const char* CARD_CURRENCY_COLOR_COIN = "#225b8b";
  // The same text as the coin colour, so the colour alone does not tell the two currencies apart.
  static constexpr const char* CARD_CURRENCY_COLOR_DIAMOND = "#225b8b";

  // The suffix follows the constant's name and not its value: a ship whose type is 0 belongs to
  // the colour ending in 1. Types 1 and 10 share the same colour.
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_1 = "#f1ae07";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_2 = "#42ac22";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_3 = "#8acd07";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_4 = "#7f8c90";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_5 = "#51d4a4";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_6 = "#a6b962";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_7 = "#a91313";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_8 = "#dbc903";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_9 = "#969696";
  static constexpr const char* BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_10 = "#f1ae07";

  // Here the number in the name is the value itself, unlike the spaceship types. The states run
  // from 1 to 11, so 0 is none of them.
  static constexpr std::int32_t INTROSTATE__1__START = 1;
  static constexpr std::int32_t INTROSTATE__2__MINE_CLICKED_START_INTRO = 2;
  static constexpr std::int32_t INTROSTATE__3__TRANSPORTER_ARRIVED_FIRST_MINE = 3;
  static constexpr std::int32_t INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD = 4;
  static constexpr std::int32_t INTROSTATE__5__MONEY_CARRIER_FIRST_TIME_AT_FACTORY = 5;
  static constexpr std::int32_t INTROSTATE__6__BOSS_GOT_FIRST_MONEY = 6;
  static constexpr std::int32_t INTROSTATE__7__MINE_FIRST_UPGRADE = 7;
  static constexpr std::int32_t INTROSTATE__8__MINE_REACH_LEVEL_5 = 8;
  static constexpr std::int32_t INTROSTATE__9__MINE_REACH_LEVEL_10 = 9;
  static constexpr std::int32_t INTROSTATE__10__SPACESHIP_PURCHASED_FIRST = 10;
  static constexpr std::int32_t INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE = 11;

  // Price of the next dock for the current spaceship count (1..4); zero otherwise.
  static CurrencyModel getAddNextSpaceshipAmount(int currentSpaceshipCount);
  // Translations of "spaceship_name_{0}", "part_name_{0}", "part_description_{0}".
  static std::string getSpaceshipName(int type);
  // Numbers outside the part types above are not rejected; they are still sent to translate as a
  // key.
  static std::string getPartName(int type);
  static std::string getPartDescription(int type);
  // Colour text of rarity 0..3; empty otherwise.
  static std::string getRarityColor(int rarity);
  // Translated rarity name for 0..3; empty otherwise (no lookup).
  static std::string getRarityName(int rarity);
  // Translated box grade name for 1..4; empty otherwise.
  static std::string getBoxTypeName(std::uint8_t boxType);
};

}  // namespace game
