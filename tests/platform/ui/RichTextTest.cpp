// Rich-text tags split a label into styled runs; anything else stays text.

#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace {
// Feeds tagged strings to ParseRichText and compares the result with a list of expected runs, each
// a piece of text with its style. The three small builders set just the fields a case is about and
// leave the rest at their defaults, so the comparison also catches style that leaks from one run
// to the next. Each row of the table becomes a test of its own, and the colour parser is then
// checked directly.
TextRun PlainRun(const char* text, bool bold = false, bool italic = false) {
  TextRun r;
  r.text = text;
  r.bold = bold;
  r.italic = italic;
  return r;
}
// hasColor marks a run whose colour came from a tag, so it must be set together with the colour.
TextRun Colored(const char* text, Color c) {
  TextRun r = PlainRun(text);
  r.hasColor = true;
  r.color = c;
  return r;
}
TextRun Sized(const char* text, float size) {
  TextRun r = PlainRun(text);
  r.size = size;
  return r;
}

struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};
}  // namespace

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
  // Starts with a leftover run, because the parser must replace the output and not append to it;
  // the "empty" case expects no runs at all.
  std::vector<TextRun> runs{PlainRun("stale")};
  // The 10 is the label's own font size, which a percentage refers to: <size=50%> gives 5.
  ParseRichText(GetParam().text, 10, runs);
  // Stops the test on a wrong count, since the loop indexes both lists.
  ASSERT_EQ(runs.size(), GetParam().runs.size());
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], GetParam().runs[i]) << "run " << i << ": " << runs[i].text;
}

// Closing a tag returns to the enclosing style, as in "nestedColours". Neighbouring text of equal
// style forms one run, so "emptyTagsMerge" yields "xy". Unknown tags and bad values stay as text,
// while a known closing tag with nothing open disappears. The names become test names, so they
// must be unique and use letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "plain text", {PlainRun("plain text")}},
        RichCase{"bold", "a<b>b</b>c", {PlainRun("a"), PlainRun("b", true), PlainRun("c")}},
        RichCase{"nested", "<b>x<i>y</i></b>z", {PlainRun("x", true), PlainRun("y", true, true), PlainRun("z")}},
        RichCase{"colour", "<color=#FF0000>red</color> plain", {Colored("red", {1, 0, 0, 1}), PlainRun(" plain")}},
        RichCase{"colourAlpha", "<color=#00FF0080>g</color>", {Colored("g", Color::FromBytes(0, 255, 0, 128))}},
        RichCase{"colourName", "<color=yellow>y</color>", {Colored("y", {1, 1, 0, 1})}},
        RichCase{"quotedColour", "<color=\"#0000FF\">b</color>", {Colored("b", {0, 0, 1, 1})}},
        RichCase{"nestedColours", "<color=red>r<color=blue>b</color>r</color>",
                 {Colored("r", {1, 0, 0, 1}), Colored("b", {0, 0, 1, 1}), Colored("r", {1, 0, 0, 1})}},
        RichCase{"size", "<size=20>big</size>", {Sized("big", 20)}},
        RichCase{"sizePercent", "<size=50%>half</size>", {Sized("half", 5)}},
        RichCase{"unknownTagKept", "<u>x</u>", {PlainRun("<u>x</u>")}},
        RichCase{"badColourKept", "<color=#12>x", {PlainRun("<color=#12>x")}},
        RichCase{"badSizeKept", "<size=big>x", {PlainRun("<size=big>x")}},
        RichCase{"strayCloseDropped", "</b>x</color>", {PlainRun("x")}},
        RichCase{"lessThanKept", "a < b", {PlainRun("a < b")}},
        RichCase{"unclosed", "<b>open", {PlainRun("open", true)}},
        RichCase{"emptyTagsMerge", "x<b></b>y", {PlainRun("xy")}},
        RichCase{"doubleOpen", "<<b>x</b>", {PlainRun("<"), PlainRun("x", true)}},
        RichCase{"lineBreakKept", "<i>a\nb</i>", {PlainRun("a\nb", false, true)}},
        RichCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextColor, ParsesHexAndNamesOnly) {
  Color c;
  EXPECT_TRUE(ParseRichTextColor("#336699", c));
  EXPECT_EQ(c, Color::FromBytes(0x33, 0x66, 0x99));
  // The fourth pair is alpha. Zero differs from the opaque alpha left by the call before, so it
  // must really be read.
  EXPECT_TRUE(ParseRichTextColor("#33669900", c));
  EXPECT_FLOAT_EQ(c.a, 0);
  EXPECT_TRUE(ParseRichTextColor("white", c));
  // Rejected in turn: five digits, a digit that is not hexadecimal, a missing #, and a name that
  // is not known.
  EXPECT_FALSE(ParseRichTextColor("#33669", c));
  EXPECT_FALSE(ParseRichTextColor("#GG6699", c));
  EXPECT_FALSE(ParseRichTextColor("336699", c));
  EXPECT_FALSE(ParseRichTextColor("mauve", c));
}
