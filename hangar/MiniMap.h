// The small map of the five dock positions under the hangar's big preview:
// each position shows its spaceship or an add picture, and the position on
// screen is picked out in red, so the player always knows which dock is shown.
// A spaceship keeps its own colours: a glowing ring behind it marks it, since
// a red tint over a coloured hull reads as a muddy shape.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace game {

class SpaceshipPreview;

class MiniMap : public engine::Behaviour {
 public:
  static constexpr int POSITIONS = 5;
  static constexpr float ADD_IMAGE_HEIGHT = 50.0f;
  static constexpr const char* HIGHLIGHT_COLOR = "#F62F2F";
  static constexpr const char* NORMAL_COLOR = "#ffffff";

  // Position i: 0 top left, 1 bottom left, 2 middle, 3 top right, 4 bottom right.
  std::array<engine::Handle<SpaceshipPreview>, POSITIONS> previews;
  std::array<engine::Handle<engine::Image>, POSITIONS> addImages;
  // The ring behind each position, shown for the highlighted one.
  std::array<engine::Handle<engine::Image>, POSITIONS> highlightRings;

  void initSpaceships(const std::vector<int>& dockNumbers);
  void highlightSpaceship(int index, bool highlightAddImage);
  SpaceshipPreview* getSpaceshipPreview(int index) const;
  engine::Image* getAddImage(int index) const;
};

}  // namespace game
