// Reply of the sign-up call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/PostAppSignUpDataACO.h"

namespace game {

// Delivers the outcome of a sign-up, with the new user id one level down inside data. The id can
// be read only when data is set, and a default reply has neither success nor data.
struct PostAppSignUpResponseACO {
  static constexpr const char* wireName = "PostAppSignUpResponseACO";

  bool success = false;
  std::optional<PostAppSignUpDataACO> data;

  static constexpr auto wireFields() {
    using R = PostAppSignUpResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
