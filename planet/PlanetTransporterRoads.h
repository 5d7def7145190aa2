// The roads the transporters follow on the map, one network per service
// area. Road 0 of an area leads back to the factory's unload point; road s
// (s >= 1) leads to the mine at place s - 1 of the area's sorted mine list.
// Points are in map units, in driving order.
#pragma once

#include <span>

#include "engine/core/Vec2.h"

namespace game {

class PlanetTransporterRoads {
 public:
  static constexpr int SERVICE_AREA_COUNT = 4;
  static constexpr engine::Vec2 UNLOAD_POINT{480.0f, -862.0f};

  // Number of roads of a service area (road 0 included); 0 for an unknown area.
  static int roadCount(int serviceAreaIndex);
  // The points of one road; empty for an unknown area or road.
  static std::span<const engine::Vec2> road(int serviceAreaIndex, int roadIndex);
  // The introduction's first ride: from below mine 3 back to below mine 1.
  static std::span<const engine::Vec2> firstRide();
  // Every point of the table, for checks.
  static int pointCount();
};

}  // namespace game
