// The league counter: the league number and, below it, the points inside the
// league against the league's maximum ("max" in the highest league once the
// maximum is reached).
#pragma once

#include <cstdint>
#include <string>

#include "shell/CurrencyCounter.h"

namespace game {

class LeagueController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::LEAGUE;

  engine::Handle<engine::Text> pointsValueText;
  engine::Handle<engine::Text> pointsLabelText;

  static LeagueController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void writeInitialTexts() override;
  void onLeagueChanged(std::uint8_t league, std::uint16_t leaguePoints);

  // The points text for a league and its points.
  static std::string pointsText(std::uint8_t league, std::uint16_t leaguePoints);

 protected:
  const char* labelKey() const override { return "game_menu_league_label"; }
  std::string initialValueText() const override { return "1"; }
};

}  // namespace game
