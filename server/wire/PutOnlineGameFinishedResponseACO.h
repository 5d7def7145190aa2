// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/PutOnlineGameFinishedDataACO.h"

namespace game {

// Models an envelope around an optional lootbox, with the same "s" and "d" keys as the other data
// replies. The lootbox is itself optional inside data, so presence has to be tested at both
// levels.
struct PutOnlineGameFinishedResponseACO {
  static constexpr const char* wireName = "PutOnlineGameFinishedResponseACO";

  bool success = false;
  std::optional<PutOnlineGameFinishedDataACO> data;

  static constexpr auto wireFields() {
    using R = PutOnlineGameFinishedResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
