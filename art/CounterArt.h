// The pictures of the currency counters: the counter frame, the currency
// icons (cash coin, screw, diamond, elixir with its fill bar, league,
// strength) and the flying coin.
#pragma once

namespace game {

// Adds the painters to the art registry (drawn by ArtRegistry::drawAll).
void registerCounterArt();

}  // namespace game
