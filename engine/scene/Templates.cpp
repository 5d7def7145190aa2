/*
 * Maps paths to builder functions in one process-wide registry; instantiate looks a path up and
 * runs its builder against the given scene and parent.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so registering during static initialisation works. The transparent
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Templates::Builder, std::less<>>& registry() {
  static std::map<std::string, Templates::Builder, std::less<>> r;
  return r;
}
}  // namespace

void Templates::registerTemplate(std::string path, Builder builder) { registry()[std::move(path)] = std::move(builder); }

bool Templates::has(std::string_view path) { return registry().contains(path); }

GameObject* Templates::instantiate(std::string_view path, Scene& scene, GameObject* parent) {
  auto it = registry().find(path);
  // An empty builder is handled like a missing path, because calling an empty std::function
  // throws.
  if (it == registry().end() || !it->second) {
    Log::error("No template is registered under '" + std::string(path) + "'");
    return nullptr;
  }
  // A copy: the builder may register templates itself.
  Builder builder = it->second;
  GameObject* root = builder(scene, parent);
  if (!root) Log::error("The template '" + std::string(path) + "' built nothing");
  return root;
}

void Templates::clear() { registry().clear(); }

}  // namespace engine
