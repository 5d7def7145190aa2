/*
 * Builds the complete event line in memory, replacing spaces, tabs and line breaks in values with
 * underscores, then writes it in one call.
 */
#include "e2e/client/ClientReport.h"

#include <cstdio>

namespace game::e2e {

void ClientReport::line(std::string_view event, const Fields& fields) {
  std::string text(event);
  for (const auto& [key, value] : fields) {
    text += ' ';
    text += key;
    text += '=';
    for (char c : value) text += (c == ' ' || c == '\n' || c == '\r' || c == '\t') ? '_' : c;
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace game::e2e
