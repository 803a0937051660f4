// Reads the tags of rich text: <color=red> or <color=#67AD2E>, <size=30> and <b>, nested at will.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Engine {

// Other players write markup too, so the sizes it can ask for are bounded.
inline constexpr float kSmallestMarkupSize = 8;
inline constexpr float kLargestMarkupSize = 96;

struct CharacterStyle {
  float size = 0;
  bool bold = false;
  std::optional<Color> color;  // None for the text's own.
};

struct StyledCharacter {
  char32_t code = 0;
  size_t offset = 0;  // Of its first byte in the text.
  CharacterStyle style;
};

std::vector<StyledCharacter> ReadPlain(std::string_view text, const CharacterStyle& style);
// A tag that is unknown, malformed or without its partner is shown as it stands.
std::vector<StyledCharacter> ReadMarkup(std::string_view text, const CharacterStyle& style);

}  // namespace Engine
