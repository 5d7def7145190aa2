// The schema version of the local database: one row.
#pragma once

#include <cstdint>

#include "data/SqlTable.h"

namespace game {

struct VersionModel {
  std::int32_t Version = 0;

  static const SqlTable<VersionModel>& descriptor();
};

}  // namespace game
