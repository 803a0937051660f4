// Markup for labels, and small operations on text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utils {

// `color` is a name such as "red", or "#" and hexadecimal digits.
std::string ColorText(std::string_view tx, std::string_view color);
std::string FontSize(std::string_view tx, int size);

// Breaks the text into a first line of `gap` characters and further lines of `gap` + 1.
std::string StringSplitByGap(std::string_view str, int gap);
std::string GapLine(std::string_view line, int gap);

// What follows the last slash or backslash.
std::string FileOrFolderName(std::string_view path);

// In these two, the decimal digits of every script count, full-width ones included.
// All the digits read as one number, 0 without any. Throws `std::invalid_argument` when it is too large.
int32_t FindDigit(std::string_view name);
std::string replaceAllDigt(std::string_view line);

}  // namespace Utils
