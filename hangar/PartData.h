// What the parts panel shows of a part besides its card: the icon of its
// value (pictures named "Parts_ValueIcon_<type>" among the part pictures)
// and the value as text. One instance, made on first use.
#pragma once

#include <map>
#include <string>

#include "data/PartModel.h"
#include "engine/core/Sprite.h"

namespace game {

class PartData {
 public:
  static constexpr const char* VALUE_ICON_PREFIX = "Parts_ValueIcon_";

  static PartData& Instance();

  // The icon of a part type, or null.
  engine::SpritePtr getValueIconSprite(int type) const;
  // "+ 5%" for a laser, the plain number for every other type.
  static std::string getPartValueString(const PartModel& partModel);

 private:
  PartData();
  std::map<int, engine::SpritePtr> valueIconSprites_;
};

}  // namespace game
