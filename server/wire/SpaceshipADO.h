// One spaceship of the player as the server holds it; dockNumber -1 = in the hangar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct SpaceshipADO {
  static constexpr const char* wireName = "SpaceshipADO";

  std::uint32_t id = 0;
  std::uint32_t userid = 0;
  std::uint8_t type = 0;
  std::int8_t dockNumber = 0;
  std::uint8_t stars = 0;
  std::uint32_t strength = 0;
  std::uint16_t level = 0;

  static constexpr auto wireFields() {
    using R = SpaceshipADO;
    return std::tuple{
        wireField("a", &R::id),
        wireField("b", &R::userid),
        wireField("c", &R::type),
        wireField("d", &R::dockNumber),
        wireField("e", &R::stars),
        wireField("f", &R::strength),
        wireField("g", &R::level)
    };
  }
};

}  // namespace game
