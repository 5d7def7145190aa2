// Templates by path ("Prefabs/PopUp/IdleCash"): C++ builder functions
// registered under that path, standing in for an engine's prefab resources.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class Templates {
 public:
  // Builds the object tree under `parent` (may be null) and returns its root.
  using Builder = std::function<GameObject*(Scene& scene, GameObject* parent)>;

  static void registerTemplate(std::string path, Builder builder);
  static bool has(std::string_view path);
  // nullptr (with a log line) when no template has that path.
  static GameObject* instantiate(std::string_view path, Scene& scene, GameObject* parent = nullptr);
  static void clear();
};

}  // namespace engine
