/*
 * Checks the gift page through its rows, one for each distinct need, and the gift slots inside
 * them. The fixture loads four gifts, gives the role two points in the first and then opens the
 * page, so every test starts with the first tab showing. Rows() reads the active nodes into pairs
 * of need text and slot texts, which a test compares after tapping a tab or changing the role.
 */
#include "content/tables/config_manager.h"
#include "engine/draw/text.h"
#include "net/server_data.h"
#include "screens/town/on_town.h"
#include "wire/messages/logic.h"

using namespace Engine;
using testing::ElementsAre;
using Need = std::pair<std::string, std::vector<std::string>>;

namespace {

struct Gifts : OnTown {
  Gifts() {
    // A gift without "Need" lands in the row of need 0. Group 1 belongs to the first tab and group
    // 2 to the second; the other two tabs have no gifts here.
    PlanTable::ConfigManager::GetInstance().LoadConfig(PlanTable::RoleGift::kClass, R"([
      {"Id": 1, "Name": "锋锐", "Group": 1, "Limit": 5},
      {"Id": 2, "Name": "铁骨", "Group": 2, "Limit": 3},
      {"Id": 3, "Name": "破军", "Group": 1, "Limit": 1, "Need": 20},
      {"Id": 4, "Name": "蛮力", "Group": 1, "Limit": 2}
    ])");
    const auto spent = MakeRef<LogicSer::Gift>();
    spent->id = 1;
    spent->point = 2;
    role->giftList[1] = spent;
    page = Open("prefab/gift/giftPage");
  }

  static std::string TextOf(Handle<Node> node, const char* path) {
    return node->At(path)->GetComponent<Text>()->GetText();
  }

  // For each need row that shows, its text and its slots.
  std::vector<Need> Rows() const {
    std::vector<Need> rows;
    for (const Handle<Node> row : page->At("page/giftList/view/Content")->Children()) {
      if (!row->IsActive()) continue;
      // The reference holds while the slots are added, since the vector grows again only for the
      // next row.
      Need& need = rows.emplace_back(TextOf(row, "need/Text"), std::vector<std::string>());
      for (const Handle<Node> slot : row->At("layout")->Children()) {
        if (slot->IsActive()) need.second.push_back(TextOf(slot, "name") + " " + TextOf(slot, "val"));
      }
    }
    return rows;
  }

  Handle<Node> Tab(int index) const { return page->At("page/btnList/view/Content")->ChildAt(index); }

  Handle<Node> page;
};

TEST_F(Gifts, EachNeedHasOneRowAndEachTabShowsOnlyItsOwnGiftsInIt) {
  std::vector<std::string> tabs;
  for (int i = 0; i < 4; ++i) tabs.push_back(TextOf(Tab(i), "name"));
  EXPECT_THAT(tabs, ElementsAre("攻击", "防御", "元素", "平衡"));
  EXPECT_THAT(Rows(), ElementsAre(Need{"需\n0\n点", {"锋锐 2/5", "蛮力 0/2"}}, Need{"需\n20\n点", {"破军 0/1"}}));

  Picture("gifts");
  Tap(Tab(1));
  EXPECT_THAT(Rows(), ElementsAre(Need{"需\n0\n点", {"铁骨 0/3"}}, Need{"需\n20\n点", {}}));
  Tap(Tab(3));
  // A row stays even when the tab has no gift for it, so the needs look the same on each tab.
  EXPECT_THAT(Rows(), ElementsAre(Need{"需\n0\n点", {}}, Need{"需\n20\n点", {}}));
  Tap(Tab(0));
  EXPECT_THAT(Rows(), ElementsAre(Need{"需\n0\n点", {"锋锐 2/5", "蛮力 0/2"}}, Need{"需\n20\n点", {"破军 0/1"}}));
}

TEST_F(Gifts, PointsAreThoseOfWhoeverPlaysWhenThePageOpens) {
  page->SetActive(false);
  // The new role has no gift points, so 锋锐 falls from 2/5 to 0/5. The fixture's own role still
  // points to the old record.
  ServerData::SetRoleData(MakeRef<LogicSer::AccountInfo>());
  page->SetActive(true);
  EXPECT_THAT(Rows(), ElementsAre(Need{"需\n0\n点", {"锋锐 0/5", "蛮力 0/2"}}, Need{"需\n20\n点", {"破军 0/1"}}));
}

}  // namespace
