/*
 * Edits one line of UTF-8 text from the frame's keyboard input while the field has the focus. A
 * change of text_ goes through refresh() to the text element and the placeholder, then out through
 * onValueChanged. Focus is recorded both in focused_ and in UiEventSystem; the field changes its
 * own flag first, so when the event system calls deactivate() back during the change, it finds
 * nothing left to do.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

int countCodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void popCodePoint(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes are popped until the lead byte has gone too, so a backspace cannot leave
    // half a character.
    if ((c & 0xC0) != 0x80) return;
  }
}

// One line only: line breaks, tabs and other control characters are dropped.
std::string filterTyped(const std::string& typed) {
  std::string out;
  // Read as unsigned so that bytes from 0x80 up pass the test and multi-byte characters stay
  // whole.
  for (unsigned char c : typed)
    if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
  return out;
}

// Appends code points of `add` while the limit allows.
void appendLimited(std::string& text, const std::string& add, int limit) {
  if (limit <= 0) {
    text += add;
    return;
  }
  int count = countCodePoints(text);
  std::size_t i = 0;
  // Adds whole code points: with limit 5, "abcd" plus "xyz" gives "abcdx". Text already at the
  // limit takes nothing.
  while (i < add.size() && count < limit) {
    std::size_t j = i + 1;
    while (j < add.size() && (static_cast<unsigned char>(add[j]) & 0xC0) == 0x80) ++j;
    text.append(add, i, j - i);
    ++count;
    i = j;
  }
}

}  // namespace

void TextInput::start() { refresh(); }

void TextInput::update(float deltaTime) {
  if (!focused_) return;
  caretTime_ += deltaTime;
  std::string next = text_;
  // Backspaces come before the new characters, so in a full field one of each in the same frame
  // replaces the last character.
  for (int i = 0; i < Input::backspaceCount(); ++i) popCodePoint(next);
  appendLimited(next, filterTyped(Input::textEntered()), characterLimit_);
  if (next != text_) {
    text_ = std::move(next);
    caretTime_ = 0.0f;
    refresh();
    // Raised once per frame, however many keys came in, and after refresh(), so listeners find the
    // shown text up to date.
    onValueChanged_.raise(text_);
  }
  // Checked last, so characters typed in the same frame are part of the text given to onEndEdit.
  if (Input::returnPressed()) deactivate();
}

void TextInput::onDisable() {
  // A field that goes away while editing (its pop-up closed) drops the focus
  // without ending the editing: nobody is left to act on the text.
  if (!focused_) return;
  // Must precede setFocused(): that calls deactivate() on this field, which would raise onEndEdit
  // if the flag were still set.
  focused_ = false;
  if (UiEventSystem::focused() == &gameObject()) UiEventSystem::setFocused(nullptr);
}

void TextInput::setText(std::string text) {
  std::string limited;
  appendLimited(limited, filterTyped(text), characterLimit_);
  // Compares the filtered and cut text, so a listener that sets the same value again does not set
  // off another event.
  if (limited == text_) return;
  text_ = std::move(limited);
  refresh();
  onValueChanged_.raise(text_);
}

void TextInput::setCharacterLimit(int limit) {
  // Negative limits become 0, which means no limit. Lowering the limit cuts characters from the
  // end.
  characterLimit_ = limit < 0 ? 0 : limit;
  if (characterLimit_ > 0 && countCodePoints(text_) > characterLimit_) {
    std::string cut;
    appendLimited(cut, text_, characterLimit_);
    text_ = std::move(cut);
    refresh();
    onValueChanged_.raise(text_);
  }
}

void TextInput::setTextComponent(Text* text) {
  textComponent_ = text ? text->handle<Text>() : Handle<Text>();
  if (text) text->setRichText(false);
  refresh();
}

void TextInput::setPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder ? placeholder->handle<Graphic>() : Handle<Graphic>();
  refresh();
}

void TextInput::refresh() {
  if (Text* t = textComponent_.get()) t->setText(text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void TextInput::activate() {
  if (focused_ || !isActiveAndEnabled()) return;
  focused_ = true;
  caretTime_ = 0.0f;
  UiEventSystem::setFocused(&gameObject());
}

void TextInput::deactivate() {
  if (!focused_) return;
  focused_ = false;
  if (UiEventSystem::focused() == &gameObject()) UiEventSystem::setFocused(nullptr);
  const std::string finished = text_;  // a listener may change the text
  onEndEdit_.raise(finished);
}

void TextInput::onPointerClick(const PointerEventData&) { activate(); }

bool TextInput::caretVisible() const {
  if (!focused_) return false;
  // One blink lasts 1 second, shown in the first half: a time of 1.3 is visible, 1.7 is not.
  // Typing resets the time, so the caret shows at once.
  return std::fmod(caretTime_, 2.0f * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
}

Rect TextInput::caretLocalRect() const {
  const Text* t = textComponent_.get();
  if (!t) return {};
  const TextLayout& layout = t->layout();
  const FontMetrics m = Font::metrics(t->face(), t->fontSize());
  if (!layout.lines.empty() && !layout.lines.back().runs.empty()) {
    const TextLine& line = layout.lines.back();
    const TextRun& last = line.runs.back();
    return {last.origin.x + last.width, line.baseline - m.descent, 2.0f, m.ascent + m.descent};
  }
  // Empty: where the first character would go.
  const Rect r = t->rectTransform().rect();
  // Follows the alignment steps of Text::layout() with one line height as the text height; keep
  // the two in step, or the caret jumps at the first character.
  const int a = static_cast<int>(t->alignment());
  float x = r.x;
  if (a % 3 == 1) x = r.x + r.width * 0.5f;
  if (a % 3 == 2) x = r.x + r.width;
  float top = r.y + r.height;
  if (a / 3 == 1) top = r.y + (r.height + m.lineHeight) * 0.5f;
  if (a / 3 == 2) top = r.y + m.lineHeight;
  // A rectangle starts at its bottom: the baseline lies at top minus ascent, and the descent goes
  // below it.
  return {x, top - m.ascent - m.descent, 2.0f, m.ascent + m.descent};
}

}  // namespace engine
