/*
 * Reads colours from names or hex digits and describes `Color` to scripts. One table of names
 * serves both, so a name added there also becomes a constant of the type.
 */
#include "engine/core/color.h"

#include <charconv>

#include "engine/core/describe.h"

namespace Engine {
namespace {

constexpr std::pair<std::string_view, Color> kNamed[] = {
    {"white", kWhite},
    {"black", kBlack},
    {"gray", kGray},
    {"grey", kGray},
    {"red", kRed},
    {"green", kGreen},
    {"blue", kBlue},
    {"yellow", kYellow},
    {"clear", kClear},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  // Names must match exactly, including their case.
  for (const auto& [name, color] : kNamed) {
    if (name == text) return color;
  }
  if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) return std::nullopt;

  const size_t digits = text.size() == 4 ? 1 : 2;
  // Opacity stays 1 unless the text has eight digits.
  float channels[] = {0, 0, 0, 1};
  for (size_t i = 0; 1 + i * digits < text.size(); ++i) {
    const char* first = text.data() + 1 + i * digits;
    unsigned level = 0;
    if (std::from_chars(first, first + digits, level, 16).ptr != first + digits) return std::nullopt;
    // "#f80" gives 15/15, 8/15 and 0, the same as "#ff8800", because 8/15 equals 136/255.
    channels[i] = static_cast<float>(level) / (digits == 1 ? 15.0f : 255.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

DESCRIBE(Color) {
  type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
  for (const auto& [name, color] : kNamed) type.Constant(name, color);
}

}  // namespace Engine
