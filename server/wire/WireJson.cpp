/*
 * Supplies the plain functions behind the reading templates in WireJson.h: a scan of the raw
 * text's bracket depth, run before parsing, and the warning for a refused reply.
 */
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

bool nestedTooDeeply(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so in "a\"[" the escaped quote does not end
      // the string and the bracket stays uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace game::wiredetail
