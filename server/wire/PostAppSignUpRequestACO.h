// Body of the sign-up call: the freshly generated credentials and the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Gathers the new account's credentials, language and system details, all as optional texts that
// start unset.
struct PostAppSignUpRequestACO {
  static constexpr const char* wireName = "PostAppSignUpRequestACO";

  std::optional<std::string> Loginname;
  std::optional<std::string> Password;
  std::optional<std::string> Language;
  std::optional<std::string> osType;
  std::optional<std::string> osVersion;

  // The letters belong to this body alone: Loginname is "a" and Password "b" here, while
  // PostAppLoginRequestACO puts UserID at "a" and moves them to "b" and "c".
  static constexpr auto wireFields() {
    using R = PostAppSignUpRequestACO;
    return std::tuple{
        wireField("a", &R::Loginname),
        wireField("b", &R::Password),
        wireField("c", &R::Language),
        wireField("d", &R::osType),
        wireField("e", &R::osVersion)
    };
  }
};

}  // namespace game
