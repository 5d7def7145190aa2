// The templates of the hangar's two pop-ups, "UpgradeChangeSpaceship" with
// its list row and spaceship tile, and "UpgradePositioning", laid out in the
// pop-up host's content rectangle.
#pragma once

namespace game {

class HangarPopUpTemplates {
 public:
  static void registerAll();
};

}  // namespace game
