/*
 * Feeds small JSON tables to the one ConfigManager and reads them back by id, by name and through
 * script reflection. Tables reach it as strings through LoadConfig, or as shipped files that Init
 * or AsyncLoad picks up, so files are shipped before the load that should see them. Since a bad
 * table does not throw out of a load, the tests compare the whole error log, which also shows up a
 * table that was loaded twice.
 */
#include "content/tables/extend_of_config.h"
#include "engine/assets/resources.h"
#include "engine/core/convert.h"
#include "with_content.h"

namespace PlanTable {
namespace {

using extendOfConfig::GetConfigById;
using testing::_, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

class Tables : public WithContent {
 protected:
  ConfigManager& _store = ConfigManager::GetInstance();
};

TEST_F(Tables, ALaterRowReplacesItsTwinInPlaceAndATableLoadsOnce) {
  _store.LoadConfig(Item::kClass, R"([{"Id": 5, "Name": "old"}, {"Id": 7}, {"Id": 5, "Name": "new"}])");
  _store.LoadConfig(Item::kClass, R"([{"Id": 9}])");

  // The second Id 5 takes over slot 0 and Id 7 stays in slot 1, so three rows make two. The later
  // load with Id 9 is ignored, as Item is already loaded.
  const auto rows = _store.GetConfigList<Item>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Name, "new");
  EXPECT_EQ(rows[1]->Id, 7);
  EXPECT_EQ(GetConfigById<Item>(5), rows[0]);
  EXPECT_EQ(GetConfigById(7, "Item"), _store.GetConfigList("Item").at(1));
  EXPECT_FALSE(GetConfigById<Item>(9));
  EXPECT_FALSE(GetConfigById<Buff>(5));
  EXPECT_FALSE(GetConfigById(5, "Nothing"));
  EXPECT_THAT(_log.Errors(), ElementsAre("Item存在相同的ID ->5"));
}

TEST_F(Tables, InitBuildsTheIndexesOnce) {
  Ship("config/Item.json", R"([{"Id": 1, "Name": "剑"}, {"Id": 2, "Name": "剑"}])");
  Ship("config/Monster.json", R"([{"Id": 3, "Name": "狼"}])");
  Ship("config/ItemDesc.json", R"([{"Name": "剑", "Desc": "\\锋\\\\利"}])");
  Ship("config/Global.json", "[]");
  Ship("config/GameTown.json", R"([{"Id": 1, "Storage": true}])");
  // Ids 3 and 2 both claim skill 8 at level 2, and the one listed first, 3, is expected. Names go
  // the other way: of the two swords the later, Id 2, is found.
  Ship("config/MagicLevelUp.json",
       R"([{"Id": 1, "SkillId": 8, "SkillLevel": 1}, {"Id": 3, "SkillId": 8, "SkillLevel": 2},
                                       {"Id": 2, "SkillId": 8, "SkillLevel": 2}])");
  Ship("map/1.json", R"([{"x": 1, "y": 2}, {"x": 2, "y": 1, "block": true}, {"x": 1, "y": 2}, {"x": 3, "y": 3}])");
  _store.Init();
  // A second pass over the map would log its repeated cell again, and the error list below allows
  // just one entry.
  _store.Init();

  EXPECT_EQ(_store.GetItemCnfByName("剑")->Id, 2);
  EXPECT_EQ(_store.GetMonsterByName("狼")->Id, 3);
  // JSON decoding leaves one backslash before the first character and two before the second; the
  // lookup returns the text without them.
  EXPECT_EQ(_store.GetItemDescByItemName("剑"), "锋利");
  EXPECT_FALSE(_store.GetItemDescByItemName("狼"));
  EXPECT_EQ(_store.GetSkillLevelUpCnfByIdAndLv(8, 2)->Id, 3);
  EXPECT_FALSE(_store.GetSkillLevelUpCnfByIdAndLv(9, 2));
  EXPECT_FALSE(_store.GetGlobalData());
  EXPECT_TRUE(_store.GetTownById(1)->Storage);
  EXPECT_FALSE(GetConfigById(1, "GameTown"));

  EXPECT_TRUE(extendOfConfig::CanPass({1, 2}));
  EXPECT_FALSE(extendOfConfig::CanPass({2, 1}));
  EXPECT_FALSE(extendOfConfig::CanPass({3, 3})) << "the map ends at the cell that is listed twice";
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("map/1")));
}

TEST_F(Tables, ABadTableCostsOnlyItself) {
  // Each file fails in its own way: no content, nesting 100,000 deep, a word where a number
  // belongs, a null row.
  Ship("config/Achieve.json", "");
  Ship("config/Buff.json", std::string(100'000, '['));
  Ship("config/Item.json", R"([{"Id": 1}, {"Id": "two"}])");
  Ship("config/Kejin.json", R"([{"Id": 1}, null, {"Id": 2}])");
  Ship("config/TujianShow.json", R"([{"Id": 1}])");
  Ship("map/1.json", std::string(100'000, '['));
  _store.Init();

  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("Achieve"), HasSubstr("Buff"), HasSubstr("Item"),
                                         StartsWith("Kejin.json.txt配置载入失败"), _, HasSubstr("map/1")));
  EXPECT_TRUE(_log.Mentions("can not find resources ->config/Monster.json"));
  // One unreadable row costs the whole table, so the good row with Id 1 is gone too.
  EXPECT_THAT(_store.GetConfigList("Item"), IsEmpty());
  EXPECT_TRUE(GetConfigById<TujianShow>(1));
}

TEST_F(Tables, LookupsAndInitWaitForThePreload) {
  // So many rows keep the preload busy, so that a lookup made right after AsyncLoad has something
  // to wait for.
  std::string items = "[{}";
  for (int id = 1; id <= 20'000; ++id) items += R"(, {"Name": "n", "Id": )" + std::to_string(id) + "}";
  Ship("config/Item.json", items + "]");
  Ship("config/Sign.json", R"([{"Id": 1}])");
  Ship("config/Task.json", "[null]");

  std::stop_source cancelled;
  cancelled.request_stop();
  _store.AsyncLoad(cancelled.get_token());
  // A preload stopped before it starts loads nothing, yet does not keep the next one from loading
  // Sign.
  EXPECT_FALSE(GetConfigById<Sign>(1));

  _store.AsyncLoad({});
  EXPECT_TRUE(GetConfigById<Sign>(1));
  EXPECT_THAT(_log.Infos(), ElementsAre(StartsWith("PreLoad:")));

  Ship("config/Monster.json", items + "]");
  Ship("config/Titlelv.json", R"([{"Id": 1}])");
  _store.AsyncLoad({});
  // Init has to wait for the running preload before it indexes names; with every row named "n",
  // the last Id, 20,000, wins.
  _store.Init();
  EXPECT_EQ(_store.GetMonsterByName("n")->Id, 20'000);
  EXPECT_TRUE(GetConfigById<Titlelv>(1));
  EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith("Task.json.txt配置载入失败")));
}

TEST_F(Tables, ScriptsSeeRowsByTheirFields) {
  using namespace Engine;
  const Method* decode = Type::Find("extendOfConfig")->FindMethods("DecodeJson").at(0);
  const auto call = [&](const Type& type, const char* text) {
    return decode->call(std::array{Value(&type), Value(text)});
  };
  const Value row = call(TypeOf<Item>(), R"([{"Id": 4, "Attribute": ["a"]}])").If<Value::List>()->at(0);
  const auto field = [&](const char* name) { return Type::Of(*row.GetObject())->FindProperty(name)->Get(row); };

  EXPECT_EQ(FromValue<int>(field("Id")), 4);
  EXPECT_THAT(FromValue<std::vector<std::string>>(field("Attribute")), ElementsAre("a"));
  // Fields the JSON leaves out read as nil, not as 0 or an empty text.
  EXPECT_TRUE(field("NeedLevel").IsNil() && field("Name").IsNil());
  // Broken JSON gives nil, while a type that is no table row, such as int, throws.
  EXPECT_TRUE(call(TypeOf<Item>(), "{").IsNil());
  EXPECT_THROW(call(TypeOf<int>(), "[]"), ConversionError);
}

TEST_F(Tables, ChangeToConvertsOrThrows) {
  // Spaces around the value and capitals in a bool are accepted, but "1.5" is refused rather than
  // cut to 1.
  EXPECT_EQ(ConfigManager::ChangeTo<int>(" -12"), -12);
  EXPECT_TRUE(ConfigManager::ChangeTo<bool>("True "));
  EXPECT_EQ(ConfigManager::ChangeTo<std::string>("1"), "1");
  EXPECT_THROW(ConfigManager::ChangeTo<int>("1.5"), std::invalid_argument);
  EXPECT_THROW(ConfigManager::ChangeTo<bool>("1"), std::invalid_argument);
}

TEST_F(Tables, TheSampleLoadsWithoutComplaint) {
  Engine::SetDataFolder(SampleDataFolder());
  _store.Init();
  EXPECT_TRUE(_store.GetGlobalData() && _store.GetTownById(1));
  EXPECT_THAT(_log.Errors(), IsEmpty());
  EXPECT_THAT(_log.Warnings(), IsEmpty());
}

}  // namespace
}  // namespace PlanTable
