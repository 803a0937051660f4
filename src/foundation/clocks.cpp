#include "foundation/clocks.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "foundation/durations.h"

using namespace Engine;

namespace Utils {
namespace {

std::tm LocalTime(std::time_t unixSeconds) {
  std::tm local{};
  if (!localtime_r(&unixSeconds, &local)) throw std::out_of_range(fmt::format("{} is not a date", unixSeconds));
  return local;
}

}  // namespace

int64_t CurTimeOfSeconds() {
  return std::chrono::round<std::chrono::seconds>(std::chrono::milliseconds(CurTimeOfMills())).count();
}

int64_t CurTimeOfMills() { return Clock::UnixMilliseconds(); }

float AppRunTimeSec() { return Clock::Seconds(); }

std::string FormatLocalTime(int64_t unixSeconds, const char* pattern) {
  const std::tm local = LocalTime(unixSeconds);
  char text[64];
  return {text, std::strftime(text, sizeof text, pattern, &local)};
}

std::string ConvertStringToDateTime(int64_t timeStampSec) { return FormatLocalTime(timeStampSec, "%Y-%m-%d %I:%M:%S"); }

bool checkIsToday(int64_t sec, int64_t nowSec) {
  std::tm day = LocalTime(nowSec != 0 ? nowSec : CurTimeOfMills() / 1000);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  // Summer time may have begun or ended since midnight.
  day.tm_isdst = -1;
  const int64_t midnight = std::mktime(&day);
  return sec > midnight && sec < midnight + OneDaySec;
}

int64_t CreateUniqueLong() {
  static int64_t uid = 1000;
  return ++uid;
}

int32_t GetTimestamp() {
  return std::stoi(fmt::format("{}{}", CurTimeOfMills() / 1000 % 1000, Random::Range(0, 9999)));
}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("CurTimeOfSeconds", CurTimeOfSeconds).Static("CurTimeOfMills", CurTimeOfMills);
  type.Static("AppRunTimeSec", AppRunTimeSec).Static("ConvertStringToDateTime", ConvertStringToDateTime);
  type.Extension("checkIsToday",
                 [](int64_t sec, std::optional<int64_t> now) { return checkIsToday(sec, now.value_or(0)); });
  type.Static("CreateUniqueLong", CreateUniqueLong).Static("GetTimestamp", GetTimestamp);
}

}  // namespace Utils
