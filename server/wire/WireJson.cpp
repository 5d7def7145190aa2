#include "server/wire/WireJson.h"

#include <string>

#include "engine/core/Log.h"

namespace game::wiredetail {

void logUnreadable(std::string_view record, std::string_view detail) {
  std::string line = "server reply unreadable as ";
  line += record;
  line += " (";
  line += detail;
  line += ")";
  engine::Log::warning(line);
}

}  // namespace game::wiredetail
