/*
 * Turns a count of seconds into Chinese text by taking off one unit at a time. `dayStr` leaves the
 * remainder in its argument, so `GetDay` gets its two units by calling it twice on the same
 * variable.
 */
#include "foundation/durations.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/describe.h"

namespace Utils {

std::string dayStr(int64_t& gap) {
  struct Unit {
    int64_t seconds;
    const char* name;
  };
  // Ordered from the largest down, since the first unit with a nonzero count is used. A year is
  // 360 days here, so 365 days read "1年5天" through `GetDay`.
  constexpr Unit kUnits[] = {
      {360 * OneDaySec, "年"}, {30 * OneDaySec, "个月"}, {OneDaySec, "天"}, {OneHourSec, "小时"}, {OneMinSec, "分钟"}};

  for (const Unit& unit : kUnits) {
    if (const int64_t count = gap / unit.seconds) {
      gap %= unit.seconds;
      return fmt::format("{}{}", count, unit.name);
    }
  }
  return fmt::format("{}秒", std::exchange(gap, 0));
}

std::string GetDay(int64_t gap) {
  const std::string largest = dayStr(gap);
  // 3661 gives "1小时" and leaves 61, which gives "1分钟"; the last second is dropped.
  return gap == 0 ? largest : largest + dayStr(gap);
}

DESCRIBE_NAMESPACE("Utils") {
  type.Constant("OneMinSec", OneMinSec).Constant("OneHourSec", OneHourSec).Constant("OneDaySec", OneDaySec);
  type.Constant("OneMinMills", OneMinMills).Constant("OneHourMills", OneHourMills).Constant("OneDayMills", OneDayMills);
  // The remainder comes back as the second result.
  type.Static("dayStr", [](int64_t gap) {
    std::string text = dayStr(gap);
    return MakeRef<Engine::Results>(std::vector{Engine::ToValue(text), Engine::ToValue(gap)});
  });
  type.Extension("GetDay", GetDay);
}

}  // namespace Utils
