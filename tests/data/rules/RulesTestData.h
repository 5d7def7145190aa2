// Small builders shared by the rule store tests: spaceship templates with
// chosen statistics, docked spaceships, and planet units at a level.
#pragma once

#include <cstdint>
#include <string>

#include "data/UnitModel.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"

namespace game::testing {

inline SpaceshipTemplateRecord makeTemplate(std::uint8_t type, std::uint32_t health, std::uint32_t damage,
                                            std::uint32_t defense = 0, const std::string& factor = "1.05") {
  SpaceshipTemplateRecord r;
  r.type = type;
  r.rarity = 0;
  r.cash = 100;
  r.cashIncreaseFactor = "1.1";
  r.screw = 5;
  r.screwIncreaseFactor = "1.05";
  r.health = health;
  r.healthIncreaseFactor = factor;
  r.damage = damage;
  r.damageIncreaseFactor = factor;
  r.defense = defense;
  r.defenseIncreasement = 2;
  r.defenseReductionStart = 50;
  r.defenseReductionLevelStep = 2;
  r.speed = 10;
  r.speedIncreaseFactor = factor;
  return r;
}

// Stores a spaceship of the player; dock -1 keeps it in the hangar.
inline void storeShip(std::uint32_t id, std::uint8_t type, std::int8_t dock, std::uint16_t level = 1) {
  SpaceshipRecord r;
  r.id = id;
  r.type = type;
  r.dockNumber = dock;
  r.level = level;
  SpaceshipStore::storeSpaceship(r);
}

inline UnitModel makeUnit(std::uint8_t type, std::uint8_t id, std::uint16_t level = 1, std::int8_t played = 0) {
  UnitModel u;
  u.UnitType = type;
  u.ID = id;
  u.Level = level;
  u.PlayedCount = played;
  return u;
}

}  // namespace game::testing
