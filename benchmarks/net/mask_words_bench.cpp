// Chat lines of 40 characters, every tenth with a forbidden word, against 10,000 words.

#include <random>

#include "net/plain_word_scan.h"
#include "net/word_filter.h"
#include "ratio.h"

namespace {

// The fixed seed gives each Sample the same words and lines, so both filters are timed on equal
// input.
struct Sample {
  Sample() {
    // Two to five characters each.
    for (int i = 0; i < 10'000; ++i) words.push_back(Characters(2 + random() % 4));
    for (int i = 0; i < 100; ++i) {
      const std::string word = i % 10 ? "" : words[random() % words.size()];
      lines.push_back(Characters(20) + word + Characters(20 - Engine::Utf8::Length(word)));
    }
  }

  // About as many different ones as everyday Chinese uses, spread over its block of Unicode.
  std::string Characters(size_t count) {
    // The highest code point is 0x4E00 + 2999 * 6 = 0x944A, still inside the block.
    std::string text;
    while (count--) Engine::Utf8::Append(text, 0x4E00 + random() % 3000 * 6);
    return text;
  }

  std::mt19937 random{1};
  std::vector<std::string> words;
  std::vector<std::string> lines;
};

template <class Filter>
void MaskLines(benchmark::State& state) {
  const Sample sample;
  const Filter filter(sample.words);
  const PlainWordScan plain(sample.words);
  bool illegal = false;
  // Checked before the timing starts: a filter whose text differs from the plain scan's on some
  // line reports an error instead of a time.
  for (const std::string& line : sample.lines) {
    if (filter.Mask(line, illegal) != plain.Mask(line, illegal)) return state.SkipWithError("the results differ");
  }
  for (auto _ : state) {
    for (const std::string& line : sample.lines) benchmark::DoNotOptimize(filter.Mask(line, illegal));
  }
}

void MaskWordByWord(benchmark::State& state) { MaskLines<PlainWordScan>(state); }
BENCHMARK(MaskWordByWord);

void MaskWithIndex(benchmark::State& state) { MaskLines<WordFilter>(state); }
BENCHMARK(MaskWithIndex);

RATIO(mask_words, MaskWordByWord, MaskWithIndex, 100);

}  // namespace
