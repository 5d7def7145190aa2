// Every text on screen is looked up by key here. One translation resource,
// chosen by the device language, is loaded on first use; English is the
// fallback, and a missing key gives the empty text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/Translator.h"

namespace game {

class Translations final : public ITranslator {
 public:
  // Reads the text of a resource such as "Translations/English"; nullopt when
  // there is none.
  using Loader = std::function<std::optional<std::string>(const std::string& resourceName)>;
  using LanguageProvider = std::function<std::string()>;

  static Translations& Instance();

  std::string translate(std::string_view identifier) const override;
  void init() const;
  void loadTranslations(const std::string& language) const;

  // Where resources and the device language come from; the defaults read the
  // game's resources folder and the platform's language. Tests replace them;
  // either call empties the loaded texts so the next lookup loads anew.
  static void setLoader(Loader loader);
  static void setLanguageProvider(LanguageProvider provider);
  static void resetSources();

  std::size_t size() const { return translations_.size(); }

 private:
  Translations() = default;
  // Parses one resource into `out`; false (with a log line) when the text is
  // not well-formed XML. Entries without a name or with a repeated key are
  // skipped with a log line and the rest is kept.
  static bool parse(const std::string& resourceName, const std::string& text, std::map<std::string, std::string, std::less<>>& out);

  mutable std::map<std::string, std::string, std::less<>> translations_;
};

}  // namespace game
