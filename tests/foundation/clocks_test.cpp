/*
 * Checks local dates and the conversion of colours to and from hexadecimal text.
 */
#include "foundation/clocks.h"

#include <gtest/gtest.h>

#include <ctime>

#include "foundation/colors.h"

namespace {

using namespace Utils;

TEST(Clocks, DatesAreLocalWhileTheClockIsUnixTime) {
  // In this notation the sign is reversed: CST-8 is eight hours ahead of UTC, which puts kMidnight
  // at 16:00 UTC on 8 March.
  setenv("TZ", "CST-8", 1);
  tzset();
  constexpr int64_t kMidnight = 1'709'913'600;
  EXPECT_EQ(ConvertStringToDateTime(kMidnight), "2024-03-09 12:00:00");
  // Hours run from 12 to 11, so 13:01:05 shows as 01:01:05.
  EXPECT_EQ(ConvertStringToDateTime(kMidnight + 13 * 3600 + 65), "2024-03-09 01:01:05");
  EXPECT_THROW(ConvertStringToDateTime(INT64_MAX), std::out_of_range);
  EXPECT_NEAR(CurTimeOfSeconds(), std::time(nullptr), 60);

  // It is still the day before in UTC.
  const int64_t now = kMidnight + 3600;
  for (const int64_t inside : {kMidnight + 1, kMidnight + 86'399}) EXPECT_TRUE(checkIsToday(inside, now));
  // Midnight itself belongs to neither day.
  for (const int64_t outside : {kMidnight, kMidnight + 86'400, INT64_MIN}) EXPECT_FALSE(checkIsToday(outside, now));
}

TEST(Colors, HexadecimalBothWays) {
  EXPECT_EQ(ColorToHex(HexToColor("0a80ff7fmore")), "0A80FF7F");
  // Channels are clamped to 0 and 1 first; 0.5 becomes 128, or 80.
  EXPECT_EQ(ColorToHex({2, -1, 0.5f, 1}), "FF0080FF");
  for (const char* bad : {"ffffff", "#ffffffff", "0xffffff"}) EXPECT_THROW(HexToColor(bad), std::invalid_argument);
}

}  // namespace
