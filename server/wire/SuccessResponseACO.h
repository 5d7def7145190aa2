// The plain reply: a success flag and an error text. The stored-call queue and the login read every reply as this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct SuccessResponseACO {
  static constexpr const char* wireName = "SuccessResponseACO";

  bool success = false;
  std::optional<std::string> error;

  static constexpr auto wireFields() {
    using R = SuccessResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("e", &R::error)
    };
  }
};

}  // namespace game
