/*
 * Checks how marked-up text is read into styled runs, broken into lines, fitted to a box and
 * mapped between byte offsets and points. Shown flattens a layout into one string, so that line
 * breaks and cut text can be compared at a glance. The last test feeds random mixtures through the
 * same layout and checks only its bounds.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/utf8.h"

using namespace Engine;

namespace {

// A Han character is 10 wide and a line 12 high.
TextFormat Format(TextOverflow overflow, bool wrap = true) {
  return {.fontSize = 10, .minFontSize = 5, .wrap = wrap, .overflow = overflow};
}

// The lines, with "|" between them.
std::string Shown(const TextLayout& layout) {
  std::string text;
  for (const auto& line : layout.Lines()) {
    if (&line != &layout.Lines().front()) text += '|';
    for (const auto& glyph : layout.GlyphsOf(line)) {
      // The separator already marks the break, so a newline glyph is left out.
      if (glyph.code != U'\n') Utf8::Append(text, glyph.code);
    }
  }
  return text;
}

}  // namespace

TEST(Markup, NestsAndBoundsItsStyles) {
  const auto read = ReadMarkup("a<color=red>b<size=99999><b><color=#0000ff>c</color></b></size>d</color>", {20});
  ASSERT_EQ(read.size(), 4u);
  EXPECT_FALSE(read[0].style.color);
  EXPECT_EQ(read[1].style.color, kRed);
  EXPECT_EQ(read[2].style.color, kBlue);
  EXPECT_EQ(read[2].style.size, kLargestMarkupSize);
  EXPECT_TRUE(read[2].style.bold);
  // Closing the inner tags brings back the outer red and the base size of 20.
  EXPECT_EQ(read[3].style.color, kRed);
  EXPECT_EQ(read[3].style.size, 20);
}

TEST(Markup, ShowsMalformedTagsAsTheyAre) {
  // Tags count only in matched, properly nested pairs. In the last case </color> closes its tag
  // while <b> is open, so <b> and the later </b> both stay as text.
  const std::pair<std::string, std::string> cases[] = {
      {"<color=red>a", "<color=red>a"},
      {"a</size>", "a</size>"},
      {"<color=nope>a</color>", "<color=nope>a</color>"},
      {"<size=1x>a</size>", "<size=1x>a</size>"},
      {"1<2 <<b>3</b>>", "1<2 <3>"},
      {"<color=red>a<b>c</color></b>", "a<b>c</b>"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Shown(TextLayout(text, {}, {0, 0})), shown);
}

TEST(TextLayout, WrapsChineseAndLatin) {
  // At 42 wide, four Han characters fit (40) and a fifth does not (50). A closing mark may not
  // begin a line and takes the character before it along, an opening mark may not end one, and a
  // number moves down whole. Where no allowed break exists, as in ten digits or a row of commas,
  // the line is cut where it is full.
  const std::pair<std::string, std::string> cases[] = {
      {"春风不度玉门关", "春风不度|玉门关"},
      {"春风不度，玉门", "春风不|度，玉门"},
      {"春风不度。”玉", "春风不|度。”玉"},
      {"春风不《玉门》", "春风不|《玉门》"},
      {"春风不12345", "春风不|12345"},
      {"jade gateway pass", "jade |gateway |pass"},
      {"1234567890", "1234567|890"},
      {"，，，，，，", "，，，，|，，"},
      {"春\n\n风\n", "春||风|"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(Shown(TextLayout(text, Format(TextOverflow::Spill), {42, 0})), shown);
  }
}

TEST(TextLayout, KeepsLongTextsInsideTheirBox) {
  const std::string verse = "羌笛何须怨杨柳春风不度";
  EXPECT_EQ(Shown(TextLayout(verse, Format(TextOverflow::Ellipsis), {40, 24})), "羌笛何须|怨杨柳…");
  // A box lower than one line still shows one.
  EXPECT_EQ(Shown(TextLayout(verse, Format(TextOverflow::Ellipsis), {40, 3})), "羌笛何…");
  EXPECT_EQ(Shown(TextLayout(verse + "\n玉", Format(TextOverflow::Ellipsis, false), {40, 24})), "羌笛何…|玉");
  EXPECT_EQ(Shown(TextLayout("玉门\n", Format(TextOverflow::Ellipsis), {40, 12})), "玉门");

  // Eleven characters are 110 wide at size 10 and 88 at size 8, so size 7 is the first to fit, at
  // 77. In the 20 wide box even the smallest size, 5, needs 55, so the text is cut to four glyphs
  // of 5.
  const TextLayout shrunk(verse, Format(TextOverflow::Shrink, false), {80, 12});
  EXPECT_EQ(Shown(shrunk), verse);
  EXPECT_FLOAT_EQ(shrunk.Size().x, 77);
  EXPECT_EQ(Shown(TextLayout(verse, Format(TextOverflow::Shrink, false), {20, 12})), "羌笛何…");
}

TEST(TextLayout, FindsTheCaretAndThePlaceUnderAPoint) {
  TextFormat format = Format(TextOverflow::Spill);
  // Aligned right, the first line spans x 20 to 40, so byte 3, between its two characters, is at
  // 30. Points outside the text go to the nearest line and end: x 26 is nearer to 30 than to 20
  // and gives 3.
  format.alignment = {1, 0};
  const TextLayout layout("玉门\n关", format, {40, 100});
  EXPECT_FLOAT_EQ(layout.CaretAt(3).x, 30);
  EXPECT_FLOAT_EQ(layout.CaretAt(6).x, 40);
  EXPECT_FLOAT_EQ(layout.CaretAt(7).top, 12);
  EXPECT_FLOAT_EQ(layout.CaretAt(10).x, 40);
  EXPECT_EQ(layout.OffsetAt({26, -50}), 3u);
  EXPECT_EQ(layout.OffsetAt({99, 5}), 6u);
  EXPECT_EQ(layout.OffsetAt({0, 500}), 7u);
  EXPECT_EQ(layout.OffsetAt({99, 500}), 10u);
}

TEST(TextLayout, NoTextBreaksOutOfItsBox) {
  const std::string pieces[] = {"玉",   "，", "（",     "W",   " ",    "\n",        "\t",
                                "\xFF", "😀",  "\u0301", "<b>", "</b>", "<size=30>", "</size>"};
  std::mt19937 random(1);
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    for (int count = random() % 30; count > 0; --count) text += pieces[random() % std::size(pieces)];
    const Vec2 box(31 + random() % 60, 36 + random() % 60);
    const TextLayout layout(text, Format(round % 2 ? TextOverflow::Ellipsis : TextOverflow::Shrink, round % 3), box);
    ASSERT_LE(layout.Size().x, box.x + 0.1f) << text;
    ASSERT_LE(layout.Size().y, box.y + 0.1f) << text;
    ASSERT_LE(layout.OffsetAt(box / 2.f), text.size());
  }
}
