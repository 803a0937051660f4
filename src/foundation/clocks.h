// The time of day, as the engine's clock has it, and numbers that tell things apart.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// Unix time, in every time zone. The seconds are rounded, halves to even.
int64_t CurTimeOfSeconds();
int64_t CurTimeOfMills();
float AppRunTimeSec();

// The pattern is that of `strftime`. Throws `std::out_of_range` for a time that no calendar reaches.
std::string FormatLocalTime(int64_t unixSeconds, const char* pattern);
// "2024-03-09 01:05:00" in local time, with the hour of the 12-hour clock and no mark for the afternoon.
std::string ConvertStringToDateTime(int64_t timeStampSec);
// Whether `sec` lies within 24 hours after the local midnight before `nowSec`, which is now when 0.
bool checkIsToday(int64_t sec, int64_t nowSec = 0);

// 1001, 1002 and so on.
int64_t CreateUniqueLong();
// The last three digits of the time in seconds, followed by up to four random ones.
int32_t GetTimestamp();

}  // namespace Utils
