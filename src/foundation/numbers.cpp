/*
 * Formats numbers for display. `NumShow` and `NumShowChinese` differ only in the table they hand
 * to `Abbreviate`, which divides by the unit and lets `NumStringDotLeft` cut the result to one
 * decimal. That function works on text and never rounds, while `DotLeft` works on a number, rounds
 * it and pads with zeros.
 */
#include "foundation/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"

namespace Utils {
namespace {

struct Unit {
  uint64_t from;
  double size;
  std::string_view name;
};

// Largest first. A round thousand, million or billion still belongs to the unit below.
constexpr Unit kWesternUnits[] = {{1'000'000'001, 1e9, "B"}, {1'000'001, 1e6, "M"}, {1'001, 1e3, "K"}};
// Here a round number does take its own unit: 10'000 gives "1万".
constexpr Unit kChineseUnits[] = {{10'000'000'000, 1e10, "百亿"}, {10'000'000, 1e7, "千万"}, {10'000, 1e4, "万"}};

std::string Abbreviate(int64_t number, std::span<const Unit> units) {
  // Negated as unsigned, because the lowest `int64_t` has no positive counterpart and negating it
  // would overflow.
  const uint64_t magnitude = number < 0 ? -static_cast<uint64_t>(number) : number;
  for (const Unit& unit : units) {
    if (magnitude < unit.from) continue;
    // Fifteen digits hide the noise of binary fractions and leave no trailing zeros. The rest is
    // cut off: 1'999 becomes "1.999" and then "1.9K".
    return NumStringDotLeft(fmt::format("{:.15g}", static_cast<double>(number) / unit.size), 1).append(unit.name);
  }
  return std::to_string(number);
}

}  // namespace

std::string NumShow(int64_t text) { return Abbreviate(text, kWesternUnits); }
std::string NumShowChinese(int64_t text) { return Abbreviate(text, kChineseUnits); }

std::string NumSplit(int64_t text) {
  std::string digits = std::to_string(text);
  const int sign = text < 0 ? 1 : 0;
  // Stopping at `sign` avoids a comma right after the minus: "-123456" gets one at 4, and the next
  // place, 1, is not greater than 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > sign; at -= 3) digits.insert(at, 1, ',');
  return digits;
}

std::string NumSplit(std::string_view text) { return text.empty() ? "" : NumSplit(ToNumber<int64_t>(text)); }

std::string NumNagtive(int64_t num, std::string_view plus, std::string_view nagtive) {
  // The number keeps its own minus sign after `nagtive`, and zero takes `plus`.
  return fmt::format("{}{}", num < 0 ? nagtive : plus, num);
}

std::string NumStringDotLeft(std::string_view num, int left) {
  const size_t dot = num.rfind('.');
  if (dot == std::string_view::npos) return std::string(num);
  return std::string(num.substr(0, dot + 1)).append(Engine::Utf8::Left(num.substr(dot + 1), std::max(left, 0)));
}

std::string DotLeft(double text, int leftDot) {
  if (text == 0) return "0";
  const int digits = std::max(leftDot, 0);
  // For a huge number the scaled product can be infinite; the number is then formatted without
  // this rounding. Otherwise 0.125 with 2 digits becomes 12.5, then 13, then "0.13".
  const double scale = std::pow(10, digits);
  // Adding zero turns the -0 of a small negative number into 0.
  const double rounded = std::isfinite(text * scale) ? std::round(text * scale) / scale + 0.0 : text;
  return fmt::format("{:.{}f}", rounded, digits);
}

void ThrowNotANumber(std::string_view text) {
  throw std::invalid_argument(fmt::format("\"{}\" is not a number of the kind expected", text));
}

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("NumShow", NumShow).Extension("NumShowChinese", NumShowChinese).Extension("NumNagtive", NumNagtive);
  // `NumSplit` is overloaded, so a lambda for each parameter type selects the one meant.
  type.Extension("NumSplit", [](int64_t text) { return NumSplit(text); });
  type.Extension("NumSplit", [](std::string_view text) { return NumSplit(text); });
  type.Extension("NumStringDotLeft", NumStringDotLeft).Extension("DotLeft", DotLeft);
}

}  // namespace Utils
