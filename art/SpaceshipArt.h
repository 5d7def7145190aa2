// The spaceship pictures under the names the asset table reads
// ("Textures/Game/Spaceships/Spaceship_<type>", "Spaceship_Captain_<dock>",
// "Bullet_<type>", "Spaceships_Explosion", and
// "Textures/Game/Parts/Parts_<type>"). Hulls are drawn from outlines in one
// flat style, facing right, centred on a picture of HULL_WIDTH x HULL_HEIGHT
// pixels, at the scale of the mount points (about +-212 by +-242 pixels),
// with gun barrels ending at the weapon mounts and nozzles at the jets.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace game {

namespace spaceshipart {
inline constexpr int HULL_WIDTH = 440;
inline constexpr int HULL_HEIGHT = 500;
inline constexpr int SPACESHIP_TYPES = 10;
inline constexpr int PART_TYPES = 6;
// Captains for every arena dock (0-9); the hangar uses 0-4.
inline constexpr int CAPTAINS = 10;
}  // namespace spaceshipart

// The closed outline a hull picture is filled from: the battle's hit outline
// of the type, in the picture's pixel space with the origin at its centre,
// +x towards the nose, +y up; empty for a type outside 0-9.
std::vector<engine::Vec2> spaceshipHullOutline(int type);

// Registers the painters of every spaceship, captain, bullet, explosion and
// part picture with the art registry.
void registerSpaceshipArt();

}  // namespace game
