// The masking rule spelled out word by word, which `WordFilter` must agree with and is measured against.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "foundation/strings.h"
#include "foundation/texts.h"

// Masks a line by searching it for one word after another, which is slow but easy to follow.
class PlainWordScan {
 public:
  explicit PlainWordScan(std::vector<std::string> words) : _words(std::move(words)) {
    // An empty word would be found in any line.
    std::erase(_words, "");
    // Longer words go first, so that a short word inside a long one does not break it up before it
    // is found.
    std::stable_sort(_words.begin(), _words.end(),
                     [](const auto& a, const auto& b) { return Engine::Utf8::Length(a) > Engine::Utf8::Length(b); });
  }

  std::string Mask(const std::string& line, bool& illegal) const {
    illegal = line.find('@') != line.npos;
    if (illegal) return "*";
    std::string text = Utils::replaceAllDigt(line);
    for (const char* mark : {" ", ",", ".", "#", "*", "-"}) text = Strings::Replace(text, mark, "");
    for (const std::string& word : _words) {
      if (text.find(word) == text.npos) continue;
      text = Strings::Replace(text, word, "*");
      illegal = true;
    }
    // A line without a hit comes back as typed, with its digits and marks.
    return illegal ? text : line;
  }

 private:
  std::vector<std::string> _words;
};
