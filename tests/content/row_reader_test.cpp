/*
 * Reads table rows from JSON text and checks the values, the refusals and the cloning of a row.
 * Rows come back under a common type and are cast to the class that was asked for. Refusals must
 * name the table and the place in the text, which is what the long list of bad inputs compares.
 */
#include "content/tables/row_reader.h"

#include <gmock/gmock.h>

#include "content/tables/rows.h"

namespace PlanTable {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Only the first row is looked at; at(0) throws if the table is empty.
template <class Row>
Ref<Row> ReadOne(std::string_view json) {
  return ReadRows(Row::kClass, json).at(0).template As<Row>();
}

TEST(RowReader, ReadsEveryKindOfFieldInAnyOrder) {
  // Starts with a byte order mark and ends with a space. The unknown key Extra holds an Id of its
  // own, which must not reach the row's Id.
  const auto buff = ReadOne<Buff>(
      "\xEF\xBB\xBF"
      R"([{"StopMove": true, "Extra": {"Id": [9]}, "Id": -2147483648,
      "AttributeInfo": ["1#2", "", null], "Name": "\u4e2d毒\n", "effectId": null}] )");
  EXPECT_EQ(buff->Id, INT32_MIN);
  EXPECT_TRUE(buff->StopMove);
  EXPECT_EQ(buff->Name, "中毒\n");
  EXPECT_FALSE(buff->effectId.HasText());
  // A null inside a list of strings becomes an empty string.
  EXPECT_THAT(buff->AttributeInfo, ElementsAre("1#2", "", ""));
  EXPECT_EQ(buff->Group, 0);

  // The largest 64-bit value would be rounded if it passed through a double.
  EXPECT_EQ(ReadOne<LvCnf>(R"([{"upNeed": 9223372036854775807}])")->upNeed, INT64_MAX);
  EXPECT_THAT(ReadOne<Monster>(R"([{"Skill": [3, 1]}])")->Skill, ElementsAre(3, 1));
  // An empty list exists, whereas null leaves the field without one.
  EXPECT_TRUE(ReadOne<Monster>(R"([{"Skill": []}])")->Skill);
  EXPECT_FALSE(ReadOne<Monster>(R"([{"Skill": null}])")->Skill);
}

TEST(RowReader, RefusesWhatIsNoTableAndSaysWhere) {
  // Nesting this deep would overflow the stack if each level were a nested call. It is refused as
  // a row or as a known field's value, yet skipped under an unknown key.
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  const std::pair<std::string, std::string> cases[] = {
      {"", "row 1"},
      {"rows", "row 1"},
      {"null", "row 1"},
      {R"({"Id": 1})", "row 1"},
      {deep, "row 1"},
      {R"([{"Attribute": )" + deep + "}]", "Attribute"},
      {R"([{"Attribute": ["a", {"b": ]}])", "Attribute"},
      {R"([{"Id": 1}, {"Id": 2})", "row"},
      {R"([{"Id": 1}, {"Id": ])", "row 2"},
      {R"([{"Id": 1}] [])", "more text"},
      {R"([{"Id": 1}, 5])", "row 2"},
      {R"([{"Id": 1}, nope])", "row 2"},
      {R"([{"Id": 1}, {"Price": "5"}])", "row 2, key \"Price\""},
      {R"([{"Price": 2147483648}])", "Price"},
      {R"([{"Price": 1.5}])", "Price"},
      {R"([{"Price": null}])", "Price"},
      {R"([{"Name": 5}])", "Name"},
      {"[{\"Name\": \"\xFF\"}]", "row 1"},
  };
  // The second string is only a part of the message: the row, the key or both. 2147483648 is one
  // more than a 32-bit integer holds.
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { ReadRows(Item::kClass, bad.first); },
                ThrowsMessage<TableError>(AllOf(HasSubstr("Item"), HasSubstr(bad.second))))
        << bad.first.substr(0, 60);
  }
  EXPECT_EQ(ReadOne<Item>(R"([{"Unknown": )" + deep + R"(, "Id": 4}])")->Id, 4);
}

TEST(Row, CloneSharesItsListsOnly) {
  const auto source = ReadOne<Item>(R"([{"Id": 1, "Name": "剑", "Attribute": ["a"]}])");
  const auto clone = source->Clone();
  clone->Name = "刀";
  // The list is shared, so the addition shows in the source, while Name belongs to each row.
  clone->Attribute.push_back("b");
  EXPECT_EQ(clone->Id, 1);
  EXPECT_EQ(source->Name, "剑");
  EXPECT_THAT(source->Attribute, ElementsAre("a", "b"));
}

}  // namespace
}  // namespace PlanTable
