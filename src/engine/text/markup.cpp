/*
 * Turns text into characters that each carry a style and their byte offset in the source. For
 * markup, `FindTags` collects everything that reads as a tag, `KeepPairs` drops the tags without a
 * partner, and `ReadMarkup` walks the text between the rest with a stack of styles. Whatever is
 * not a kept tag comes out as ordinary text.
 */
#include "engine/text/markup.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

// In bytes, with both brackets. It bounds the search for '>' after each '<'.
constexpr size_t kLongestTag = 32;

enum TagKind { kColor, kSize, kBold, kTagKinds };

struct Tag {
  TagKind kind;
  bool closes = false;
  Color color;
  float size = 0;
  size_t begin = 0;
  size_t end = 0;
  bool paired = false;
};

std::optional<float> ReadSize(std::string_view value) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must fill the whole value, so "20px" is no size and its tag stays text.
  if (error != std::errc() || end != value.data() + value.size()) return {};
  return std::clamp<float>(size, kSmallestMarkupSize, kLargestMarkupSize);
}

// `body` is what stands between the angle brackets.
std::optional<Tag> ReadTag(std::string_view body) {
  if (body == "b") return Tag{kBold};
  if (body == "/b") return Tag{kBold, true};
  if (body == "/color") return Tag{kColor, true};
  if (body == "/size") return Tag{kSize, true};

  // Without a '=' this is the whole body, which neither branch below then uses.
  const std::string_view value = body.substr(body.find('=') + 1);
  if (body.starts_with("color=")) {
    if (const auto color = Color::Parse(value)) return Tag{.kind = kColor, .color = *color};
  } else if (body.starts_with("size=")) {
    if (const auto size = ReadSize(value)) return Tag{.kind = kSize, .size = *size};
  }
  return {};
}

std::vector<Tag> FindTags(std::string_view text) {
  std::vector<Tag> tags;
  // The search goes on right behind the last '<', not behind its '>', so in "<<b>" the second
  // bracket still opens a tag.
  for (size_t begin = text.find('<'); begin != text.npos; begin = text.find('<', begin + 1)) {
    // Counted from the '<': in "x<b>" `begin` is 1 and `length` is 2, so the body is the one byte
    // "b" and `end` is 4.
    const size_t length = text.substr(begin, kLongestTag).find('>');
    if (length == text.npos) continue;
    if (auto tag = ReadTag(text.substr(begin + 1, length - 1))) {
      tag->begin = begin;
      tag->end = begin + length + 1;
      tags.push_back(*tag);
    }
  }
  return tags;
}

// A closing tag pairs with the nearest open one of its kind. Those left open in between stay unpaired, so a stray tag
// in a player's words cannot undo the markup that the game puts around them.
void KeepPairs(std::vector<Tag>& tags) {
  // Points into `tags`, which must not grow or shrink until the loop is done.
  std::vector<Tag*> open;
  std::array<size_t, kTagKinds> openCounts{};
  for (Tag& tag : tags) {
    if (!tag.closes) {
      open.push_back(&tag);
      ++openCounts[tag.kind];
    }
    // In "<b><size=20></b>" the size tag is popped unpaired, then the bold one pairs and ends the
    // loop. The count keeps a closing tag with no open partner from emptying the stack.
    for (; tag.closes && !tag.paired && openCounts[tag.kind] > 0; open.pop_back()) {
      --openCounts[open.back()->kind];
      tag.paired = open.back()->paired = open.back()->kind == tag.kind;
    }
  }
  std::erase_if(tags, [](const Tag& tag) { return !tag.paired; });
}

CharacterStyle Inside(const Tag& tag, CharacterStyle style) {
  if (tag.kind == kColor) style.color = tag.color;
  if (tag.kind == kSize) style.size = tag.size;
  if (tag.kind == kBold) style.bold = true;
  return style;
}

void ReadRun(std::string_view text, size_t offset, const CharacterStyle& style, std::vector<StyledCharacter>& into) {
  while (offset < text.size()) {
    // Saved first, because `Utf8::Next` moves the offset on.
    const size_t start = offset;
    into.push_back({Utf8::Next(text, offset), start, style});
  }
}

}  // namespace

std::vector<StyledCharacter> ReadPlain(std::string_view text, const CharacterStyle& style) {
  std::vector<StyledCharacter> characters;
  ReadRun(text, 0, style, characters);
  return characters;
}

std::vector<StyledCharacter> ReadMarkup(std::string_view text, const CharacterStyle& style) {
  std::vector<Tag> tags = FindTags(text);
  KeepPairs(tags);

  std::vector<StyledCharacter> characters;
  // The innermost style is last. Kept tags are properly nested, so each closing tag pops the style
  // that its partner pushed, and the base style is never popped.
  std::vector<CharacterStyle> styles{style};
  size_t offset = 0;
  for (const Tag& tag : tags) {
    // The text is cut only at its end, so offsets still count from the start of the whole text.
    ReadRun(text.substr(0, tag.begin), offset, styles.back(), characters);
    offset = tag.end;
    if (tag.closes) {
      styles.pop_back();
    } else {
      styles.push_back(Inside(tag, styles.back()));
    }
  }
  ReadRun(text, offset, style, characters);
  return characters;
}

}  // namespace Engine
