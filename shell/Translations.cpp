/*
 * Loads one XML table of texts by language and answers key lookups from it. The loader and the
 * language provider are replaceable statics; swapping either clears the table and the set of
 * warnings already told. A lookup that finds the table empty runs init, which asks for the
 * language, tries that resource and then falls back to English. The table is mutable because this
 * loading happens inside const calls.
 */
#include "shell/Translations.h"

#include <set>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "shell/PlatformSources.h"

namespace game {
namespace {

Translations::Loader& loader() {
  static Translations::Loader l = defaultResourceLoader();
  return l;
}

Translations::LanguageProvider& languageProvider() {
  static Translations::LanguageProvider p = defaultLanguageProvider();
  return p;
}

// An empty table is loaded again on every lookup, so a broken resource would
// repeat its complaint on every text shown; each one is told once per source.
std::set<std::string>& reported() {
  static std::set<std::string> r;
  return r;
}

void warnOnce(const std::string& message) {
  if (reported().insert(message).second) engine::Log::warning(message);
}

constexpr const char* kFolder = "Translations/";
constexpr const char* kFallback = "English";

}  // namespace

// The second static's lambda runs init once, on the first call, after the object itself has been
// constructed.
Translations& Translations::Instance() {
  static Translations instance;
  static bool initialised = [] {
    instance.init();
    return true;
  }();
  (void)initialised;
  return instance;
}

// The new loader is stored before Instance() is called, since a first call there already loads
// through it; the clear then drops whatever that load put in the table. A null loader restores the
// default.
void Translations::setLoader(Loader l) {
  loader() = l ? std::move(l) : defaultResourceLoader();
  reported().clear();
  Instance().translations_.clear();
}

void Translations::setLanguageProvider(LanguageProvider p) {
  languageProvider() = p ? std::move(p) : defaultLanguageProvider();
  reported().clear();
  Instance().translations_.clear();
}

void Translations::resetSources() {
  setLoader(nullptr);
  setLanguageProvider(nullptr);
}

void Translations::init() const { loadTranslations(languageProvider()()); }

void Translations::loadTranslations(const std::string& language) const {
  translations_.clear();
  const std::string wanted = kFolder + language;
  // An empty language never reaches the loader and goes straight to English.
  std::optional<std::string> text = language.empty() ? std::nullopt : loader()(wanted);
  std::map<std::string, std::string, std::less<>> parsed;
  if (text && parse(wanted, *text, parsed)) {
    translations_ = std::move(parsed);
    return;
  }
  const std::string fallback = std::string(kFolder) + kFallback;
  if (wanted == fallback && text) return;  // English itself was malformed
  parsed.clear();
  if (auto english = loader()(fallback)) {
    if (parse(fallback, *english, parsed)) translations_ = std::move(parsed);
  } else {
    warnOnce("Translations: no resource " + fallback);
  }
}

bool Translations::parse(const std::string& resourceName, const std::string& text,
                         std::map<std::string, std::string, std::less<>>& out) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    warnOnce("Translations: " + resourceName + " is not well-formed XML (" + result.description() + " at offset " +
             std::to_string(result.offset) + ")");
    return false;
  }
  for (const pugi::xpath_node& node : doc.select_nodes("//string")) {
    const pugi::xml_node element = node.node();
    const pugi::xml_attribute name = element.attribute("name");
    if (!name) {
      warnOnce("Translations: " + resourceName + " has a string element without a name");
      continue;
    }
    std::string value;
    // Joins all the text below the element, so tags nested inside an entry drop out and their
    // words stay.
    for (const pugi::xpath_node& d : element.select_nodes(".//text()")) value += d.node().value();
    if (!out.emplace(name.value(), std::move(value)).second) {
      warnOnce("Translations: " + resourceName + " repeats the key " + name.value() + "; the first text is kept");
    }
  }
  return true;
}

std::string Translations::translate(std::string_view identifier) const {
  if (translations_.empty()) init();
  auto it = translations_.find(identifier);
  if (it == translations_.end()) return {};
  const std::string& stored = it->second;
  // Resources write a line break as a backslash followed by n; a text without that pair is
  // returned as it is. With it, the four characters a\nb come out as a, a line break and b.
  if (stored.find("\\n") == std::string::npos) return stored;
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(stored[i]);
    }
  }
  return out;
}

}  // namespace game
