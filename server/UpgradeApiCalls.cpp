/*
 * Turns hangar models into wire records and sends them as stored calls, singly by PUT or as a list
 * by POST. Both list calls use the same converters as the single ones, so a ship or part is
 * written alike either way. No callback is passed, so callers hear nothing of the result.
 */
#include "server/UpgradeApiCalls.h"

#include <charconv>
#include <cmath>

#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "server/ServerCalls.h"
#include "server/wire/PostPartsChangeRequestACO.h"
#include "server/wire/PostSpaceshipsChangeRequestACO.h"

namespace game {

namespace {
std::uint32_t storedUserID() { return engine::saturatingCast<std::uint32_t>(User::getUserID()); }
}  // namespace

// Out-of-range values stop at the field's limit instead of wrapping: a dock number of 300 is sent
// as 127, the most a signed byte holds. Strength and level are assigned without that step.
SpaceshipADO UpgradeApiCalls::spaceshipModelToSpaceshipADO(const SpaceshipModel& s) {
  SpaceshipADO a;
  a.id = engine::saturatingCast<std::uint32_t>(s.ID);
  a.userid = storedUserID();
  a.type = engine::saturatingCast<std::uint8_t>(s.type);
  a.dockNumber = engine::saturatingCast<std::int8_t>(s.dockNumber);
  a.stars = engine::saturatingCast<std::uint8_t>(s.stars);
  a.strength = s.strength;
  a.level = s.level;
  return a;
}

PartADO UpgradeApiCalls::partModelToPartADO(const PartModel& p) {
  PartADO a;
  a.userid = storedUserID();
  a.type = engine::saturatingCast<std::uint16_t>(p.type);
  a.spaceshipType = engine::saturatingCast<std::uint8_t>(p.spaceshipType);
  a.slot = engine::saturatingCast<std::int8_t>(p.slot);
  a.level = engine::saturatingCast<std::uint8_t>(p.level);
  a.cards = engine::saturatingCast<std::uint16_t>(p.cards);
  // The wire record holds both fractions as text, so they go through floatToString.
  a.value = floatToString(p.value);
  a.valueIncreaseFactor = floatToString(p.valueIncreaseFactor);
  return a;
}

std::string UpgradeApiCalls::floatToString(float value) {
  // Without this test to_chars would write "inf" or "nan", which is no decimal number.
  if (!std::isfinite(value)) {
    engine::Log::error("a value that is not a finite number was to be sent; sending 0");
    return "0";
  }
  // The longest shortest-form float, such as "-1.17549435e-38", takes 15 characters, so 32 cannot
  // run out and the error code needs no check.
  char buffer[32];
  // Shortest round trip, never the locale: the server reads a decimal point.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero; the end pointer gives the length.
  return std::string(buffer, result.ptr);
}

void UpgradeApiCalls::spaceshipUpdate(const SpaceshipModel& spaceship) {
  ServerCalls::put("UpgradeApiCalls::spaceshipUpdate", "/spaceship", spaceshipModelToSpaceshipADO(spaceship), true);
}

void UpgradeApiCalls::spaceshipsChange(const std::vector<SpaceshipModel>& spaceships) {
  PostSpaceshipsChangeRequestACO body;
  // Creates the list before the loop, which dereferences it. An empty input therefore sends a list
  // that is present but empty.
  body.spaceships.emplace();
  for (const auto& s : spaceships) body.spaceships->push_back(spaceshipModelToSpaceshipADO(s));
  ServerCalls::post("UpgradeApiCalls::spaceshipsChange", "/spaceships/change", body, true);
}

void UpgradeApiCalls::partUpdate(const PartModel& part) {
  ServerCalls::put("UpgradeApiCalls::partUpdate", "/part", partModelToPartADO(part), true);
}

void UpgradeApiCalls::partsChange(const std::vector<PartModel>& parts) {
  PostPartsChangeRequestACO body;
  // As for the ships: the list must exist before the first push_back.
  body.parts.emplace();
  for (const auto& p : parts) body.parts->push_back(partModelToPartADO(p));
  ServerCalls::post("UpgradeApiCalls::partsChange", "/parts/change", body, true);
}

}  // namespace game
