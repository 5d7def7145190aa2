// Declared by the protocol for the boss research; the game sends it nowhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PostResearchSetBossRequestACO {
  static constexpr const char* wireName = "PostResearchSetBossRequestACO";

  std::uint8_t number = 0;
  std::uint8_t bossType = 0;

  static constexpr auto wireFields() {
    using R = PostResearchSetBossRequestACO;
    return std::tuple{
        wireField("n", &R::number),
        wireField("b", &R::bossType)
    };
  }
};

}  // namespace game
