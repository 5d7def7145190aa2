// Decimal texts from the server (growth factors, part values) are written
// with a decimal point whatever the device's language; reading them through
// the locale would turn "1.05" into 1 on a device that writes a comma.
#pragma once

#include <optional>
#include <string_view>

namespace game {

class DecimalText {
 public:
  // The float of a text like "1.05", "-3", "2.5e3" (surrounding blanks
  // allowed); nothing when the text is not one whole decimal number.
  static std::optional<float> parseFloat(std::string_view text);

  // Like parseFloat, but a text that does not parse logs a line naming
  // `what` and gives `fallback`.
  static float parseFloatOr(std::string_view text, float fallback, std::string_view what);
};

}  // namespace game
