// Numbers as the player reads them, and numbers read back from text.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utils {

// "999", "1.5K", "2M", "3.1B": one digit after the point, cut and not rounded.
std::string NumShow(int64_t text);
// The same with "万", "千万" and "百亿".
std::string NumShowChinese(int64_t text);
// "1,234,567".
std::string NumSplit(int64_t text);
// "" stays ""; any other text that is not a whole number throws `std::invalid_argument`.
std::string NumSplit(std::string_view text);
// The number, with its own sign, after `nagtive` when it is negative and after `plus` otherwise.
std::string NumNagtive(int64_t num, std::string_view plus, std::string_view nagtive);

// Keeps at most `left` characters after the last ".".
std::string NumStringDotLeft(std::string_view num, int left);
// Exactly `leftDot` digits after the point, halves rounded away from zero; but "0" for 0.
std::string DotLeft(double text, int leftDot);

// The number that the whole text spells, blanks around it and a "+" aside. None when there is none that fits a T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

  T number{};
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), number);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  return number;
}

[[noreturn]] void ThrowNotANumber(std::string_view text);

// The same, but throws `std::invalid_argument` where that gives none.
template <class T>
T ToNumber(std::string_view text) {
  if (const auto number = ParseNumber<T>(text)) return *number;
  ThrowNotANumber(text);
}

}  // namespace Utils
