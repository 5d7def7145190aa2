/*
 * Forwards each event unchanged to whichever sink is current at the moment of the call, with empty
 * parameters when none are given.
 */
#include "data/Analytics.h"

namespace game {

void Analytics::track(std::string_view eventName) { engine::AnalyticsSink::current().record(eventName, {}); }

void Analytics::track(std::string_view eventName, const engine::AnalyticsParameters& eventData) {
  engine::AnalyticsSink::current().record(eventName, eventData);
}

}  // namespace game
