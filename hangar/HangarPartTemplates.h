// The templates of the hangar's part pieces: a part slot on a hull, a tab of
// the upgrade panel, a cell of the parts grid, the parts panel itself and the
// star-upgrade dialog.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class HangarPartTemplates {
 public:
  static constexpr const char* STAR_UPGRADE_TEMPLATE_PATH = "Prefabs/Hangar/StarUpgrade";
  static void registerAll();
  // The parts panel (hidden) under `parent`, the size of the upgrade panel.
  static engine::GameObject* buildPartsPanel(engine::GameObject& parent);
};

}  // namespace game
