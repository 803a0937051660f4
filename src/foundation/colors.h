// Colours as eight hexadecimal digits: red, green, blue and alpha, without a "#".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace Utils {

// Upper case.
std::string ColorToHex(const Engine::Color& color);
// Throws `std::invalid_argument` unless the text starts with eight such digits.
Engine::Color HexToColor(std::string_view hex);

}  // namespace Utils
