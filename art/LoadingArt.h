// The pictures of the loading scene: the space background, the progress
// bar's frame and fill, the no-connection indicator, the network-error
// pop-up's button and the spaceship of the waiting overlay.
#pragma once

namespace game {

// Sprite names the loading scene and the waiting overlay look up.
struct LoadingArt {
  static constexpr const char* BACKGROUND = "Loading/Background";
  static constexpr const char* BAR_FRAME = "Loading/BarFrame";
  static constexpr const char* BAR_FILL = "Loading/BarFill";
  static constexpr const char* NO_CONNECTION = "Loading/NoConnection";
  static constexpr const char* RETRY_BUTTON = "Loading/RetryButton";
  static constexpr const char* WAITING_SPACESHIP = "Loading/WaitingSpaceship";
};

// Adds the painters to the art registry (drawn by ArtRegistry::drawAll).
void registerLoadingArt();

}  // namespace game
