// One spaceship part of the player: type, owning spaceship type, rarity, mount
// slot, level, collected cards, value with its growth factor, and the cards
// needed for each level.
#pragma once

#include <cstdint>

#include "data/SqlTable.h"

namespace game {

struct PartModel {
  std::int32_t ID = 0;
  std::int32_t type = 0;
  std::int32_t spaceshipType = 0;
  std::int32_t rarity = 0;
  // -1 = not equipped.
  std::int32_t slot = 0;
  // 0 .. MAX_PART_LEVEL.
  std::int32_t level = 0;
  std::int32_t cards = 0;
  std::int32_t sortOrder = 0;
  float value = 0.0f;
  float valueIncreaseFactor = 0.0f;
  std::int32_t level1CardsNeeded = 0;
  std::int32_t level2CardsNeeded = 0;
  std::int32_t level3CardsNeeded = 0;
  std::int32_t level4CardsNeeded = 0;
  std::int32_t level5CardsNeeded = 0;
  std::int32_t level6CardsNeeded = 0;
  std::int32_t level7CardsNeeded = 0;
  std::int32_t level8CardsNeeded = 0;
  std::int32_t level9CardsNeeded = 0;
  std::int32_t level10CardsNeeded = 0;

  bool isEquipped() const { return slot >= 0; }
  // Cards needed to reach level + 1 for levels 0..9; -1 otherwise.
  std::int32_t getNeededCardsForNextLevel() const;

  static const SqlTable<PartModel>& descriptor();
};

}  // namespace game
