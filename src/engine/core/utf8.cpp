#include "engine/core/utf8.h"

#include <utf8proc.h>

#include <algorithm>

namespace Engine::Utf8 {
namespace {

constexpr char32_t kFirstPaired = 0x10000;
constexpr char16_t kHighSurrogates = 0xD800;
constexpr char16_t kLowSurrogates = 0xDC00;
constexpr size_t kLongestSequence = 4;

size_t UnitsOf(char32_t character) { return character < kFirstPaired ? 1 : 2; }
bool IsAmong(char16_t surrogates, char16_t unit) { return (unit & 0xFC00) == surrogates; }

}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
  utf8proc_int32_t character = *bytes;
  const auto length = character < 0x80 ? 1 : utf8proc_iterate(bytes, text.size() - offset, &character);
  offset += length > 0 ? length : 1;
  return length > 0 ? character : kReplacement;
}

size_t Previous(std::string_view text, size_t offset) {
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

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = Next(text, offset);
    if (character < kFirstPaired) {
      units += static_cast<char16_t>(character);
    } else {
      units += static_cast<char16_t>(kHighSurrogates + ((character - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    if (IsAmong(kHighSurrogates, units[i]) && i + 1 < units.size() && IsAmong(kLowSurrogates, units[i + 1])) {
      character = kFirstPaired + ((character - kHighSurrogates) << 10) + (units[++i] - kLowSurrogates);
    }
    Append(text, character);
  }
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
    if (needed > units) return text.substr(0, start);
    units -= needed;
  }
  return text;
}

std::string_view Slice(std::string_view text, size_t start, size_t units) {
  return Left(text.substr(Left(text, start).size()), units);
}

}  // namespace Engine::Utf8
