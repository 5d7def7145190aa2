// The template of one part type: the part's columns without the mount slot.
#pragma once

#include <cstdint>

#include "data/SqlTable.h"

namespace game {

struct PartTemplateModel {
  std::int32_t ID = 0;
  std::int32_t type = 0;
  std::int32_t spaceshipType = 0;
  std::int32_t rarity = 0;
  // The level and cards fields have the same types and zero defaults as in PartModel.
  std::int32_t level = 0;
  std::int32_t cards = 0;
  std::int32_t sortOrder = 0;
  float value = 0.0f;
  float valueIncreaseFactor = 0.0f;
  // By PartModel's reading, the cost of going from level 0 to level 1; the last field below covers
  // the step from 9 to 10.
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

  static const SqlTable<PartTemplateModel>& descriptor();
};

}  // namespace game
