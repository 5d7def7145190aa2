// A one-line text field. A tap focuses it (caret at the end); while focused
// it takes the typed text and backspaces from Input. Return, or a press
// anywhere else, ends the editing and raises onEndEdit with the text. The
// placeholder graphic is shown only while the text is empty. The shown text
// element has rich text switched off, so typed "<" stays a character.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class Text;

class TextInput : public Behaviour, public PointerHandler {
 public:
  static constexpr float CARET_BLINK_SECONDS = 0.5f;

  void start() override;
  void update(float deltaTime) override;
  void onDisable() override;

  const std::string& text() const { return text_; }
  // Sets the text without raising onEndEdit (raises onValueChanged).
  void setText(std::string text);
  // In code points; 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);

  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* placeholder);

  Event<const std::string&>& onValueChanged() { return onValueChanged_; }
  Event<const std::string&>& onEndEdit() { return onEndEdit_; }

  bool isFocused() const { return focused_; }
  void activate();    // focus, caret at the end
  void deactivate();  // ends the editing when focused

  // For the renderer: whether the caret shows now and where, in the text
  // element's local space (a thin rectangle after the last character).
  bool caretVisible() const;
  Rect caretLocalRect() const;

  bool handlesPress() const override { return true; }
  void onPointerClick(const PointerEventData& e) override;

 private:
  void refresh();

  std::string text_;
  int characterLimit_ = 0;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
  bool focused_ = false;
  float caretTime_ = 0.0f;
};

}  // namespace engine
