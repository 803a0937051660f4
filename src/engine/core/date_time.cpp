#include "engine/core/date_time.h"

#include <stdexcept>

#include "engine/core/describe.h"

namespace Engine {
namespace {

bool IsLeap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysIn(int32_t year, int32_t month) {
  constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

DateTime DateTime::Make(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                        int32_t millisecond, Kind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) {
    throw std::out_of_range("the year, month and day make no date");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw std::out_of_range("the hour, minute, second and millisecond make no time of day");
  }
  if (kind < Kind::Unspecified || kind > Kind::Local) throw std::out_of_range("a date's kind is 0, 1 or 2");
  return {year, month, day, hour, minute, second, millisecond, kind};
}

DESCRIBE_AS("DateTimeKind", DateTime::Kind) {
  type.Enumerator("Unspecified", DateTime::Kind::Unspecified);
  type.Enumerator("Utc", DateTime::Kind::Utc).Enumerator("Local", DateTime::Kind::Local);
}

// Read-only: a date changed part by part could pass through days that do not exist.
DESCRIBE(DateTime) {
  type.Property("Year", [](const DateTime& date) { return date.year; });
  type.Property("Month", [](const DateTime& date) { return date.month; });
  type.Property("Day", [](const DateTime& date) { return date.day; });
  type.Property("Hour", [](const DateTime& date) { return date.hour; });
  type.Property("Minute", [](const DateTime& date) { return date.minute; });
  type.Property("Second", [](const DateTime& date) { return date.second; });
  type.Property("Millisecond", [](const DateTime& date) { return date.millisecond; });
  type.Property("Kind", [](const DateTime& date) { return date.kind; });
}

}  // namespace Engine
