// The templates of the planet map's objects (slots, units, workers,
// transporters, carriers, clouds, small effects), registered by path at
// start-up. They stand in for the scene data: every picture, text and
// scene reference of a unit is laid out here.
#pragma once

namespace game {

class PlanetMapTemplates {
 public:
  static void registerAll();
};

}  // namespace game
