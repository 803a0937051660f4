/*
 * Makes dates that exist on the Gregorian calendar and gives scripts their parts by name. `Make`
 * holds the range checks, with the day's upper end taken from `DaysIn`. A part written by name
 * goes through `SetPart`, which puts the whole changed date through `Make` again. Each step
 * between two dates must therefore be a date too: from the default 1 January of year 1, writing
 * 2024, month 2, day 29 in that order works, but day 29 before the year throws.
 */
#include "engine/core/date_time.h"

#include <stdexcept>
#include <type_traits>

#include "engine/core/describe.h"

namespace Engine {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so it must already be 1 to 12.
int32_t DaysIn(int32_t year, int32_t month) {
  constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

DateTime DateTime::Make(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                        int32_t millisecond, Kind kind) {
  // The month is tested before `DaysIn` runs, and `||` stops at the first failure.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) {
    throw std::out_of_range("the year, month and day make no date");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw std::out_of_range("the hour, minute, second and millisecond make no time of day");
  }
  // An enum with a fixed underlying type can hold any `int32_t`, such as a cast 3.
  if (kind < Kind::Unspecified || kind > Kind::Local) throw std::out_of_range("a date's kind is 0, 1 or 2");
  return {year, month, day, hour, minute, second, millisecond, kind};
}

DESCRIBE_AS("DateTimeKind", DateTime::Kind) {
  type.Enumerator("Unspecified", DateTime::Kind::Unspecified);
  type.Enumerator("Utc", DateTime::Kind::Utc).Enumerator("Local", DateTime::Kind::Local);
}

namespace {

// A part changed alone must still leave a date that exists.
template <auto part>
void SetPart(DateTime& date, std::remove_cvref_t<decltype(DateTime().*part)> value) {
  // Work on a copy, so that a throw from `Make` leaves `date` as it was.
  DateTime changed = date;
  changed.*part = value;
  date = DateTime::Make(changed.year, changed.month, changed.day, changed.hour, changed.minute, changed.second,
                        changed.millisecond, changed.kind);
}

template <auto part>
auto GetPart(const DateTime& date) {
  return date.*part;
}

}  // namespace

DESCRIBE(DateTime) {
  type.Field("Year", GetPart<&DateTime::year>, SetPart<&DateTime::year>);
  type.Field("Month", GetPart<&DateTime::month>, SetPart<&DateTime::month>);
  type.Field("Day", GetPart<&DateTime::day>, SetPart<&DateTime::day>);
  type.Field("Hour", GetPart<&DateTime::hour>, SetPart<&DateTime::hour>);
  type.Field("Minute", GetPart<&DateTime::minute>, SetPart<&DateTime::minute>);
  type.Field("Second", GetPart<&DateTime::second>, SetPart<&DateTime::second>);
  type.Field("Millisecond", GetPart<&DateTime::millisecond>, SetPart<&DateTime::millisecond>);
  type.Field("Kind", GetPart<&DateTime::kind>, SetPart<&DateTime::kind>);
}

}  // namespace Engine
