// Masks forbidden words in chat lines and finds them in names, at a cost that does not grow with their number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class WordFilter {
 public:
  explicit WordFilter(std::span<const std::string> words);

  // A clean line comes back as it is. Otherwise it loses the digits, spaces and marks that can disguise a word, and
  // each word becomes one "*": longer words first, and those of one length in the order given. A line with "@" is "*".
  std::string Mask(std::string_view line, bool& illegal) const;

 private:
  // A word's turn: its index in `_words`.
  using Rank = uint32_t;
  // A node of the tree of the words' beginnings.
  using Prefix = uint32_t;

  void Insert(std::u32string word);
  Rank FirstFound(std::u32string_view text, Rank from) const;

  std::vector<std::u32string> _words;
  std::unordered_map<uint64_t, Prefix> _longer;
  // By prefix, ascending: the words that end there. A table may list a word twice.
  std::vector<std::vector<Rank>> _ending{1};
};
