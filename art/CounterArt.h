// The pictures of the currency counters: the counter frame, the currency
// icons (cash coin, screw, diamond, elixir with its fill bar, league,
// strength); the cash coin is also what the flying coins show.
#pragma once

namespace game {

namespace counterart {
inline constexpr const char* FRAME = "Counter/Frame";
inline constexpr const char* CASH = "Counter/Cash";
inline constexpr const char* SCREW = "Counter/Screw";
inline constexpr const char* DIAMOND = "Counter/Diamond";
inline constexpr const char* ELIXIR = "Counter/Elixir";
inline constexpr const char* ELIXIR_BAR = "Counter/ElixirBar";
inline constexpr const char* ELIXIR_BAR_BACK = "Counter/ElixirBarBack";
inline constexpr const char* LEAGUE = "Counter/League";
inline constexpr const char* STRENGTH = "Counter/Strength";
}  // namespace counterart

// Adds the painters to the art registry (drawn by ArtRegistry::drawAll).
void registerCounterArt();

}  // namespace game
