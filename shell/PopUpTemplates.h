// Registers the templates of the shell's own pop-up contents and HUD
// effects under the paths the game asks for: "Prefabs/PopUp/Settings",
// "Prefabs/PopUp/Username", the info banner and the flying coin. The app
// calls it once at start-up (and tests after clearing the templates).
#pragma once

namespace game {

class PopUpTemplates {
 public:
  static void registerAll();
};

}  // namespace game
