// The platform's answers that the shell's lookups start from: the game's
// resource files and the device language.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

// Reads a resource such as "Translations/English" (the ".xml" file of that
// name in the resources folder).
std::function<std::optional<std::string>(const std::string&)> defaultResourceLoader();
// The device language as the resource names spell it ("English", "German").
std::function<std::string()> defaultLanguageProvider();

}  // namespace game
