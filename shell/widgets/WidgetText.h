// Fills the "{0}", "{1}" placeholders of the widgets' translated texts. The
// widgets sit below the shell's own text formatter, so they carry this small
// tolerant one: a placeholder that is malformed or has no argument stays as
// written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class WidgetText {
 public:
  static std::string fill(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace game
