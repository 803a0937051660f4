/*
 * Builds a prefix tree of the forbidden words and uses it to mask a line. The constructor inserts
 * the words from longest to shortest, so a lower rank means a word that is masked earlier. Mask
 * then alternates between finding the lowest rank still present and starring that word out, until
 * no later rank occurs.
 */
#include "net/word_filter.h"

#include <algorithm>
#include <map>

#include "engine/core/utf8.h"
#include "foundation/texts.h"

using namespace Engine;

namespace {

// The node fills the high 32 bits and the character the low 32, so no two edges share a key.
uint64_t Edge(uint32_t prefix, char32_t next) { return uint64_t{prefix} << 32 | next; }

std::u32string WithoutDisguise(std::string_view line) {
  std::u32string text = Utf8::Decode(Utils::replaceAllDigt(line));
  std::erase_if(text, [](char32_t c) { return c == ' ' || c == ',' || c == '.' || c == '#' || c == '*' || c == '-'; });
  return text;
}

std::u32string Starred(std::u32string_view text, std::u32string_view word) {
  std::u32string result;
  for (size_t at; (at = text.find(word)) != text.npos; text.remove_prefix(at + word.size())) {
    result.append(text, 0, at).push_back('*');
  }
  return result.append(text);
}

}  // namespace

WordFilter::WordFilter(std::span<const std::string> words) {
  std::map<size_t, std::vector<std::string_view>, std::greater<>> wordLengthMap;
  for (const std::string& word : words) {
    // An empty word would keep Starred looping forever, since each find would succeed without
    // shortening the text.
    if (!word.empty()) wordLengthMap[Utf8::Length(word)].push_back(word);
  }
  for (const auto& [length, sameLength] : wordLengthMap) {
    for (const std::string_view word : sameLength) Insert(Utf8::Decode(word));
  }
}

void WordFilter::Insert(std::u32string word) {
  Prefix prefix = 0;
  for (const char32_t next : word) {
    // A new node takes the next free index of `_ending`, which must then grow at once to keep the
    // numbering in step; the root is 0.
    const auto [edge, added] = _longer.try_emplace(Edge(prefix, next), static_cast<Prefix>(_ending.size()));
    if (added) _ending.emplace_back();
    prefix = edge->second;
  }
  _ending[prefix].push_back(static_cast<Rank>(_words.size()));
  _words.push_back(std::move(word));
}

// The number of words when none from that rank on occurs in the text.
WordFilter::Rank WordFilter::FirstFound(std::u32string_view text, Rank from) const {
  auto first = static_cast<Rank>(_words.size());
  for (; !text.empty(); text.remove_prefix(1)) {
    Prefix prefix = 0;
    for (const char32_t next : text) {
      const auto edge = _longer.find(Edge(prefix, next));
      if (edge == _longer.end()) break;
      prefix = edge->second;
      for (const Rank rank : _ending[prefix]) {
        if (rank >= from) first = std::min(first, rank);
      }
    }
  }
  return first;
}

std::string WordFilter::Mask(std::string_view line, bool& illegal) const {
  illegal = line.find('@') != line.npos;
  if (illegal) return "*";

  // Searched again after each word, since masking it can break another word, or complete one that holds a "*".
  std::u32string text = WithoutDisguise(line);
  // Going on from rank + 1 tries each word at most once: with "abc" ranked before "bc", "xabcbc"
  // becomes "x*bc", then "x**".
  for (Rank rank = FirstFound(text, 0); rank < _words.size(); rank = FirstFound(text, rank + 1)) {
    text = Starred(text, _words[rank]);
    illegal = true;
  }
  return illegal ? Utf8::Encode(text) : std::string(line);
}
