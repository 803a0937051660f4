/*
 * Checks that lengths count UTF-16 units while offsets count bytes, and that each byte of a
 * malformed sequence becomes one replacement character.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Utf8, CountsAndCutsByUtf16UnitsWithoutSplittingACharacter) {
  const std::string text = "a玉😀门";
  EXPECT_EQ(Utf8::Length(text), 5u);
  // The emoji takes two units, the third and fourth, so a limit of three drops it whole.
  EXPECT_EQ(Utf8::Left(text, 3), "a玉");
  EXPECT_EQ(Utf8::Left(text, 4), "a玉😀");
  EXPECT_EQ(Utf8::Previous(text, 8), 4u);
  EXPECT_EQ(Utf8::Previous(text, 1), 0u);
}

TEST(Utf8, ReplacesWhatIsNotUnicode) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xFFz", "a\uFFFDz"},
      {"玉\xE9\x97", "玉\uFFFD\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [broken, repaired] : cases) {
    EXPECT_FALSE(Utf8::IsValid(broken));
    EXPECT_EQ(Utf8::Repair(broken), repaired);
    EXPECT_TRUE(Utf8::IsValid(repaired));
  }
}
