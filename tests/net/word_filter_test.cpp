/*
 * Checks the masking of forbidden words in two ways: against a few lines whose results are written
 * out, and against a plain scan that serves as the reference on random input. Masked pairs the
 * text with the flag, so one comparison covers both.
 */
#include "net/word_filter.h"

#include <gtest/gtest.h>

#include <random>

#include "plain_word_scan.h"

namespace {

template <class Filter>
std::pair<std::string, bool> Masked(const Filter& filter, const std::string& line) {
  // Starts true so that a Mask which leaves the flag alone fails the cases expecting false.
  bool illegal = true;
  std::string masked = filter.Mask(line, illegal);
  return {masked, illegal};
}

TEST(WordFilter, MasksWordsHoweverTheyAreDisguised) {
  const WordFilter filter(std::vector<std::string>{"外挂", "", "外挂网站", "GM"});
  // The expected "*和*" needs the longer word to win: masking 外挂 first would leave 网站 behind.
  const std::tuple<std::string, std::string, bool> cases[] = {
      {"", "", false},
      {"gm 在 3-5 点, 来", "gm 在 3-5 点, 来", false},
      {"a@b", "*", true},
      {"外1 .挂 50元, 外５挂", "*元*", true},
      {"外挂网站和外挂", "*和*", true},
  };
  for (const auto& [line, masked, illegal] : cases) EXPECT_EQ(Masked(filter, line), std::pair(masked, illegal));
}

// So few letters make words overlap, repeat, and appear only once another has become a "*".
TEST(WordFilter, AgreesWithThePlainScan) {
  // The fixed seed repeats the same words and lines on each run.
  std::mt19937 random(1);
  const auto draw = [&](size_t longest) {
    static const char* const kLetters[] = {"a", "a", "b", "外", "😀", "*", "7"};
    std::string text;
    for (size_t left = random() % (longest + 1); left > 0; --left) text += kLetters[random() % std::size(kLetters)];
    return text;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> words(12);
    for (std::string& word : words) word = draw(4);
    const WordFilter filter(words);
    const PlainWordScan plain(words);
    for (int i = 0; i < 20; ++i) {
      const std::string line = draw(16);
      ASSERT_EQ(Masked(filter, line), Masked(plain, line)) << line << " with " << testing::PrintToString(words);
    }
  }
}

}  // namespace
