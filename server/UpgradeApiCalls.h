// The hangar's update calls for spaceships and parts, all stored, and the
// rule that writes fractional numbers as wire text.
#pragma once

#include <string>
#include <vector>

#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "server/wire/PartADO.h"
#include "server/wire/SpaceshipADO.h"

namespace game {

class UpgradeApiCalls {
 public:
  // PUT "/spaceship" with the ship.
  static void spaceshipUpdate(const SpaceshipModel& spaceship);
  // POST "/spaceships/change" with every ship, in list order.
  static void spaceshipsChange(const std::vector<SpaceshipModel>& spaceships);
  // PUT "/part" with the part.
  static void partUpdate(const PartModel& part);
  // POST "/parts/change" with every part, in list order.
  static void partsChange(const std::vector<PartModel>& parts);

  // Fields narrowed (saturating) to the record's widths; the user id is the
  // stored one.
  static SpaceshipADO spaceshipModelToSpaceshipADO(const SpaceshipModel& spaceship);
  static PartADO partModelToPartADO(const PartModel& part);

  // The shortest text that reads back as the same float, with a decimal
  // point whatever the locale ("1.05", "1500", "-123456.7", "1e+20"); no
  // digit that changes the value is cut. A value that is not finite is
  // written as "0" with a log line.
  static std::string floatToString(float value);
};

}  // namespace game
