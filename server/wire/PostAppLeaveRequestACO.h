// Body of the leave call: the money balance when the app goes away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PostAppLeaveRequestACO {
  static constexpr const char* wireName = "PostAppLeaveRequestACO";

  std::uint32_t money = 0;
  std::uint16_t moneyZeros = 0;

  static constexpr auto wireFields() {
    using R = PostAppLeaveRequestACO;
    return std::tuple{
        wireField("a", &R::money),
        wireField("b", &R::moneyZeros)
    };
  }
};

}  // namespace game
