// Asks for a player name when an enemy battle is started while the player
// has none. A name (trimmed of white space) is stored, reported to the
// server and the battle then starts; closing the pop-up starts nothing, so
// the next enemy battle asks again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/BattleModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class Text;
class TextInput;
}  // namespace engine

namespace game {

class IBattleFinishHandler;
class PopUpController;

class PopUpUsername : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr float EXACT_WIDTH = 780.0f;
  static constexpr float EXACT_HEIGHT = 470.0f;
  // The host's frame background is drawn this much smaller while it is open.
  static constexpr float BACKGROUND_INSET = 4.0f;

  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Text> placeholderText;
  engine::Handle<engine::TextInput> nameInputField;
  // Set by GameController::startBattle when it opens the pop-up.
  IBattleFinishHandler* battleFinishHandler = nullptr;
  std::optional<BattleModel> battleModel;

  void start() override;
  void onDestroy() override;

  // The player finished editing the name field.
  void onTextInputEndEdit(const std::string& text);
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  // The text without leading and trailing white space (ASCII and the
  // Unicode spaces a phone keyboard can produce).
  static std::string trimName(std::string_view text);

 private:
  engine::Handle<PopUpController> popUpController_;
  bool submitted_ = false;
};

}  // namespace game
