/*
 * Pins the contents of the two name tables in CreateRole by counting repeats, checking entries at
 * both ends and measuring lengths in characters rather than bytes.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/core/utf8.h"
#include "screens/account/create_role.h"

namespace {

// The keys are views of the same characters as the table's entries; no text is copied.
template <size_t N>
std::map<std::string_view, int> Counts(const std::array<std::string_view, N>& table) {
  std::map<std::string_view, int> counts;
  for (const std::string_view entry : table) ++counts[entry];
  return counts;
}

TEST(RoleNames, TheSurnamesAreTheTraditionalListOneCharacterAnEntry) {
  const auto& names = CreateRole::firName;
  const auto counts = Counts(names);
  EXPECT_EQ(counts.size(), 499u);
  // An entry adds one here however often it repeats, so "公" with its six uses counts once among
  // the 48.
  EXPECT_EQ(std::ranges::count_if(counts, [](const auto& entry) { return entry.second > 1; }), 48);
  EXPECT_EQ(counts.at("公"), 6);
  EXPECT_THAT(std::vector(names.begin(), names.begin() + 4), testing::ElementsAre("赵", "钱", "孙", "李"));
  EXPECT_THAT(std::vector(names.end() - 4, names.end()), testing::ElementsAre("百", "家", "姓", "终"));
  for (const std::string_view name : names) EXPECT_EQ(Engine::Utf8::Length(name), 1u) << name;
}

TEST(RoleNames, TheGivenNamesHaveOneOrTwoCharactersAndOneComma) {
  const auto& names = CreateRole::secondName;
  const auto counts = Counts(names);
  EXPECT_EQ(counts.size(), 398u);
  EXPECT_EQ(std::ranges::count_if(counts, [](const auto& entry) { return entry.second == 2; }), 9);
  EXPECT_EQ(std::ranges::count_if(names, [](std::string_view name) { return Engine::Utf8::Length(name) == 2; }), 17);
  // The comma belongs to the entry, so this one-character name measures 2 and is among the 17
  // above.
  EXPECT_EQ(names[371], "圣,");
  EXPECT_EQ(names.front(), "中怡");
  EXPECT_EQ(names.back(), "晁阳");
}

}  // namespace
