/*
 * Runs the name prompt: start() sets up the host's frame, fills the texts and listens for the end
 * of editing. A finished edit is trimmed by the UTF-8 helpers, and a name that is not empty goes
 * to the server and the game state before the pop-up closes and the waiting battle, if any,
 * starts. A flag lets this happen once per pop-up.
 */
#include "shell/PopUpUsername.h"

#include <cstdint>

#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "server/ServerCalls.h"
#include "server/wire/PutUserNameRequestACO.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace game {
namespace {

constexpr const char* kCaller = "PopUpUsername";

// Length in bytes of the white-space character at the start of `s`, or 0.
std::size_t spaceAtStart(std::string_view s) {
  if (s.empty()) return 0;
  // Plain char may be signed, in which case a byte such as 0xC2 would be negative and never match.
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // U+0085 and U+00A0
  if (c == 0xC2 && s.size() >= 2 && (static_cast<unsigned char>(s[1]) == 0x85 || static_cast<unsigned char>(s[1]) == 0xA0))
    return 2;
  if (s.size() < 3) return 0;
  const auto b1 = static_cast<unsigned char>(s[1]);
  const auto b2 = static_cast<unsigned char>(s[2]);
  // Decodes a three-byte UTF-8 sequence: E3 80 80 gives 0x3000, the ideographic space. The next
  // line discards the value if the bytes do not have that form.
  const std::uint32_t cp = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
  if ((c & 0xF0u) != 0xE0u || (b1 & 0xC0u) != 0x80u || (b2 & 0xC0u) != 0x80u) return 0;
  const bool space = cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
                     cp == 0x202F || cp == 0x205F || cp == 0x3000;
  return space ? 3 : 0;
}

// Length in bytes of the white-space character at the end of `s`, or 0.
std::size_t spaceAtEnd(std::string_view s) {
  // A tail counts only if one space fills it exactly. For the bytes C2 A0 the single byte A0 fails
  // and the pair matches, while a space followed by "x" is refused at both lengths.
  for (std::size_t length = 1; length <= 3 && length <= s.size(); ++length)
    if (spaceAtStart(s.substr(s.size() - length)) == length) return length;
  return 0;
}

}  // namespace

std::string PopUpUsername::trimName(std::string_view text) {
  while (std::size_t n = spaceAtStart(text)) text.remove_prefix(n);
  while (std::size_t n = spaceAtEnd(text)) text.remove_suffix(n);
  return std::string(text);
}

void PopUpUsername::start() {
  if (PopUpController* host = PopUpController::find()) {
    popUpController_ = host->handle<PopUpController>();
    host->setupPopUp(0.0f, 0.0f, Translations::Instance().translate("popup_username_title"),
                     GlobalConstants::getColorByHtml("#d2d2d2"), GlobalConstants::getColorByHtml("#3A6E89"),
                     GlobalConstants::getColorByHtml("#2C5165"), false, true);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
    if (engine::Image* background = host->background.get())
      background->rectTransform().setSizeDelta({-BACKGROUND_INSET, -BACKGROUND_INSET});
  } else {
    engine::Log::error("user-name pop-up without a pop-up host");
  }
  if (engine::Text* text = descriptionText.get())
    text->setText(Translations::Instance().translate("popup_username_description"));
  if (engine::Text* text = placeholderText.get())
    text->setText(Translations::Instance().translate("popup_username_placeholder"));
  if (engine::TextInput* field = nameInputField.get())
    subscribe(field->onEndEdit(), [this](const std::string& name) { onTextInputEndEdit(name); });
}

void PopUpUsername::onDestroy() {
  // Undoes the inset from start(), because the frame belongs to the host and not to this content.
  if (PopUpController* host = popUpController_.get())
    if (engine::Image* background = host->background.get()) background->rectTransform().setSizeDelta({0.0f, 0.0f});
}

void PopUpUsername::onTextInputEndEdit(const std::string& text) {
  // Later edit events, and those arriving during destruction, must not send the name or start the
  // battle again.
  if (submitted_ || isDestroying()) return;
  const std::string name = trimName(text);
  if (name.empty()) return;
  // Set only after the empty check, so a blank entry leaves the pop-up ready for another try.
  submitted_ = true;

  PutUserNameRequestACO body;
  body.Name = name;
  // The outcome is not awaited here; the name is stored and the battle started regardless.
  ServerCalls::put(kCaller, "/user/name", body, true);

  GameController* game = GameController::find();
  if (game) game->setUserName(name);
  else engine::Log::error("user name entered without a game state; battle not started");

  // The pop-up goes away with its fields; keep what the battle needs.
  IBattleFinishHandler* handler = battleFinishHandler;
  const std::optional<BattleModel> battle = battleModel;
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
  // The battle is passed as a pointer to the local copy, which is valid only until this method
  // returns.
  if (game && battle) game->startBattle(nullptr, handler, &*battle);
}

void PopUpUsername::onOverlayClicked() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

void PopUpUsername::onCloseButtonClicked() {}

}  // namespace game
