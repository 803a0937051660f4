#include "foundation/strings.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"

using namespace Engine;

namespace Strings {
namespace {

bool IsWhiteSpace(char32_t character) {
  if ((character >= '\t' && character <= '\r') || character == U'\x85') return true;
  const utf8proc_category_t category = utf8proc_category(character);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::string mapped;
  for (size_t offset = 0; offset < text.size();) Utf8::Append(mapped, map(Utf8::Next(text, offset)));
  return mapped;
}

}  // namespace

std::vector<std::string> SplitOld(std::string_view str, std::string_view c) {
  if (c.empty()) throw std::invalid_argument("the text to look for is empty");
  std::vector<std::string> pieces;
  for (size_t end = str.find(c); end != std::string_view::npos; end = str.find(c)) {
    pieces.emplace_back(str.substr(0, end));
    str.remove_prefix(end + c.size());
  }
  pieces.emplace_back(str);
  return pieces;
}

std::string Join(std::string_view, std::string_view list) { return std::string(list); }

bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
bool IsNullOrWhiteSpace(std::string_view str) { return std::ranges::all_of(Utf8::Decode(str), IsWhiteSpace); }
bool Contains(std::string_view str, std::string_view contain) { return str.find(contain) != std::string_view::npos; }

std::string ToLower(std::string_view str) { return MapCharacters(str, utf8proc_tolower); }
std::string ToUpper(std::string_view str) { return MapCharacters(str, utf8proc_toupper); }

std::string Replace(std::string_view str, std::string_view old, std::string_view newString) {
  return fmt::to_string(fmt::join(SplitOld(str, old), newString));
}

std::string TrimStart(std::string_view str, std::string_view trim) {
  while (!trim.empty() && str.starts_with(trim)) str.remove_prefix(trim.size());
  return std::string(str);
}

std::string TrimEnd(std::string_view str, std::string_view trim) {
  while (!trim.empty() && str.ends_with(trim)) str.remove_suffix(trim.size());
  return std::string(str);
}

std::string Trim(std::string_view str, std::string_view trim) { return TrimEnd(TrimStart(str, trim), trim); }

DESCRIBE_NAMESPACE("Strings") {
  using TextOrNil = std::optional<std::string_view>;
  type.Static("IsNullOrEmpty", [](TextOrNil str) { return IsNullOrEmpty(str.value_or("")); });
  type.Static("IsNullOrWhiteSpace", [](TextOrNil str) { return IsNullOrWhiteSpace(str.value_or("")); });
  type.Static("Join", [](TextOrNil str, TextOrNil list) { return Join(str.value_or(""), list.value_or("")); });
  type.Static("SplitOld", SplitOld).Static("Contains", Contains).Static("Replace", Replace);
  type.Static("ToLower", ToLower).Static("ToUpper", ToUpper);
  type.Static("TrimStart", TrimStart).Static("TrimEnd", TrimEnd).Static("Trim", Trim);
}

}  // namespace Strings
