// The current battle contract with its five reward slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Rewards lie flat as five triples of type, minimum and maximum. RuleRecords::from gathers them
// into slots, so reward1 here is rewards[0] in the store's record. A sixth reward would need new
// members, new keys and a longer copy there.
struct BattleContractADO {
  static constexpr const char* wireName = "BattleContractADO";

  std::uint32_t userID = 0;
  std::uint16_t totalBattleCount = 0;
  std::uint8_t currentBattleCount = 0;
  std::uint32_t endtime = 0;
  // All members are plain numbers starting at zero, so the record alone cannot show whether a
  // reward was sent or left at its default.
  std::uint8_t reward1Type = 0;
  std::uint16_t reward1Min = 0;
  std::uint16_t reward1Max = 0;
  std::uint8_t reward2Type = 0;
  std::uint16_t reward2Min = 0;
  std::uint16_t reward2Max = 0;
  std::uint8_t reward3Type = 0;
  std::uint16_t reward3Min = 0;
  std::uint16_t reward3Max = 0;
  std::uint8_t reward4Type = 0;
  std::uint16_t reward4Min = 0;
  std::uint16_t reward4Max = 0;
  std::uint8_t reward5Type = 0;
  std::uint16_t reward5Min = 0;
  std::uint16_t reward5Max = 0;

  static constexpr auto wireFields() {
    using R = BattleContractADO;
    // Keys run in member order, three letters per reward from "e" on: reward3Type is "k",
    // reward3Min "l" and reward3Max "m". Inserting a key in the middle would shift the meaning of
    // those after it.
    return std::tuple{
        wireField("a", &R::userID),
        wireField("b", &R::totalBattleCount),
        wireField("c", &R::currentBattleCount),
        wireField("d", &R::endtime),
        wireField("e", &R::reward1Type),
        wireField("f", &R::reward1Min),
        wireField("g", &R::reward1Max),
        wireField("h", &R::reward2Type),
        wireField("i", &R::reward2Min),
        wireField("j", &R::reward2Max),
        wireField("k", &R::reward3Type),
        wireField("l", &R::reward3Min),
        wireField("m", &R::reward3Max),
        wireField("n", &R::reward4Type),
        wireField("o", &R::reward4Min),
        wireField("p", &R::reward4Max),
        wireField("q", &R::reward5Type),
        wireField("r", &R::reward5Min),
        wireField("s", &R::reward5Max)
    };
  }
};

}  // namespace game
