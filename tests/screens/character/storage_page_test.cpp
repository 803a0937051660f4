/*
 * Checks the storage page, which shows the bag's equipment beside the stored items and moves items
 * between them. The fixture fills both lists before the page opens. A tap on a cell sends a
 * request, and the lists and grids change when the server answers, so the tests compare the names
 * in the grids before and after Answer. Tests that write to ServerData directly hide and show the
 * page again to have it redrawn.
 */
#include "screens/character/storage_page.h"

#include "engine/draw/shown_graphics.h"
#include "engine/draw/text.h"
#include "screens/character/on_page.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;

namespace {

class Storage : public OnPage {
 protected:
  Storage() {
    role->package->items = {NewItem(1, 101, EquipType::ItemTypeItem, 5), NewItem(2, 1001, EquipType::ItemTypeWeapon),
                            NewItem(3, 301, EquipType::ItemTypeBook), NewItem(4, 1002, EquipType::ItemTypeWeapon)};
    // Only the item with uid 4 gets ranks and groups, so a test can tell whether they survive the
    // move to storage.
    role->package->items[3]->starRank = 2;
    role->package->items[3]->strengthRank = 4;
    role->package->items[3]->superGroup = {3, 9};
    ServerData::GetStorage() = {NewItem(11, 101, EquipType::ItemTypeItem, 3),
                                NewItem(12, 1041, EquipType::ItemTypeWeapon), NewItem(13, 301, EquipType::ItemTypeBook),
                                // Unknown to the tables.
                                NewItem(14, 9999, EquipType::ItemTypeWeapon)};
    page = Open("prefab/role/storage")->GetComponent<StoragePage>();
  }

  // The names in the cells that show an item, in the grid's order.
  static std::vector<std::string> Names(Handle<Node> grid) {
    std::vector<std::string> names;
    for (const Handle<Node> cell : grid->Children()) {
      // The order of the checks matters: the child count is tested before the first child is read,
      // because a cell may hold nothing.
      if (!cell->IsActive() || cell->ChildCount() == 0 || !cell->ChildAt(0)->IsActive()) continue;
      names.push_back(cell->ChildAt(0)->At("name")->GetComponent<Text>()->GetText());
    }
    return names;
  }
  // The index counts grid cells, empty ones included, whereas Names leaves those out; the two
  // agree as long as the filled cells come first.
  static Handle<Node> CellOf(Handle<Node> grid, int index) { return grid->ChildAt(index)->ChildAt(0); }

  Handle<StoragePage> page;
};

TEST_F(Storage, ShowsTheBagsEquipmentAndAllOfStorageBestFirst) {
  // The drug and the book in the bag are not equipment and stay out, though storage shows both
  // kinds. Item 9999 has no table entry, so its name is empty and it comes last.
  EXPECT_THAT(Names(page->packageContent), ElementsAre("青霜剑", "戍卒铁剑"));
  // A book scores 2 × (301 + 100000), above the dagger's 3 + 1041 × 100 and the drug's 100101.
  EXPECT_THAT(Names(page->storageContent), ElementsAre("破阵剑谱", "鱼肠匕", "金创药", ""));
  EXPECT_EQ(page->storageContent->ChildCount(), StoragePage::kCells);
}

TEST_F(Storage, AStoredItemLeavesTheBagWithItsRanks) {
  Tap(CellOf(page->packageContent, 0));
  const auto request = Expect<ReqInsertItemToStorage>(MsgId::InsertItemToStorage);
  EXPECT_EQ(std::tuple(request->itemUid, request->count), std::tuple(4, 1));
  ItemChangeNotify taken;
  // The notice removes the item from the bag before the reply arrives, and this copy has no ranks.
  // The reply says just that it succeeded, so the ranks expected below must come from what the
  // client knew of the item earlier.
  taken.list = {NewItem(4, 1002, EquipType::ItemTypeWeapon)};
  taken.list[0]->changeType = ChangeType::Del;
  peer.Send(MsgId::ItemChangeNotify, taken);
  ResInsertItemToStorage reply;
  reply.succeed = true;
  Answer(MsgId::InsertItemToStorage, reply);

  EXPECT_THAT(Names(page->packageContent), ElementsAre("戍卒铁剑"));
  EXPECT_THAT(Names(page->storageContent), ElementsAre("破阵剑谱", "鱼肠匕", "青霜剑", "金创药", ""));
  const Ref<Item> stored = ServerData::GetStorage().back();
  EXPECT_EQ(std::tuple(stored->itemUUID, stored->starRank, stored->strengthRank), std::tuple(4, 2, 4));
  EXPECT_THAT(stored->superGroup, ElementsAre(3, 9));
}

TEST_F(Storage, ATakenItemLeavesAGapThatTheOthersClose) {
  // Cell 1 holds 鱼肠匕 with uid 12. After the reply the items behind it move up, and storage goes
  // from 4 items to 3.
  Tap(CellOf(page->storageContent, 1));
  const auto request = Expect<ReqTakeItemFormStorage>(MsgId::TakeItemFormStorage);
  EXPECT_EQ(std::tuple(request->itemUid, request->count), std::tuple(12, 1));
  Answer(MsgId::TakeItemFormStorage, ResTakeItemFormStorage());

  EXPECT_THAT(Names(page->storageContent), ElementsAre("破阵剑谱", "金创药", ""));
  EXPECT_EQ(ServerData::GetStorage().size(), 3u);
}

TEST_F(Storage, ARefusalChangesNothing) {
  Tap(CellOf(page->storageContent, 0));
  Expect<ReqTakeItemFormStorage>(MsgId::TakeItemFormStorage);
  peer.Refuse(MsgId::TakeItemFormStorage, 1, "仓库里没有这件物品");
  // Waits until the client has handled the refusal; without it the check could pass just because
  // nothing had arrived.
  peer.Settle(*logic->net);
  EXPECT_THAT(Names(page->storageContent), ElementsAre("破阵剑谱", "鱼肠匕", "金创药", ""));
}

TEST_F(Storage, ShowsNoMoreItemsThanCellsAndKeepsItsCells) {
  ServerData::Items many;
  for (int uid = 1; uid <= StoragePage::kCells + 20; ++uid)
    many.push_back(NewItem(uid, 1001, EquipType::ItemTypeWeapon));
  // The best one comes last, and still shows.
  many.push_back(NewItem(999, 1002, EquipType::ItemTypeWeapon));
  ServerData::GetStorage() = many;
  // The storage list was replaced behind the page's back, and showing the page again makes it
  // redraw.
  page->GetNode()->SetActive(false);
  page->GetNode()->SetActive(true);

  const auto names = Names(page->storageContent);
  EXPECT_EQ(names.size(), size_t{StoragePage::kCells});
  EXPECT_EQ(names.front(), "青霜剑");
  EXPECT_EQ(page->storageContent->ChildCount(), StoragePage::kCells);
}

TEST_F(Storage, DrawsOnlyTheCellsInView) {
  ServerData::Items many;
  for (int uid = 1; uid <= StoragePage::kCells; ++uid) many.push_back(NewItem(uid, 1001, EquipType::ItemTypeWeapon));
  ServerData::GetStorage() = many;
  page->GetNode()->SetActive(false);
  page->GetNode()->SetActive(true);
  StepFrames();

  std::set<Handle<Node>> drawn;
  for (const ShownGraphic& shown : ShownGraphics()) {
    // Climbs from each drawn graphic to the direct child of the grid it belongs to; the set then
    // counts a cell once however many graphics it holds.
    for (Handle<Node> node = shown.graphic->GetNode(); node; node = node->Parent()) {
      if (node->Parent() == page->storageContent) drawn.insert(node);
    }
  }
  // Three columns, in rows of 100 and a gap of 8, cut by the viewport at both ends.
  const auto rows = static_cast<size_t>(page->storageContent->Parent()->Size().y / 108) + 2;
  EXPECT_LE(drawn.size(), 3 * rows);
  EXPECT_GE(drawn.size(), 3 * (rows - 2));
}

}  // namespace
