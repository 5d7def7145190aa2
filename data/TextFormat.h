// Fills the "{0}", "{1}" ... placeholders of translated texts, for every layer
// that shows them (the data layer's duration texts, the widgets, the shell).
// Translations are data that may be wrong:
// anything that is not a well-formed placeholder with an argument ("{",
// "{x}", "{7}" with two arguments) stays as written instead of failing.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

class TextFormat {
 public:
  static std::string format(std::string_view pattern, const std::vector<std::string>& args);

  template <typename... Args>
  static std::string format(std::string_view pattern, const Args&... args) {
    return format(pattern, std::vector<std::string>{toText(args)...});
  }

 private:
  static std::string toText(const std::string& s) { return s; }
  static std::string toText(std::string_view s) { return std::string(s); }
  static std::string toText(const char* s) { return s ? std::string(s) : std::string(); }
  // Numbers are written without the locale, whatever the device's language.
  template <typename T>
    requires std::is_arithmetic_v<T>
  static std::string toText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "1" : "0";
    } else {
      char buffer[64];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
      return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
  }
};

}  // namespace game
