/*
 * Types into a TextInput through the fixture's taps and key helpers and checks the text, the focus
 * and the events it raises. A tap gives the field focus, typed characters then reach its text and
 * the Text component that shows it, and Return or a press elsewhere ends the editing. Ending
 * raises onEndEdit with the full text, while setting the text from code or hiding the field does
 * not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine::test {
namespace {

// A 600x80 field at the screen's centre with two Text children, one for the typed text and one for
// the placeholder. The vector ended collects the text of every onEndEdit, so its size tells how
// often editing ended.
class TextInputTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image* frame = imageElement("NameField", {600, 80}, {0, 0});
    field = frame->gameObject().addComponent<TextInput>();
    RectTransform* textRt = element("Text", {580, 70}, {}, &frame->gameObject());
    shown = textRt->gameObject().addComponent<Text>();
    RectTransform* phRt = element("Placeholder", {580, 70}, {}, &frame->gameObject());
    placeholder = phRt->gameObject().addComponent<Text>();
    placeholder->setText("Your name");
    field->setTextComponent(shown);
    field->setPlaceholder(placeholder);
    field->onEndEdit().add([this](const std::string& t) { ended.push_back(t); });
    stepFrames();
  }
  TextInput* field = nullptr;
  Text* shown = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> ended;
};

TEST_F(TextInputTest, TapTypeAndReturnEndsEditingWithTheText) {
  EXPECT_FALSE(field->isFocused());
  typeText("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");

  tap(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(field->caretVisible());
  typeText("  Nova");
  typeText(" Pilot ");
  EXPECT_EQ(field->text(), "  Nova Pilot ");
  EXPECT_EQ(shown->text(), "  Nova Pilot ");
  // The placeholder gives way as soon as there is text and comes back when the text is empty
  // again.
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_TRUE(ended.empty());

  pressReturn();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], "  Nova Pilot ");  // trimming is the caller's business
  EXPECT_FALSE(field->isFocused());
  // Return took the focus away, so this key no longer reaches the field and the text stays as it
  // was.
  typeText("x");
  EXPECT_EQ(field->text(), "  Nova Pilot ");
}

TEST_F(TextInputTest, PressElsewhereEndsEditing) {
  tap(field->gameObject());
  typeText("Ann");
  // Well outside the field, which spans 660 to 1260 across and 500 to 580 up.
  tapAt({100, 100});
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], "Ann");
  // Pressing the field itself again keeps it editing.
  tap(field->gameObject());
  // The second tap comes while the field is already focused; the count stays at 1, left from the
  // earlier edit.
  tap(field->gameObject());
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextInputTest, PressOnAButtonEndsEditingBeforeTheClick) {
  // Placed 200 below the centre, clear of the field, so pressing it counts as a press elsewhere.
  Image* okImage = imageElement("Ok", {200, 80}, {0, -200});
  auto* ok = okImage->gameObject().addComponent<Button>();
  std::vector<std::string> order;
  field->onEndEdit().add([&](const std::string&) { order.push_back("end"); });
  ok->onClick().add([&] { order.push_back("click"); });
  tap(field->gameObject());
  typeText("Bo");
  tap(ok->gameObject());
  // The order matters to a click handler that uses the entered text: the edit must be finished by
  // then.
  EXPECT_EQ(order, (std::vector<std::string>{"end", "click"}));
}

TEST_F(TextInputTest, BackspaceRemovesWholeCharacters) {
  tap(field->gameObject());
  // In UTF-8 the last letter takes more than one byte, so removing a single byte would leave a
  // broken character behind.
  typeText("Zoë");
  pressBackspace();
  EXPECT_EQ(field->text(), "Zo");
  // More presses than the two characters left; the extra ones do nothing.
  pressBackspace(5);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(TextInputTest, OneLineAndPlainCharacters) {
  tap(field->gameObject());
  // The newline and the tab are dropped without a space in their place, and the newline does not
  // end the editing.
  typeText("a\nb\tc<color=red>d");
  EXPECT_EQ(field->text(), "abc<color=red>d");
  // Shown as typed: the text element does not read tags.
  EXPECT_FALSE(shown->richText());
  ASSERT_FALSE(shown->layout().lines.empty());
  EXPECT_EQ(shown->layout().lines[0].runs[0].text, "abc<color=red>d");
}

TEST_F(TextInputTest, CharacterLimitCountsCodePoints) {
  // Four of these accented letters take eight bytes in UTF-8, so a limit counted in bytes would
  // stop after two.
  field->setCharacterLimit(4);
  tap(field->gameObject());
  typeText("ééééé");
  EXPECT_EQ(field->text(), "éééé");
}

TEST_F(TextInputTest, SetTextRaisesNoEndEdit) {
  int changes = 0;
  field->onValueChanged().add([&](const std::string&) { ++changes; });
  field->setText("Preset");
  EXPECT_EQ(shown->text(), "Preset");
  // Setting the text from code still counts as one value change.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(ended.empty());
}

TEST_F(TextInputTest, FieldHiddenWhileEditingDropsFocusQuietly) {
  tap(field->gameObject());
  typeText("Kim");
  // Focus is gone as soon as the object is inactive, with no frame in between, and the event
  // system must forget the field as well.
  field->gameObject().setActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(UiEventSystem::focused(), nullptr);
  EXPECT_TRUE(ended.empty());
}

TEST_F(TextInputTest, CaretSitsAfterTheText) {
  tap(field->gameObject());
  // The caret's place in the empty field is the starting point, so the difference below is the
  // width of the typed text alone.
  const float emptyX = field->caretLocalRect().x;
  typeText("Wide");
  const Rect caret = field->caretLocalRect();
  EXPECT_NEAR(caret.x - emptyX, shown->preferredWidth(), 0.5f);
  EXPECT_GT(caret.height, 0.0f);
}

}  // namespace
}  // namespace engine::test
