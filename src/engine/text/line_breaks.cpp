/*
 * Decides between which two characters a line may break, from two sets of punctuation and the
 * widths and categories of utf8proc.
 */
#include "engine/text/line_breaks.h"

#include <utf8proc.h>

#include <string_view>

namespace Engine {
namespace {

constexpr std::u32string_view kClosing = U"，。、；：？！）］｝〕〉》」』】〗”’…—～·％．,.;:?!)]}%";
constexpr std::u32string_view kOpening = U"（［｛〔〈《「『【〖“‘￥([{$";

bool IsAmong(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }
bool IsWide(char32_t character) { return utf8proc_charwidth(character) == 2; }

}  // namespace

bool IsBlank(char32_t character) { return character == U' ' || character == U'\t' || character == U'\u3000'; }

bool IsInvisible(char32_t character) {
  const auto category = utf8proc_category(character);
  // Variation selectors are nonspacing marks by category, so they need a test of their own.
  const bool selectsVariant = character >= 0xFE00 && character <= 0xFE0F;
  return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF || selectsVariant;
}

bool MayStartLine(char32_t character) {
  return !IsAmong(kClosing, character) && utf8proc_category(character) != UTF8PROC_CATEGORY_MN;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsBlank(after) || !MayStartLine(after) || IsAmong(kOpening, before)) return false;
  // Two narrow letters stay together, as in "ab", while "a中" may break. After "a" a blank is
  // refused by the line above, so the break falls behind the blanks.
  return IsBlank(before) || IsWide(before) || IsWide(after);
}

}  // namespace Engine
