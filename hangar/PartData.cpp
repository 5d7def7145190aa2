/*
 * Gathers the value icons once, keyed by the number at the end of their names, and serves them by
 * part type together with the value's text.
 */
#include "hangar/PartData.h"

#include <charconv>
#include <string_view>

#include "fleet/SpaceshipAssets.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"

namespace game {

PartData& PartData::Instance() {
  static PartData instance;
  return instance;
}

PartData::PartData() {
  const std::string_view prefix = VALUE_ICON_PREFIX;
  for (const auto& [name, sprite] : SpaceshipAssets::spritesInFolder(GameConstants::RESOURCES_TEXTURE_PARTS)) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    int type = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, type);
    // The digits must run to the very end of the name: "Parts_ValueIcon_3" is stored under 3,
    // while "Parts_ValueIcon_3b" or a bare prefix is skipped.
    if (ec == std::errc() && end == last) valueIconSprites_[type] = sprite;
  }
}

engine::SpritePtr PartData::getValueIconSprite(int type) const {
  // Looks up with find, so an unknown type gives null and adds no entry.
  auto it = valueIconSprites_.find(type);
  return it == valueIconSprites_.end() ? nullptr : it->second;
}

std::string PartData::getPartValueString(const PartModel& partModel) {
  const std::string value = TextFormat::format("{0}", partModel.value);
  if (partModel.type == GameConstants::PART_TYPE_LASER) return TextFormat::format("+ {0}%", value);
  return value;
}

}  // namespace game
