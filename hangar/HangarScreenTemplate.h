// The template of the hangar screen: the big preview with the slide copy,
// the totals, the mini map, the navigation bar and the upgrade panel with its
// create mode, lock and parts panel, laid out on the 1920 x 1080 reference.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class HangarScreenTemplate {
 public:
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Hangar/UpgradeMenu";
  static void registerTemplate();
  static engine::GameObject* build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace game
