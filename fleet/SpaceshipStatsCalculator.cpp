/*
 * Copies health, damage, defense and speed of a spaceship into its statistics; the dock form finds
 * the model and then calls the model form, so both give the same numbers.
 */
#include "fleet/SpaceshipStatsCalculator.h"

#include <string>

#include "data/rules/PartStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"

namespace game {

SpaceshipStats SpaceshipStatsCalculator::calculateStats(const SpaceshipModel& model,
                                                        const std::vector<PartModel>& /*parts*/) {
  return SpaceshipStats(model.health, model.damage, model.defense, model.speed);
}

SpaceshipStats SpaceshipStatsCalculator::calculateStats(int dockNumber) {
  const auto model = SpaceshipStore::getSpaceshipByDockNumber(dockNumber);
  if (!model) {
    engine::Log::warning("No spaceship on dock " + std::to_string(dockNumber) + "; its statistics are zero");
    return SpaceshipStats();
  }
  // The parts are looked up by the model's type, not by the dock.
  return calculateStats(*model, PartStore::getUsedPartsForSpaceshipByType(model->type));
}

}  // namespace game
