#include "foundation/colors.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/describe.h"

using namespace Engine;

namespace Utils {

std::string ColorToHex(const Color& color) {
  const auto byte = [](float channel) { return std::lrint(std::clamp(channel, 0.f, 1.f) * 255); };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Color HexToColor(std::string_view hex) {
  const auto color = Color::Parse(fmt::format("#{}", hex.substr(0, 8)));
  if (hex.size() < 8 || !color) throw std::invalid_argument(fmt::format("\"{}\" is not eight hexadecimal digits", hex));
  return *color;
}

DESCRIBE_NAMESPACE("Utils") { type.Static("ColorToHex", ColorToHex).Static("HexToColor", HexToColor); }

}  // namespace Utils
