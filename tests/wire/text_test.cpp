/*
 * Checks that Text keeps "no text" apart from the empty text, though both equal "", and that it
 * mixes with std::string and literals.
 */
#include "wire/text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Serializer {
namespace {

TEST(Text, TellsNoTextFromTheEmptyText) {
  Text text;
  EXPECT_FALSE(text.HasText());
  EXPECT_EQ(text, "");
  text = "";
  EXPECT_TRUE(text.HasText());
  // Empty braces bring back the state without text, unlike assigning "".
  text = {};
  EXPECT_FALSE(text.HasText());
  text += "玉";
  EXPECT_TRUE(text.HasText());
}

TEST(Text, MixesWithStrings) {
  const std::string gate = "门";
  const Text jade = std::string_view("玉");
  EXPECT_EQ(fmt::format("{}{}", jade, gate), jade + gate);
  EXPECT_EQ(jade.empty() ? gate : jade, "玉");
  EXPECT_EQ(jade.empty() ? "门" : jade, Text("玉"));
  EXPECT_NE(gate, jade);
}

}  // namespace
}  // namespace Serializer
