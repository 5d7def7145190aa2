#include "data/TextFormat.h"

namespace game {

std::string TextFormat::format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      // At most six digits, so a long run of digits cannot overflow the index.
      while (j < pattern.size() && j - i <= 6 && pattern[j] >= '0' && pattern[j] <= '9') {
        index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace game
