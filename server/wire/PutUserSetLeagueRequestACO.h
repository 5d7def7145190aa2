// Declared by the protocol for the league update; the game sends it nowhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PutUserSetLeagueRequestACO {
  static constexpr const char* wireName = "PutUserSetLeagueRequestACO";

  std::uint8_t league = 0;
  std::uint16_t leaguePoints = 0;

  static constexpr auto wireFields() {
    using R = PutUserSetLeagueRequestACO;
    return std::tuple{
        wireField("a", &R::league),
        wireField("b", &R::leaguePoints)
    };
  }
};

}  // namespace game
