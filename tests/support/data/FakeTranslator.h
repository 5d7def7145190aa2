// A translation lookup for tests: texts are set per key; a missing key gives
// the empty text, as the real lookup does. Remembers every key asked for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/Translator.h"

namespace game::testing {

class FakeTranslator final : public ITranslator {
 public:
  void set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
  std::string translate(std::string_view key) const override {
    asked.emplace_back(key);
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
  }
  mutable std::vector<std::string> asked;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace game::testing
