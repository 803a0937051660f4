/*
 * Walks UTF-8 text one character at a time and measures it in UTF-16 units. `Next` does the
 * decoding for all the readers, so they agree on how broken bytes count, and `Append` does the
 * encoding.
 */
#include "engine/core/utf8.h"

#include <utf8proc.h>

#include <algorithm>

namespace Engine::Utf8 {
namespace {

// From here on a character takes two UTF-16 units, a surrogate pair.
constexpr char32_t kFirstPaired = 0x10000;
constexpr size_t kLongestSequence = 4;

size_t UnitsOf(char32_t character) { return character < kFirstPaired ? 1 : 2; }

}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
  utf8proc_int32_t character = *bytes;
  const auto length = character < 0x80 ? 1 : utf8proc_iterate(bytes, text.size() - offset, &character);
  // On an invalid sequence the length is negative; stepping one byte guarantees that every loop
  // over `Next` ends.
  offset += length > 0 ? length : 1;
  return length > 0 ? character : kReplacement;
}

size_t Previous(std::string_view text, size_t offset) {
  // Tries the longest candidate first and accepts one that ends exactly at `offset`. For "aé" and
  // offset 3, the start 0 reads only "a" and ends at 1, while the start 1 ends at 3 and is
  // returned.
  for (size_t length = std::min(offset, kLongestSequence); length > 1; --length) {
    size_t end = offset - length;
    Next(text, end);
    if (end == offset) return offset - length;
  }
  return offset > 0 ? offset - 1 : 0;
}

void Append(std::string& text, char32_t character) {
  if (!utf8proc_codepoint_valid(character)) character = kReplacement;
  utf8proc_uint8_t bytes[kLongestSequence];
  text.append(reinterpret_cast<const char*>(bytes), utf8proc_encode_char(character, bytes));
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (size_t offset = 0; offset < text.size();) characters += Next(text, offset);
  return characters;
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) Append(text, character);
  return text;
}

bool IsValid(std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    const size_t start = offset;
    // A U+FFFD that is really there takes three bytes.
    if (Next(text, offset) == kReplacement && offset == start + 1) return false;
  }
  return true;
}

// Each bad byte becomes the three bytes of U+FFFD, so a repaired text can be longer.
std::string Repair(std::string_view text) { return IsValid(text) ? std::string(text) : Encode(Decode(text)); }

size_t Length(std::string_view text) {
  size_t units = 0;
  for (size_t offset = 0; offset < text.size();) units += UnitsOf(Next(text, offset));
  return units;
}

std::string_view Left(std::string_view text, size_t units) {
  for (size_t offset = 0; offset < text.size();) {
    const size_t start = offset;
    const size_t needed = UnitsOf(Next(text, offset));
    // With 2 units, "a😀" gives "a": one unit is left and the emoji needs two.
    if (needed > units) return text.substr(0, start);
    units -= needed;
  }
  return text;
}

}  // namespace Engine::Utf8
