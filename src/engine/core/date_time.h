// A calendar date with its time of day, as scripts make one from its parts.
#pragma once

#include <cstdint>

namespace Engine {

struct DateTime {
  // Whether the parts are universal time, local time, or neither said.
  enum class Kind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

  int32_t year = 1;
  int32_t month = 1;
  int32_t day = 1;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  Kind kind = Kind::Unspecified;

  // Years 1 to 9999 of the Gregorian calendar. Throws `std::out_of_range` for a date or time that does not exist.
  static DateTime Make(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                       int32_t second = 0, int32_t millisecond = 0, Kind kind = Kind::Unspecified);

  bool operator==(const DateTime&) const = default;
};

}  // namespace Engine
