/*
 * Compares formatted numbers, durations and texts with their exact expected form, concentrating on
 * values where the unit, sign or length changes. The tables run each row through the functions
 * under test, and the last two tests work on characters rather than bytes.
 */
#include <gmock/gmock.h>

#include "foundation/durations.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "foundation/texts.h"

namespace {

using namespace Utils;
using testing::ElementsAre;

TEST(Formatting, NumbersAtTheEdgesOfTheirUnits) {
  // A unit starts above 1000 for western text but at 10,000 for Chinese. Decimals are cut, not
  // rounded: 123,456,789 is 123.4M, and 12.3 in units of ten million. An exact multiple shows no
  // decimal, so 10,000 is 10K while 1001 is 1.0K.
  const struct {
    int64_t number;
    const char *western, *chinese, *grouped;
  } cases[] = {
      {0, "0", "0", "0"},
      {-999, "-999", "-999", "-999"},
      {1000, "1000", "1000", "1,000"},
      {1001, "1.0K", "1001", "1,001"},
      {-9999, "-9.9K", "-9999", "-9,999"},
      {10'000, "10K", "1万", "10,000"},
      {1'000'000, "1000K", "100万", "1,000,000"},
      {10'000'000, "10M", "1千万", "10,000,000"},
      {123'456'789, "123.4M", "12.3千万", "123,456,789"},
      {10'000'000'000'000, "10000B", "1000百亿", "10,000,000,000,000"},
      {INT64_MAX, "9223372036.8B", "922337203.6百亿", "9,223,372,036,854,775,807"},
      {INT64_MIN, "-9223372036.8B", "-922337203.6百亿", "-9,223,372,036,854,775,808"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(NumShow(row.number), row.western);
    EXPECT_EQ(NumShowChinese(row.number), row.chinese);
    EXPECT_EQ(NumSplit(row.number), row.grouped);
  }
}

TEST(Formatting, DecimalsAndNumbersInText) {
  EXPECT_EQ(NumStringDotLeft("12.345", 0), "12.");
  EXPECT_EQ(DotLeft(0, 2), "0");
  EXPECT_EQ(DotLeft(0.125, 2), "0.13");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(DotLeft(-0.001, 1), "0.0");
  EXPECT_EQ(NumNagtive(-5, "+", "亏"), "亏-5");
  EXPECT_EQ(NumSplit(" +1200 "), "1,200");
  EXPECT_EQ(NumSplit(""), "");
  // The last of these is INT64_MAX plus one; a lone blank is refused although empty text is
  // accepted above.
  for (const char* bad : {"12a", "+-1", " ", "1.5", "9223372036854775808"}) {
    EXPECT_THROW(NumSplit(bad), std::invalid_argument) << bad;
  }
}

TEST(Formatting, DurationsShowTwoUnitsAtMost) {
  const std::pair<int64_t, const char*> cases[] = {{0, "0秒"},
                                                   {59, "59秒"},
                                                   {90, "1分钟30秒"},
                                                   {3600, "1小时"},
                                                   {-3661, "-1小时-1分钟"},
                                                   {86'401, "1天1秒"},
                                                   {2'592'000, "1个月"},
                                                   {31'104'000, "1年"},
                                                   {INT64_MIN, "-296533308798年-20天"}};
  // Months have 30 days and years 360. Units of zero are passed over, so 86,401 gives a day and a
  // second, while -3661 loses its last second as a third unit. INT64_MIN has no positive
  // counterpart, so the sign cannot simply be turned first.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GetDay(seconds), text);
}

TEST(Formatting, TextsAreHandledByCharacter) {
  // The first line takes three characters and the next one four, unlike GapLine.
  EXPECT_EQ(StringSplitByGap("一二三四五六七八", 3), "一二三\n四五六七\n八");
  EXPECT_EQ(GapLine("ab😀c", 3), "ab😀\nc");
  EXPECT_EQ(GapLine("abc", 3), "abc");
  EXPECT_EQ(FileOrFolderName("a/b\\c.txt"), "c.txt");
  EXPECT_EQ(FileOrFolderName("c.txt"), "c.txt");
  // The digits 0, 1 and the full-width 9 are joined into 019, which is 19.
  EXPECT_EQ(FindDigit("a01b９"), 19);
  EXPECT_EQ(FindDigit("none"), 0);
  EXPECT_EQ(replaceAllDigt("外1挂２"), "外挂");
}

TEST(Strings, SplitTrimAndCase) {
  EXPECT_THAT(Strings::SplitOld("a，，b，", "，"), ElementsAre("a", "", "b", ""));
  // The result is not searched again, or a single a would remain.
  EXPECT_EQ(Strings::Replace("aaa", "aa", "a"), "aa");
  EXPECT_THROW(Strings::Replace("a", "", "b"), std::invalid_argument);
  EXPECT_EQ(Strings::Trim("--a-b--", "-"), "a-b");
  EXPECT_EQ(Strings::TrimStart("--a--", "-"), "a--");
  EXPECT_EQ(Strings::ToUpper("é门a"), "É门A");
  EXPECT_TRUE(Strings::IsNullOrWhiteSpace(" \t\u3000"));
  EXPECT_FALSE(Strings::IsNullOrWhiteSpace(" 门"));
}

}  // namespace
