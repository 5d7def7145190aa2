// Body of the parts change call: every changed part, in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/wire/WireField.h"
#include "server/wire/PartADO.h"

namespace game {

struct PostPartsChangeRequestACO {
  static constexpr const char* wireName = "PostPartsChangeRequestACO";

  std::optional<std::vector<PartADO>> parts;

  static constexpr auto wireFields() {
    using R = PostPartsChangeRequestACO;
    return std::tuple{
        wireField("p", &R::parts)
    };
  }
};

}  // namespace game
