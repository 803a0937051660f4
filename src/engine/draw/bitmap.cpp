/*
 * Reads the size that a PNG, JPEG or SVG declares, decodes such pictures into 32-bit pixels,
 * writes them as PNG, and does the arithmetic of pixel rectangles. ReadDeclared tries the three
 * header readers in turn: an empty result means another kind of file, while an exception means a
 * damaged one and ends the search. Decode and DeclaredSize both start there, so a picture is
 * refused by its declared size before SDL_image is given its bytes.
 */
#include "engine/draw/bitmap.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

// What a file's header declares, so that its size is known before anything is decoded.
struct Declared {
  const char* kind;
  // Doubles hold both the fractional lengths of an SVG and the full 32-bit range of a PNG's sides,
  // so the limit can be tested before anything is narrowed to int.
  double width;
  double height;
};

// The caller makes sure that the bytes from `at` on are there, four at most. The bytes 0x01 0x02
// give 258.
uint32_t BigEndian(std::string_view bytes, size_t at, int length) {
  uint32_t value = 0;
  // Without the cast, a byte from 0x80 up could be negative as a char and would set the higher
  // bits.
  for (int i = 0; i < length; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::optional<Declared> PngSize(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (!bytes.starts_with(kSignature)) return std::nullopt;
  // The first chunk must be the header: its length, "IHDR", the width and the height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") throw std::runtime_error("a PNG without its header");
  // The height ends at byte 24, which is why fewer bytes were refused above.
  return Declared{"PNG", static_cast<double>(BigEndian(bytes, 16, 4)), static_cast<double>(BigEndian(bytes, 20, 4))};
}

std::optional<Declared> JpegSize(std::string_view bytes) {
  if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
  for (size_t at = 2; at + 4 <= bytes.size();) {
    if (bytes[at] != '\xFF') break;
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    // Any number of 0xFF bytes may stand before a marker, so the walk moves on by one.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // Markers without a length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const uint32_t length = BigEndian(bytes, at + 2, 2);
    // 0xC4, 0xC8 and 0xCC lie within the range of the frame markers but do not begin a frame.
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // Past the marker come two bytes of length, one of precision, then the height before the
    // width; the last byte read is at + 8.
    if (isFrame && length >= 7 && at + 9 <= bytes.size()) {
      return Declared{"JPG", static_cast<double>(BigEndian(bytes, at + 7, 2)),
                      static_cast<double>(BigEndian(bytes, at + 5, 2))};
    }
    // The image data begins before any frame header.
    if (marker == 0xDA || length < 2) break;
    // The length counts its own two bytes but not the marker's: a segment of length 16 moves the
    // walk by 18.
    at += 2 + length;
  }
  throw std::runtime_error("a JPEG without its frame header");
}

// The value of an attribute of the tag that begins the text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Only a name after white space counts, so that "width" is not found inside "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t next = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (next == std::string_view::npos || tag[next] != '=') continue;
    next = tag.find_first_not_of(" \t\r\n", next + 1);
    if (next == std::string_view::npos || (tag[next] != '"' && tag[next] != '\'')) continue;
    const size_t end = tag.find(tag[next], next + 1);
    return end == std::string_view::npos ? std::string_view() : tag.substr(next + 1, end - next - 1);
  }
  return {};
}

// A length as the rasteriser reads it, at its own 96 dots an inch; a share is of the view box's side.
double Length(std::string_view text, double viewBoxSide) {
  // The view points into the file's text and has no end mark of its own, which strtod needs.
  const std::string copy(text);
  char* unit = nullptr;
  const double number = std::strtod(copy.c_str(), &unit);
  if (unit == copy.c_str()) return 0;
  const std::string_view suffix(unit);
  // With a view box side of 300, "50%" gives 150.
  if (suffix.starts_with('%')) return number / 100 * viewBoxSide;
  constexpr std::pair<std::string_view, double> kUnits[] = {
      {"in", 96}, {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}, {"pt", 96 / 72.}, {"pc", 16}, {"em", 16}, {"ex", 8}};
  for (const auto& [name, scale] : kUnits) {
    if (suffix.starts_with(name)) return number * scale;
  }
  // "px", no unit and an unknown one count as pixels.
  return number;
}

std::optional<Declared> SvgSize(std::string_view text) {
  // Past what comes before the root: a byte order mark, declarations and comments.
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || text[at] != '<') return std::nullopt;
    const std::string_view rest = text.substr(at);
    const std::string_view closing = rest.starts_with("<?") ? "?>" : rest.starts_with("<!--") ? "-->" : "";
    if (!closing.empty()) {
      at = text.find(closing, at);
      if (at == std::string_view::npos) return std::nullopt;
      at += closing.size();
    } else if (rest.starts_with("<!")) {
      const size_t subset = rest.find('['), end = rest.find('>');
      at = subset < end ? text.find("]>", at) : text.find('>', at);
      if (at == std::string_view::npos) return std::nullopt;
      ++at;
    } else {
      break;
    }
  }
  if (text.substr(at, 4) != "<svg") return std::nullopt;
  const std::string_view tag = text.substr(at, text.find('>', at) - at);

  double box[4] = {0, 0, 0, 0};
  const std::string viewBox(Attribute(tag, "viewBox"));
  // Reading stops at the first part that does not fit and leaves the rest 0. "0 0 640 480" puts
  // 640 in box[2] and 480 in box[3], which stand in for a missing width or height.
  std::sscanf(viewBox.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &box[0], &box[1], &box[2], &box[3]);
  const std::string_view width = Attribute(tag, "width"), height = Attribute(tag, "height");
  return Declared{"SVG", width.empty() ? box[2] : Length(width, box[2]),
                  height.empty() ? box[3] : Length(height, box[3])};
}

Declared ReadDeclared(std::string_view bytes) {
  for (const auto read : {PngSize, JpegSize, SvgSize}) {
    if (const std::optional<Declared> declared = read(bytes)) {
      // Put as a negation so that a NaN, which strtod can read from an SVG, is refused too.
      if (!(declared->width >= 1 && declared->height >= 1)) throw std::runtime_error("a picture that declares no size");
      if (std::max(declared->width, declared->height) > Bitmap::kLongestSide) {
        throw std::runtime_error(fmt::format("a picture's side may have {} pixels at most", Bitmap::kLongestSide));
      }
      return *declared;
    }
  }
  throw std::runtime_error("not a PNG, JPEG or SVG picture");
}

}  // namespace

int NearestPixel(float coordinate) {
  constexpr float kFarthest = 1 << 24;
  // A NaN becomes -kFarthest, since fmax returns its other argument. Halves go up: 2.5 gives 3 and
  // -2.5 gives -2.
  return std::floor(std::fmin(std::fmax(coordinate, -kFarthest), kFarthest) + 0.5f);
}

PixelRect PixelRect::Between(Vec2 topLeft, Vec2 bottomRight) {
  const int left = NearestPixel(topLeft.x);
  const int top = NearestPixel(topLeft.y);
  // The width is the difference of the rounded edges, not a rounded width: from 0.6 to 2.4 it is 2
  // - 1 = 1, where rounding 1.8 would overlap a neighbour that begins at 2.4.
  return {left, top, NearestPixel(bottomRight.x) - left, NearestPixel(bottomRight.y) - top};
}

PixelRect PixelRect::Within(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  // Rectangles apart give a negative length, which IsEmpty() covers: 0 to 10 within 20 to 25 has
  // the width 10 - 20 = -10.
  return {left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top};
}

Bitmap Bitmap::Decode(std::string_view bytes) {
  // Decoded as what its header was read as, so that the size checked is the size decoded.
  const Declared declared = ReadDeclared(bytes);
  // `true` makes SDL_image close the stream, on failure as well.
  const Surface decoded(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), true, declared.kind));
  const Surface surface(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!surface) throw std::runtime_error(fmt::format("not a picture: {}", SDL_GetError()));

  // Rows of 32-bit pixels have no padding.
  const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
  // The pixels are copied out because the surface is freed on return.
  return {{surface->w, surface->h}, {pixels, pixels + surface->w * surface->h}};
}

IntVec2 Bitmap::DeclaredSize(std::string_view bytes) {
  // Sides are at least 1 here, so adding a half and cutting off the fraction rounds to the
  // nearest: 100.5 gives 101.
  const Declared declared = ReadDeclared(bytes);
  // As the rasteriser rounds a length.
  return {static_cast<int>(declared.width + 0.5), static_cast<int>(declared.height + 0.5)};
}

bool Bitmap::IsOpaque() const {
  // Alpha is the top byte. A bitmap without pixels counts as opaque.
  return std::ranges::all_of(pixels, [](uint32_t pixel) { return pixel >> 24 == 0xFF; });
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  // The surface borrows the pixels, so `pixels` must hold size.x * size.y of them, and freeing it
  // leaves them alone. SDL takes a pointer to non-const, though saving only reads.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), size.x, size.y, 32,
                                                           size.x * sizeof(uint32_t), SDL_PIXELFORMAT_ARGB8888));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
  }
}

}  // namespace Engine
