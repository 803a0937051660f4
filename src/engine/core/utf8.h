// Texts are UTF-8, while their limits and positions count UTF-16 units, as the servers do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// No function here fails on bad input: each byte that starts no valid sequence reads as one U+FFFD.
namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character at byte `offset`, which must lie inside the text and is moved past the character.
char32_t Next(std::string_view text, size_t& offset);
// Where the character that ends at byte `offset` starts; 0 at the start of the text.
size_t Previous(std::string_view text, size_t offset);
// A surrogate or a value beyond Unicode is written as U+FFFD.
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

bool IsValid(std::string_view text);
std::string Repair(std::string_view text);

// The length in UTF-16 units.
size_t Length(std::string_view text);
// The longest start of the text that has at most `units` UTF-16 units. It never splits a character.
std::string_view Left(std::string_view text, size_t units);

}  // namespace Engine::Utf8
