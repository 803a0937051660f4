/*
 * Checks the player's data held by `ServerData` and the rules worked out from it: the bag,
 * currency, levels, worn equipment, storage, mail, attributes and sort orders. The fixture loads
 * small tables and installs one role, which the tests then change through `ServerData` and read
 * back directly, as both hold the same object. Null entries, repeated ids and extreme numbers are
 * mixed in, since the lists come from a server.
 */
#include "content/tables/config_manager.h"
#include "foundation/event_center.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "net_test.h"
#include "wire/messages/logic.h"

using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Ref<Item> ItemOf(int32_t id, int64_t count, int32_t kind = 1, int64_t uid = 0) {
  const auto item = MakeRef<Item>();
  item->itemId = id;
  item->count = count;
  item->itemType = static_cast<EquipType>(kind);
  item->itemUUID = uid;
  return item;
}

// Marks the given item itself and hands it back; no copy is made.
Ref<Item> As(ChangeType change, const Ref<Item>& item) {
  item->changeType = change;
  return item;
}

class Role : public NetTest {
 protected:
  Role() {
    auto& tables = PlanTable::ConfigManager::GetInstance();
    tables.LoadConfig(PlanTable::LvCnf::kClass, R"([{"Id":1,"upNeed":100,"Strength":15,"Knowledge":5},
        {"Id":2,"upNeed":150},{"Id":3,"upNeed":200},{"Id":4,"upNeed":1}])");
    // The requirements mix two that are met or missed by points, `1#20` and `4#5`, with entries
    // that have to be passed over.
    tables.LoadConfig(PlanTable::Item::kClass, R"([{"Id":5,"Name":"剑","NeedLevel":["1#20","9#99","x","4#5"]}])");
    role->level = 1;
    role->equip = {nullptr};
    ServerData::SetRoleData(role);
    // Installing the role may show something, which is not part of a test.
    TakeShown();
  }

  // As pairs of id and count.
  static std::vector<std::pair<int, int64_t>> Contents(const ServerData::Items& items) {
    std::vector<std::pair<int, int64_t>> contents;
    for (const auto& item : items) contents.emplace_back(item->itemId, item->count);
    return contents;
  }

  Ref<AccountInfo> role = MakeRef<AccountInfo>();
};

TEST_F(Role, AppliesAdditionsThenRemovalsAndSkipsWhatWasSold) {
  ServerData::AddItemToPackage({ItemOf(7, 3), ItemOf(8, 3), ItemOf(5, 1, 3, 100), ItemOf(5, 1, 3, 101)});
  // Additions go first wherever they stand: item 9 gains 4 and then loses 1, though its removal
  // heads the list. Item 8 ends at 3 + 2 = 5, and item 7 is gone, as 5 are taken from 3. Ids 1 and
  // 2 go to gold and diamonds, 30 - 10 = 20, and do not enter the bag. The `Cover` entry adds
  // nothing.
  ServerData::ReadItemChange({As(ChangeType::Del, ItemOf(9, 1)), ItemOf(9, 4), ItemOf(1, 100), ItemOf(2, 30), nullptr,
                              As(ChangeType::Del, ItemOf(2, 10)), As(ChangeType::Del, ItemOf(7, 5)), ItemOf(8, 2),
                              As(ChangeType::Del, ItemOf(5, 1, 3, 100)), As(ChangeType::Cover, ItemOf(6, 1)),
                              As(ChangeType::Del, ItemOf(0, 50))});

  EXPECT_THAT(Contents(role->package->items), ElementsAre(std::pair(8, 5), std::pair(5, 1), std::pair(9, 3)));
  EXPECT_EQ(ServerData::GetItemByName("剑"), ServerData::GetEquipByItemUid(101));
  EXPECT_EQ(std::tuple(ServerData::goldCnt(), ServerData::diamondCnt(), role->diamondUseCnt), std::tuple(100, 20, 10));
  EXPECT_THAT(TakeShown(), ElementsAre("sound/gold"));
  EXPECT_TRUE(ServerData::CheckItemEnough(8, 5));
  EXPECT_FALSE(ServerData::CheckItemEnough(8, 6));
}

TEST_F(Role, GainsSeveralLevelsAtOnceAndStopsAtTheTop) {
  int events = 0;
  EventCenter::EM::Singleton().Add(EventCenter::EType::LevelUp, [&] { ++events; });
  // 300 points pay 100 for level 2 and 150 for level 3, which leaves 50 of the 200 for the next.
  // The sound plays for each level, the event fires once.
  ServerData::AddItemToPackage({ItemOf(ServerData::gameExpId, 300)});
  EXPECT_EQ(std::tuple(role->level, role->curExp, events), std::tuple(3, 50, 1));
  EXPECT_THAT(TakeShown(), ElementsAre("sound/lvup", "sound/lvup", "top bar"));

  ServerData::AddExp(150);
  TakeShown();
  // There is no row for level 5, so the points pile up at level 4 although its `upNeed` is 1.
  ServerData::AddExp(999);
  EXPECT_EQ(std::tuple(role->level, role->curExp, events), std::tuple(4, 999, 2));
  EXPECT_THAT(TakeShown(), ElementsAre("top bar"));
}

TEST_F(Role, WrapsExtremeNumbers) {
  for (const int32_t id : {0, 1, 2, 7}) {
    ServerData::AddItemToPackage({ItemOf(id, INT64_MAX), ItemOf(id, INT64_MAX)});
    ServerData::TakeItemFromPackage({ItemOf(id, INT64_MIN)});
  }
  // Twice INT64_MAX wraps to -2, and taking away INT64_MIN turns that into INT64_MAX - 1.
  EXPECT_EQ(ServerData::goldCnt(), INT64_MAX - 1);
  role->level = INT32_MAX;
  ServerData::AddExp(1);
  // A level without a row in the table gives an attribute of zeros, not null.
  EXPECT_EQ(ServerData::getLevelAttribute()->strength, 0);
  // The same as 2 * (100000 + INT32_MAX) in 32 bits, where twice INT32_MAX wraps to -2.
  EXPECT_EQ(Extend::ItemPoint(ItemOf(INT32_MAX, 1, 2)), 199998);
}

TEST_F(Role, KeepsOneEntryASlotAndStacksOnlyPlainItemsInStorage) {
  // The second piece for the slot replaces the first. In storage the two pieces stay apart by
  // their uid, while item 7 stacks to 2 + 2 = 4.
  for (const int64_t uid : {1, 2}) {
    const auto worn = MakeRef<Equip>();
    worn->index = EquipIndex::Cloth;
    worn->item = ItemOf(5, 1, 4, uid);
    ServerData::SetEquip(worn);
    ServerData::InsertToStorage(worn->item);
    ServerData::InsertToStorage(ItemOf(7, 2));
  }
  ASSERT_EQ(role->equip.size(), 1u);
  EXPECT_EQ(ServerData::FindEquipByType(EquipType::ItemTypeCloth).at(0)->item->itemUUID, 2);
  ServerData::TakeOffEquip(role->equip[0]);
  EXPECT_THAT(ServerData::FindEquipByType(EquipType::ItemTypeCloth), IsEmpty());

  ServerData::DelFormStorage(ItemOf(5, 1, 4, 1));
  EXPECT_THAT(Contents(ServerData::GetStorage()), ElementsAre(std::pair(7, 4), std::pair(5, 1)));
}

// As when a server tells of the same piece or the same mail twice.
TEST_F(Role, HoldsEachPieceOfEquipmentAndEachMailOnceWhereverItIsTold) {
  for (int told = 0; told < 2; ++told) {
    ServerData::AddItemToPackage({ItemOf(5, 1, 3, 100)});
    ServerData::InsertToStorage(ItemOf(5, 1, 3, 200));
    // Adds to the storage rather than replacing it, so the pieces 200 and 300 are both there at
    // the end.
    ServerData::SetStorageData({ItemOf(5, 1, 3, 300)});
    const auto mail = MakeRef<Mail>();
    mail->mailId = "m1";
    ServerData::AddMail(mail);
  }
  EXPECT_THAT(Contents(role->package->items), ElementsAre(std::pair(5, 1)));
  EXPECT_THAT(Contents(ServerData::GetStorage()), ElementsAre(std::pair(5, 1), std::pair(5, 1)));
  EXPECT_EQ(ServerData::mailBox().size(), 1u);
}

TEST_F(Role, MayEquipWhatItsLevelAndPointsTogetherAllow) {
  const auto sword = ItemOf(5, 1, 3);
  // Level 1 gives 15 strength, so 4 more make 19, one short of the 20 needed, and 5 are enough.
  role->extraAttribute->strength = 4;
  EXPECT_FALSE(Extend::CheckCanEquip(sword));
  role->extraAttribute->strength = 5;
  EXPECT_TRUE(Extend::CheckCanEquip(sword));
  for (const Ref<Item>& other : {Ref<Item>(), ItemOf(5, 1, 2), ItemOf(6, 1, 3)})
    EXPECT_FALSE(Extend::CheckCanEquip(other));

  role->extraAttribute->strength = role->extraAttribute->knowledge = 99;
  // The table ends at level 4. Without a row for the level the answer is no, however many points
  // there are.
  role->level = 50;
  EXPECT_FALSE(Extend::CheckCanEquip(sword));
}

TEST_F(Role, SortsItemsByKindAndId) {
  // Item 6 has no row in the item table and gets 4 where item 5, of the same kind, gets 504.
  const std::pair<Ref<Item>, int32_t> cases[] = {
      {nullptr, 0}, {ItemOf(7, 1, 0), 0}, {ItemOf(7, 1, 1), 100007}, {ItemOf(5, 1, 4), 504}, {ItemOf(6, 1, 4), 4}};
  for (const auto& [item, point] : cases) EXPECT_EQ(Extend::ItemPoint(item), point);
}

TEST(RoleRules, AddScaleAndRateAttributes) {
  const auto a = MakeRef<Attribute>();
  EXPECT_EQ(Extend::BattleCnt(a), 9000);
  // Runs past both ends of the known ids; the unknown ones must change nothing.
  for (int32_t id = -1; id <= 32; ++id) Extend::Add(a, id, id);
  EXPECT_EQ(std::tuple(a->hp, a->mDef, a->dmgReflect, a->magicSuckRate, a->luck), std::tuple(1, 10, 20, 30, 0));
  EXPECT_EQ(Extend::BattleCnt(a), 13 * 50 + 2 + 6 * 4 + 2 + 5 * 5 + 9 * 6 + 12 * 30 + 25 * 20 + 882 * 10);

  a->hp = -3;
  a->mp = INT32_MAX;
  a->luck = 3;
  // Fractions are cut toward zero, so -4.5 becomes -4 and 4.5 becomes 4, and a product too large
  // stays at INT32_MAX. `Add` does not stop there but wraps, which gives mp -2 below.
  Extend::Rate(a, 1.5f);
  EXPECT_EQ(std::tuple(a->hp, a->mp, a->luck), std::tuple(-4, INT32_MAX, 4));
  Extend::Add(a, Extend::Clone(a));
  EXPECT_EQ(std::tuple(a->hp, a->mp, a->luck), std::tuple(-8, -2, 8));
}

TEST(RoleRules, OrderAGuildByRankThenPresence) {
  const std::tuple<const char*, GuildPersonType, bool, int64_t> members[] = {
      {"a", GuildPersonType::Member, false, 200},      {"b", GuildPersonType::Member, true, 0},
      {"c", GuildPersonType::Officer, false, 0},       {"d", GuildPersonType::Member, false, 100},
      {"e", GuildPersonType::GuilderPlus, false, 0},   {"f", GuildPersonType::Member, true, 0},
      {"g", GuildPersonType::Member, false, INT64_MIN}};
  std::vector<Ref<GuildPerson>> list{nullptr};
  for (const auto& member : members) {
    GuildPerson& person = *list.emplace_back(MakeRef<GuildPerson>());
    std::tie(person.name, person.typeOfPerson, person.online, person.lastOnlineTime) = member;
  }
  Extend::SortGuildPerson(list);
  std::string order;
  for (const auto& person : list) order += person->name;
  // Rank comes first, then those online, then the offline by rising `lastOnlineTime`: INT64_MIN,
  // 100, 200. b and f are equal and keep their order; the null entry is dropped.
  EXPECT_EQ(order, "ecbfgda");
}

}  // namespace
