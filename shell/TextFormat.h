// Fills the "{0}", "{1}" ... placeholders of translated texts. Translations
// are data that may be wrong: anything that is not a well-formed placeholder
// with an argument ("{", "{x}", "{7}" with two arguments) stays as written
// instead of failing.
#pragma once

#include <string>
#include <string_view>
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
  template <typename T>
  static std::string toText(const T& v) {
    return std::to_string(v);
  }
};

}  // namespace game
