/*
 * Checks how Text measures, wraps, aligns and colours its string, and how RichText parses, strips
 * and escapes the tags in it. The layout tests build an element with the text() helper and read
 * what layout() returns: lines, each made of runs that share one colour and size. The markup tests
 * call RichText directly. Most expected sizes are asked from Font at run time, so they follow the
 * fonts in use. Several tests change a setting between two reads of one Text, so a measurement or
 * layout must be current after each setter.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class TextTest : public UiFixture {
 protected:
  // The default rectangle is wide enough to keep the short strings on one line; tests that want
  // wrapping pass a narrower size.
  Text* text(const std::string& s, Vec2 size = {1000, 200}, int fontSize = 30) {
    RectTransform* rt = element("Text", size);
    Text* t = rt->gameObject().addComponent<Text>();
    t->setFontSize(fontSize);
    t->setText(s);
    return t;
  }
};

TEST_F(TextTest, RealFontsMeasureProportionally) {
  // Starts capturing before the first measurement, so a font that fails to open during the calls
  // below shows up in the last check.
  LogCapture log;
  const float narrow = Font::measure(FontFace::Regular, 30, "iiiiiiii");
  const float wide = Font::measure(FontFace::Regular, 30, "WWWWWWWW");
  EXPECT_GT(wide, narrow * 2.0f);  // a fixed-width estimate could not tell them apart
  EXPECT_GT(Font::measure(FontFace::Bold, 30, "Money"), Font::measure(FontFace::Regular, 30, "Money"));
  EXPECT_FALSE(log.contains("cannot open"));
}

TEST_F(TextTest, PreferredWidthIsTheWidestLine) {
  Text* t = text("Material 1.5k");
  EXPECT_NEAR(t->preferredWidth(), Font::measure(FontFace::Regular, 30, "Material 1.5k"), 0.01f);
  // Kept from the one-line text as the unit for the two-line height below.
  const float oneLine = t->preferredHeight();
  EXPECT_NEAR(oneLine, Font::metrics(FontFace::Regular, 30).lineHeight, 0.01f);

  t->setText("short\na much longer second line");
  EXPECT_NEAR(t->preferredWidth(), Font::measure(FontFace::Regular, 30, "a much longer second line"), 0.01f);
  // Exactly twice one line: a line break adds a full line height and no extra gap.
  EXPECT_NEAR(t->preferredHeight(), 2 * oneLine, 0.01f);

  t->setFontSize(60);
  // Twice the font size should give about twice the width; 1.8 leaves room for rounding in the
  // glyph widths.
  EXPECT_GT(t->preferredWidth(), 1.8f * Font::measure(FontFace::Regular, 30, "a much longer second line"));
  t->setText("");
  EXPECT_EQ(t->preferredWidth(), 0.0f);
  // Empty text has no line at all, so its height is 0 and not one line height.
  EXPECT_EQ(t->preferredHeight(), 0.0f);
}

TEST_F(TextTest, WordWrapInTheRectangle) {
  const std::string words = "one two three four five six seven eight nine ten";
  Text* t = text(words, {200, 400});
  const TextLayout& l = t->layout();
  // At least three lines are needed, so that a middle line, broken at both ends, is checked too.
  ASSERT_GT(l.lines.size(), 2u);
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 200.0f + 0.01f);
    // No line starts or ends with the space it broke at.
    ASSERT_FALSE(line.runs.empty());
    EXPECT_NE(line.runs.front().text.front(), ' ');
    EXPECT_NE(line.runs.back().text.back(), ' ');
  }
  // Height follows the wrapped lines, while the width below does not.
  EXPECT_NEAR(t->preferredHeight(), l.height, 0.01f);
  // Preferred width ignores the wrap.
  EXPECT_NEAR(t->preferredWidth(), Font::measure(FontFace::Regular, 30, words), 0.01f);

  t->setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  // In overflow mode the 200 wide rectangle no longer limits a line, so the same ten words fit on
  // one.
  EXPECT_EQ(t->layout().lines.size(), 1u);
}

TEST_F(TextTest, OverlongWordBreaksBetweenCharacters) {
  Text* t = text("Supercalifragilistic", {100, 400});
  const TextLayout& l = t->layout();
  ASSERT_GT(l.lines.size(), 1u);
  std::string joined;
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 100.01f);
    for (const TextRun& r : line.runs) joined += r.text;
  }
  // The pieces must join to the original word: no hyphen is added and no character is lost at a
  // break.
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, RichTextColourAndSizeRuns) {
  // The tags cut this into four runs: "Level - ", "Lv ", "12" and "!". The size tag sits inside
  // the colour tag, so "12" has both.
  Text* t = text("Level - <color=#febc2aff>Lv <size=40>12</size></color>!");
  t->setColor(Color::white());
  const TextLayout& l = t->layout();
  ASSERT_EQ(l.lines.size(), 1u);
  const auto& runs = l.lines[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Level - ");
  EXPECT_EQ(runs[0].color, Color::white());
  EXPECT_EQ(runs[1].text, "Lv ");
  EXPECT_EQ(runs[1].color, Color::rgba8(0xfe, 0xbc, 0x2a, 0xff));
  EXPECT_EQ(runs[2].text, "12");
  EXPECT_EQ(runs[2].fontSize, 40);
  EXPECT_EQ(runs[2].color, runs[1].color);
  EXPECT_EQ(runs[3].text, "!");
  // Both tags are closed by now, so the run is back at the component's own size.
  EXPECT_EQ(runs[3].fontSize, 30);
  // Runs sit side by side on one baseline, the bigger size setting the line.
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_NEAR(runs[i].origin.x, runs[i - 1].origin.x + runs[i - 1].width, 0.01f);
    EXPECT_EQ(runs[i].origin.y, runs[0].origin.y);
  }
  EXPECT_NEAR(t->preferredHeight(), Font::metrics(FontFace::Regular, 40).lineHeight, 0.01f);
  // Tags take no room.
  Text* plain = text("Level - Lv 12!");
  // Both texts show the same 14 characters and differ only in "12" at size 40 instead of 30. That
  // is worth less than 20 units; measured tags would add far more.
  EXPECT_LT(plain->preferredWidth(), t->preferredWidth());
  EXPECT_GT(plain->preferredWidth() + 20, t->preferredWidth());
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
  Text* t = text("Hi", {400, 200});
  const float w = t->preferredWidth();
  // Positions count from the rectangle's centre, so a width of 400 runs from -200 to 200.
  // Right-aligned text must therefore start at 200 - w to end on the edge.
  struct Case {
    TextAnchor anchor;
    float left;
  } cases[] = {{TextAnchor::UpperLeft, -200}, {TextAnchor::MiddleCenter, -w / 2}, {TextAnchor::LowerRight, 200 - w}};
  for (const auto& c : cases) {
    t->setAlignment(c.anchor);
    EXPECT_NEAR(t->layout().lines[0].runs[0].origin.x, c.left, 0.01f);
  }
  const FontMetrics m = Font::metrics(FontFace::Regular, 30);
  t->setAlignment(TextAnchor::UpperLeft);
  // y grows upward: the top edge is at 100 and the first baseline lies one ascent below it.
  EXPECT_NEAR(t->layout().lines[0].baseline, 100 - m.ascent, 0.01f);
  t->setAlignment(TextAnchor::LowerLeft);
  // The line's box stands on the bottom edge at -100, so its top is at -100 + lineHeight and the
  // baseline one ascent below that.
  EXPECT_NEAR(t->layout().lines[0].baseline, -100 + m.lineHeight - m.ascent, 0.01f);
}

TEST_F(TextTest, ShadowIsSwitchable) {
  Text* t = text("Shade");
  EXPECT_EQ(t->shadow(), nullptr);
  auto* s = t->gameObject().addComponent<Shadow>();
  // The shadow is found although shadow() gave null before, so that earlier answer must not be
  // kept.
  EXPECT_EQ(t->shadow(), s);
  s->setEnabled(false);
  EXPECT_EQ(t->shadow(), nullptr);
}

struct EscapeCase {
  const char* untrusted;
};

TEST_F(TextTest, EscapedTextCannotInjectTags) {
  const EscapeCase cases[] = {
      {"<color=#ff0000>red</color>"},
      {"</color>closed early"},
      {"<size=400>huge"},
      {"color=#ff0000>"},  // completes a "<" left open before it
      {"<lt> and <gt>"},
      {"a < b > c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.untrusted);
    // Put between trusted markup, as a name inside a coloured label.
    const std::string shown = "Hi <<color=#00ff00>" + RichText::escape(c.untrusted) + "</color>!";
    const auto spans = RichText::parse(shown, Color::white(), 30);
    std::string visible;
    for (const RichSpan& s : spans) {
      visible += s.text;
      // Fails if a size tag inside the escaped text, such as "<size=400>", takes effect.
      EXPECT_EQ(s.fontSize, 30);
      if (s.text.find(c.untrusted) != std::string::npos) {
        EXPECT_EQ(s.color, Color::rgba8(0, 255, 0));
      }
    }
    // Escaping must leave no trace: after parsing, the reader sees the exact input.
    EXPECT_EQ(visible, std::string("Hi <") + c.untrusted + "!");
  }
}

TEST_F(TextTest, MalformedTagsShowAsWritten) {
  // Bad values, a closing tag with nothing open, an unknown tag, a lone "<" and a colour of five
  // hex digits.
  const char* texts[] = {"<color=nonsense>x", "<size=big>x", "</size>x", "<b>x</b>", "x <", "<color=#12345>x"};
  for (const char* s : texts) {
    SCOPED_TRACE(s);
    EXPECT_EQ(RichText::stripTags(s), s);
  }
  EXPECT_EQ(RichText::stripTags("<size=30>a</size>\n<color=red>b</color>"), "a\nb");
  // Sizes stay within what a font can be opened at.
  EXPECT_EQ(RichText::parse("<size=100000>x", Color::white(), 30)[0].fontSize, RichText::MAX_FONT_SIZE);
  // Zero is a readable number, so the tag still counts as a tag and its size is raised to 1.
  EXPECT_EQ(RichText::parse("<size=0>x", Color::white(), 30)[0].fontSize, 1);
}

TEST_F(TextTest, RichTextOffShowsTags) {
  Text* t = text("<color=red>x</color>");
  // Set after the text, so the layout has to come from the raw string again.
  t->setRichText(false);
  EXPECT_EQ(t->layout().lines[0].runs[0].text, "<color=red>x</color>");
}

}  // namespace
}  // namespace engine::test
