// The client's machine-readable account of a run, one line per event on
// standard output, flushed at once so that a test that kills the process
// still has every line written before the kill:
//   EVENT key=value key=value ...
// Values never hold blanks. Nothing secret is ever passed here: no session
// id, credential, api key or body. Diagnostics go to the log (stderr).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::e2e {

class ClientReport {
 public:
  using Fields = std::vector<std::pair<std::string_view, std::string>>;
  static void line(std::string_view event, const Fields& fields = {});
};

}  // namespace game::e2e
