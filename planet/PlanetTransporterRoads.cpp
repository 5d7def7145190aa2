/*
 * Holds the road points in one fixed table, built on first use and handed out as spans into it, so
 * callers neither copy nor free the points. Lookup goes by position, first the area and then the
 * road within it, and both indices are checked before the table is read. The first ride is a
 * separate list.
 */
#include "planet/PlanetTransporterRoads.h"

#include <array>
#include <vector>

namespace game {
namespace {

using engine::Vec2;
using Road = std::vector<Vec2>;

const std::array<std::vector<Road>, PlanetTransporterRoads::SERVICE_AREA_COUNT>& table() {
  // A road's place in its list is its index, so inserting one shifts all roads behind it to other
  // mines. From road 2 on, each road starts a short way past the end of the one before. In areas 1
  // to 3 road 0 likewise picks up past the last road and ends at (480, -862); in area 0 it is just
  // that point.
  static const std::array<std::vector<Road>, PlanetTransporterRoads::SERVICE_AREA_COUNT> roads{{
      {
          {{480, -862}},
          {{470, -739}, {449, -672}, {414, -633}, {368, -600}},
          {{257, -573}, {124, -562}, {-8, -562}},
          {{-141, -557}, {-263, -600}, {-322, -617}, {-420, -622}},
          {{-584, -611}, {-767, -699}, {-844, -710}},
      },
      {
          {{-12, -1635}, {0, -1335}, {97, -1207}, {479, -1062}, {480, -862}},
          {{479, -1062}, {-626, -1085}, {-760, -1089}, {-879, -1126}, {-991, -1154}},
          {{-1131, -1175}, {-1252, -1239}},
          {{-1323, -1371}, {-1332, -1467}, {-1261, -1533}, {-1171, -1517}, {-1041, -1502}},
          {{-906, -1514}, {-862, -1535}, {-789, -1655}, {-759, -1673}, {-678, -1693}},
          {{-494, -1703}, {-379, -1688}, {-224, -1645}},
      },
      {
          {{1053, -1614}, {1097, -1533}, {1093, -1472}, {1053, -1382}, {1008, -1249}, {815, -1189}, {480, -1032}, {480, -862}},
          {{479, -1062}, {97, -1207}, {-4, -1321}, {-22, -1642}, {65, -1752}, {213, -1793}},
          {{347, -1772}, {396, -1694}, {455, -1593}, {545, -1584}},
          {{675, -1618}, {914, -1647}},
      },
      {
          {{910, -726}, {839, -780}, {781, -902}, {700, -1040}, {479, -1022}, {480, -862}},
          {{479, -1022}, {809, -1185}, {987, -1233}},
          {{1073, -1224}, {1173, -1102}, {1227, -979}, {1237, -879}},
          {{1212, -797}, {1180, -735}, {1040, -707}},
      },
  }};
  return roads;
}

// This is area 0 driven backwards: road 3 reversed, road 2 reversed, then the last point of road
// 1. The numbers are repeated here, so a change to those roads must be made in both places.
const std::array<Vec2, 8> kFirstRide{Vec2{-420, -622}, Vec2{-322, -617}, Vec2{-263, -600}, Vec2{-141, -557},
                                     Vec2{-8, -562},   Vec2{124, -562},  Vec2{257, -573},  Vec2{368, -600}};

}  // namespace

int PlanetTransporterRoads::roadCount(int serviceAreaIndex) {
  if (serviceAreaIndex < 0 || serviceAreaIndex >= SERVICE_AREA_COUNT) return 0;
  return static_cast<int>(table()[static_cast<std::size_t>(serviceAreaIndex)].size());
}

std::span<const Vec2> PlanetTransporterRoads::road(int serviceAreaIndex, int roadIndex) {
  // An unknown area has a road count of 0, which turns away every road index before the table is
  // read.
  if (roadIndex < 0 || roadIndex >= roadCount(serviceAreaIndex)) return {};
  return table()[static_cast<std::size_t>(serviceAreaIndex)][static_cast<std::size_t>(roadIndex)];
}

std::span<const Vec2> PlanetTransporterRoads::firstRide() { return kFirstRide; }

int PlanetTransporterRoads::pointCount() {
  int count = 0;
  for (const auto& area : table())
    for (const auto& road : area) count += static_cast<int>(road.size());
  return count;
}

}  // namespace game
