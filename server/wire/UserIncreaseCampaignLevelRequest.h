// Body of the campaign level update (the new level).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct UserIncreaseCampaignLevelRequest {
  static constexpr const char* wireName = "UserIncreaseCampaignLevelRequest";

  std::uint16_t campaignLevel = 0;

  static constexpr auto wireFields() {
    using R = UserIncreaseCampaignLevelRequest;
    return std::tuple{
        wireField("a", &R::campaignLevel)
    };
  }
};

}  // namespace game
