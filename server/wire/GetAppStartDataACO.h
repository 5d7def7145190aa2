// The start-up snapshot: the player's whole state as the server holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/wire/WireField.h"
#include "server/wire/BattleContractADO.h"
#include "server/wire/HumanResourcesADO.h"
#include "server/wire/LeaguePointsADO.h"
#include "server/wire/LootboxADO.h"
#include "server/wire/PartADO.h"
#include "server/wire/PartTemplateADO.h"
#include "server/wire/SpaceshipADO.h"
#include "server/wire/SpaceshipTemplateADO.h"
#include "server/wire/UnitADO.h"
#include "server/wire/UnitLevelADO.h"
#include "server/wire/UnitPlayedADO.h"
#include "server/wire/UnitTimerADO.h"
#include "server/wire/UserADO.h"

namespace game {

// Gathers single blocks and lists in one record. Everything but the seconds count is optional, so
// an absent block can be told from one filled with zeros, and an absent list from an empty one.
struct GetAppStartDataACO {
  static constexpr const char* wireName = "GetAppStartDataACO";

  std::uint32_t secondsSinceLastActive = 0;
  std::optional<UserADO> user;
  // The played, level and timer blocks hold one value per unit and are converted by the same
  // template in RuleRecords.
  std::optional<UnitPlayedADO> unitPlayed;
  std::optional<UnitLevelADO> unitLevel;
  std::optional<UnitTimerADO> unitTimer;
  std::optional<std::vector<UnitADO>> units;
  // Ships refer to these templates by type, so a change to this list can leave ships without a
  // template.
  std::optional<std::vector<SpaceshipTemplateADO>> spaceshipTemplates;
  std::optional<std::vector<SpaceshipADO>> spaceships;
  std::optional<std::vector<PartTemplateADO>> partTemplates;
  // Values and factors inside are still decimal text at this stage.
  std::optional<std::vector<PartADO>> parts;
  std::optional<std::vector<LeaguePointsADO>> leaguePoints;
  std::optional<std::vector<LootboxADO>> lootboxes;
  std::optional<HumanResourcesADO> humanResources;
  std::optional<BattleContractADO> battleContract;

  static constexpr auto wireFields() {
    using R = GetAppStartDataACO;
    // Fourteen members take the letters "a" to "n" in order; a new member needs an unused letter
    // agreed with the server, or it would be read from another member's value.
    return std::tuple{
        wireField("a", &R::secondsSinceLastActive),
        wireField("b", &R::user),
        wireField("c", &R::unitPlayed),
        wireField("d", &R::unitLevel),
        wireField("e", &R::unitTimer),
        wireField("f", &R::units),
        wireField("g", &R::spaceshipTemplates),
        wireField("h", &R::spaceships),
        wireField("i", &R::partTemplates),
        wireField("j", &R::parts),
        wireField("k", &R::leaguePoints),
        wireField("l", &R::lootboxes),
        wireField("m", &R::humanResources),
        wireField("n", &R::battleContract)
    };
  }
};

}  // namespace game
