// The translation lookup, which the application shell provides. A missing
// key gives the empty text.
#pragma once

#include <string>
#include <string_view>

namespace game {

class ITranslator {
 public:
  virtual ~ITranslator() = default;
  virtual std::string translate(std::string_view key) const = 0;
};

}  // namespace game
