// The game's one typeface: the system's Chinese sans-serif, with its other fonts for the characters that one lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// One way of drawing one character. Lengths are pixels.
struct GlyphShape {
  char32_t character = 0;
  float size = 0;
  float shift = 0;    // To the right, by less than a pixel.
  float outline = 0;  // Above 0, the glyph is grown by this much on every side.
  bool bold = false;

  bool operator==(const GlyphShape&) const = default;
};

struct GlyphPicture {
  int left = 0;  // From the pen to the first column.
  int top = 0;   // From the baseline up to the first row.
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  // Throws when the system has no font for Chinese.
  static Font& Get();

  // In ems. It does not depend on the resolution, so lines break alike in every window.
  float Advance(char32_t character);
  GlyphPicture Draw(const GlyphShape& shape);

 private:
  struct Faces;

  Font();

  std::unique_ptr<Faces> _faces;
};

}  // namespace Engine
