#include "data/rules/RulesContext.h"

#include "data/DataContext.h"

namespace game {

// Held by the data context, so DataContext::reset() drops it with the rest.
RulesContext& RulesContext::current() { return DataContext::state<RulesContext>(); }

void RulesContext::reset() { current() = RulesContext(); }

}  // namespace game
