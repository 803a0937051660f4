#include "foundation/texts.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"
#include "foundation/numbers.h"

using namespace Engine;

namespace Utils {
namespace {

bool IsDigit(char32_t character) { return utf8proc_category(character) == UTF8PROC_CATEGORY_ND; }

// Unicode lays every script's digits out as a run from 0 to 9, and some runs follow each other.
char ToAsciiDigit(char32_t digit) {
  int value = 0;
  while (IsDigit(digit - value - 1)) ++value;
  return static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ColorText(std::string_view tx, std::string_view color) {
  return fmt::format("<color={}>{}</color>", color, tx);
}

std::string FontSize(std::string_view tx, int size) { return fmt::format("<size={}>{}</size>", size, tx); }

std::string StringSplitByGap(std::string_view str, int gap) {
  if (gap < 0) return std::string(str);
  std::string lines;
  size_t units = 0;
  size_t nextBreak = gap;
  for (size_t offset = 0; offset < str.size();) {
    if (units >= nextBreak) {
      lines += '\n';
      nextBreak += size_t{1} + gap;
    }
    const size_t start = offset;
    units += Utf8::Next(str, offset) > 0xFFFF ? 2 : 1;
    lines += str.substr(start, offset - start);
  }
  return lines;
}

std::string GapLine(std::string_view line, int gap) { return StringSplitByGap(line, gap); }

std::string FileOrFolderName(std::string_view path) { return std::string(path.substr(path.find_last_of("/\\") + 1)); }

int32_t FindDigit(std::string_view name) {
  std::string digits;
  for (const char32_t character : Utf8::Decode(name)) {
    if (IsDigit(character)) digits += ToAsciiDigit(character);
  }
  return digits.empty() ? 0 : ToNumber<int32_t>(digits);
}

std::string replaceAllDigt(std::string_view line) {
  std::u32string characters = Utf8::Decode(line);
  std::erase_if(characters, IsDigit);
  return Utf8::Encode(characters);
}

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("ColorText", ColorText).Extension("FontSize", FontSize);
  type.Extension("StringSplitByGap", StringSplitByGap).Extension("GapLine", GapLine);
  type.Extension("FileOrFolderName", FileOrFolderName);
  type.Extension("FindDigit", FindDigit).Extension("replaceAllDigt", replaceAllDigt);
}

}  // namespace Utils
