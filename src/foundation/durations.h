// Lengths of time, and how they read in Chinese.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

inline constexpr int64_t OneMinSec = 60;
inline constexpr int64_t OneHourSec = OneMinSec * 60;
inline constexpr int64_t OneDaySec = OneHourSec * 24;
inline constexpr int64_t OneMinMills = OneMinSec * 1000;
inline constexpr int64_t OneHourMills = OneMinMills * 60;
inline constexpr int64_t OneDayMills = OneHourMills * 24;

// The seconds in the largest unit that fits, as in "1小时". `gap` is left with the remainder.
std::string dayStr(int64_t& gap);
// The two largest units, as in "1小时1分钟".
std::string GetDay(int64_t gap);

}  // namespace Utils
