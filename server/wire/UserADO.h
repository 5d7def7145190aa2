// The player's account as the server holds it (a block of the start-up snapshot).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/CurrencyModel.h"
#include "server/wire/WireField.h"

namespace game {

struct UserADO {
  static constexpr const char* wireName = "UserADO";

  std::int32_t id = 0;
  std::optional<std::string> name;
  std::uint8_t league = 0;
  std::uint16_t leaguePoints = 0;
  std::uint32_t diamonds = 0;
  std::uint32_t money = 0;
  std::uint16_t moneyZeros = 0;
  std::uint32_t elixir = 0;
  std::uint16_t elixirZeros = 0;
  std::uint16_t campaignLevel = 0;
  std::optional<std::string> unlockedDockNumbers;

  // One element per character of unlockedDockNumbers, each read as a digit
  // ("11000" gives 1, 1, 0, 0, 0); a character that is not a digit gives 0.
  std::vector<std::int32_t> getUnlockedDockNumbersAsArray() const;
  // The amount of money and moneyZeros (the game keeps its own balance).
  CurrencyModel getMoneyCurrencyModel() const { return CurrencyModel(money, moneyZeros); }

  static constexpr auto wireFields() {
    using R = UserADO;
    return std::tuple{
        wireField("a", &R::id),
        wireField("b", &R::name),
        wireField("c", &R::league),
        wireField("d", &R::leaguePoints),
        wireField("e", &R::diamonds),
        wireField("f", &R::money),
        wireField("g", &R::moneyZeros),
        wireField("h", &R::elixir),
        wireField("i", &R::elixirZeros),
        wireField("j", &R::campaignLevel),
        wireField("k", &R::unlockedDockNumbers)
    };
  }
};

}  // namespace game
