#include "shell/PlatformSources.h"

#include "engine/platform/Application.h"
#include "engine/platform/ResourceFiles.h"

namespace game {

std::function<std::optional<std::string>(const std::string&)> defaultResourceLoader() {
  return [](const std::string& name) -> std::optional<std::string> {
    // Resource names come without extension; only the XML form is a translation.
    const std::string file = name + ".xml";
    if (!engine::ResourceFiles::exists(file)) return std::nullopt;
    return engine::ResourceFiles::readText(file);
  };
}

std::function<std::string()> defaultLanguageProvider() {
  return [] { return engine::Application::systemLanguage(); };
}

}  // namespace game
