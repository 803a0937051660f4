// Reading a 5 MB item table, against parsing it into a document and converting that.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/tables/row_reader.h"
#include "content/tables/rows.h"
#include "ratio.h"

namespace {

using PlanTable::Item;

// Built on the first call and kept for the run. Both benchmarks fetch it before their timing
// loops, so building it is never timed and both read the same bytes.
const std::string& ItemTable() {
  static const std::string table = [] {
    std::string text;
    // The size is checked before each row, so the text passes 5,000,000 bytes by less than one
    // row.
    for (int id = 1; text.size() < 5'000'000; ++id) {
      text += id == 1 ? "[" : ",\n";
      // Doubled braces come out as single ones. Id 1000 gives Type 10 (1000 % 18) and Durability 3
      // (1000 % 997).
      text += fmt::format(
          R"({{"Id":{0},"Name":"青锋剑{0}","Type":{1},"Describe":"玉门关外铁匠所铸，剑身泛青，削铁如泥。","Durability":{2},)"
          R"("Second":0,"Suit":{1},"Block":"1#3","Shape":{1},"Looks":{0},"Attribute":["1#{2}","5#{1}","12#{2}"],)"
          R"("Def":{2},"Mdef":{1},"AtkMin":{2},"AtkMax":{0},"MagicMin":0,"MagicMax":{2},"NeedOCC":1,)"
          R"("NeedLevel":["1#{1}"],"Price":{0},"Hp":{2},"Mp":0,"Hprec":0,"Mprec":0}})",
          id, id % 18, id % 997);
    }
    return text + "]";
  }();
  return table;
}

struct PlainItem {
  std::string Name, Describe, Block;
  std::vector<std::string> Attribute, NeedLevel;
  int32_t Id, Type, Durability, Second, Suit, Shape, Looks, Def, Mdef, AtkMin, AtkMax, MagicMin, MagicMax, NeedOCC,
      Price, Hp, Mp, Hprec, Mprec;

  // The member names serve as the JSON keys, so they must match those in ItemTable() exactly: a
  // key that is missing makes the conversion throw.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(PlainItem, Id, Name, Type, Describe, Durability, Second, Suit, Block, Shape, Looks,
                                 Attribute, Def, Mdef, AtkMin, AtkMax, MagicMin, MagicMax, NeedOCC, NeedLevel, Price,
                                 Hp, Mp, Hprec, Mprec)
};

void ParseAndConvert(benchmark::State& state) {
  const std::string& table = ItemTable();
  // Destroying the document and the rows falls within the timed iteration too.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(table).get<std::vector<PlainItem>>());
}

void ReadTable(benchmark::State& state) {
  const std::string& table = ItemTable();
  for (auto _ : state) benchmark::DoNotOptimize(PlanTable::ReadRows(Item::kClass, table));
}

BENCHMARK(ParseAndConvert);
BENCHMARK(ReadTable);
RATIO(tables, ParseAndConvert, ReadTable, 6);

}  // namespace
