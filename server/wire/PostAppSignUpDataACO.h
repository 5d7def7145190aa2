// Data of the sign-up reply: the new user id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PostAppSignUpDataACO {
  static constexpr const char* wireName = "PostAppSignUpDataACO";

  std::uint32_t userID = 0;

  static constexpr auto wireFields() {
    using R = PostAppSignUpDataACO;
    return std::tuple{
        wireField("a", &R::userID)
    };
  }
};

}  // namespace game
