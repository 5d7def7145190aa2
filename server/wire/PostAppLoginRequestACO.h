// Body of the login call (also sent by the automatic re-login).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PostAppLoginRequestACO {
  static constexpr const char* wireName = "PostAppLoginRequestACO";

  std::uint32_t UserID = 0;
  std::optional<std::string> Loginname;
  std::optional<std::string> Password;

  static constexpr auto wireFields() {
    using R = PostAppLoginRequestACO;
    return std::tuple{
        wireField("a", &R::UserID),
        wireField("b", &R::Loginname),
        wireField("c", &R::Password)
    };
  }
};

}  // namespace game
