/*
 * Opens the ranking screen the way a player would, by tapping the button on the option page, and
 * checks what is drawn for given server answers. The fixture's constructor takes both opening
 * requests off the server, so a test starts with the screen waiting for an answer. From there a
 * test builds a reply, delivers it with Answer and compares the list through Rows and the tab bar
 * through LitTab.
 */
#include "content/resources_loader.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "screens/town/on_town.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;

namespace {

// Texts are kept as drawn, markup included, so a colour tag around a rank is part of the expected
// value. The stream operator lets a failed match print readable rows.
struct Row {
  std::string rank, name, val;
  bool own;
  std::string plate;

  bool operator==(const Row&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.rank << " " << row.name << " " << row.val << (row.own ? " own " : " ") << row.plate;
  }
};

struct Rankings : OnTown {
  Rankings() {
    option = Open("prefab/option/option");
    Tap(option->At("page/rankBtn"));
    // The button's request, then the ranking screen's own at its first frame.
    EXPECT_EQ(server.Expect<ReqRanKList>(MsgId::RankList)->rankType, 0);
    EXPECT_EQ(server.Expect<ReqRanKList>(MsgId::RankList)->rankType, 0);
  }

  // The pairs become the list in the order given, with no sorting here. Names are derived from the
  // id, so id 7 appears as 侠客7.
  static ResRanKList Reply(std::vector<std::pair<int64_t, int64_t>> roles) {
    ResRanKList reply;
    for (const auto& [uid, val] : roles) {
      const auto bean = reply.rankList.emplace_back(MakeRef<RankBean>());
      bean->roleId = uid;
      bean->name = "侠客" + std::to_string(uid);
      bean->val = val;
    }
    return reply;
  }

  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const Handle<Node> row : option->At("rank/page/list/view/Content")->Children()) {
      // Inactive rows are left out, so rows the list has hidden do not count as entries.
      if (!row->IsActive()) continue;
      const auto text = [&](const char* name) { return row->At(name)->GetComponent<Text>()->GetText(); };
      const Handle<Image> image = row->GetComponent<Image>();
      std::string plate;
      // The plate is found by comparing the row's sprite with the four candidates. It stays empty
      // when none matches, which then fails the comparison with an expected row.
      for (int i = 0; i < 4; ++i) {
        if (image->GetSprite() == ResourcesLoader::Load<Sprite>("common/rankbg/" + std::to_string(i), true)) {
          plate = std::to_string(i);
        }
      }
      // Own rows are told from others by the red tint alone, so a third colour has to fail here
      // instead of passing as "not own".
      EXPECT_TRUE(image->GetColor() == kRed || image->GetColor() == kWhite);
      rows.push_back({text("rank"), text("name"), text("val"), image->GetColor() == kRed, plate});
    }
    return rows;
  }

  // The tab that is lit, as every tab bar shows the page it shows; empty when none or more than one is.
  std::string LitTab() const {
    std::vector<std::string> lit;
    for (const Handle<Node> tab : option->At("rank/page/btnGroup")->Children()) {
      if (tab->At("on")->IsActive()) lit.push_back(tab->Name());
    }
    return lit.size() == 1 ? lit.front() : "";
  }

  Handle<Node> option;
};

TEST_F(Rankings, LevelsAreShownWholeWithTheOwnRoleTintedAndPlatesForTheFirstThree) {
  // The level is the value divided by 100 with the remainder cut: 6120 gives 61, 4567 gives 45 and
  // 99 gives 0. From the fourth row on, the rank carries a white tag and the plate stays at 3.
  Answer(MsgId::RankList, Reply({{1, 6120}, {2, 4567}, {3, 4500}, {7, 3099}, {5, 99}}));
  EXPECT_THAT(Rows(), ElementsAre(Row{"1", "侠客1", "等级:61", false, "0"}, Row{"2", "侠客2", "等级:45", false, "1"},
                                  Row{"3", "侠客3", "等级:45", false, "2"},
                                  Row{"<color=white>4</color>", "侠客7", "等级:30", true, "3"},
                                  Row{"<color=white>5</color>", "侠客5", "等级:0", false, "3"}));
  EXPECT_EQ(LitTab(), "lvBtn");
  Picture("rankings");
}

TEST_F(Rankings, EachTabDrawsItsOwnListAndTheSettingsButtonAlwaysTheLevels) {
  Tap(option->At("rank/page/btnGroup/atkBtn"));
  EXPECT_EQ(server.Expect<ReqRanKList>(MsgId::RankList)->rankType, 1);
  // Values from ten thousand up are shortened to one decimal, so 123456 becomes 12.3万, while 980
  // is written in full.
  Answer(MsgId::RankList, Reply({{7, 123'456}, {1, 980}}));
  EXPECT_THAT(Rows(),
              ElementsAre(Row{"1", "侠客7", "战斗力:12.3万", true, "0"}, Row{"2", "侠客1", "战斗力:980", false, "1"}));
  EXPECT_EQ(LitTab(), "atkBtn");

  Tap(option->At("rank/page/btnGroup/goldBtn"));
  EXPECT_EQ(server.Expect<ReqRanKList>(MsgId::RankList)->rankType, 2);
  // An empty answer must also clear the two rows left by the previous tab.
  Answer(MsgId::RankList, Reply({}));
  EXPECT_THAT(Rows(), ElementsAre());
  EXPECT_EQ(LitTab(), "goldBtn");

  Tap(option->At("rank/page/close"));
  EXPECT_FALSE(option->At("rank")->IsActive());
  // The screen was closed on the gold tab. Opening it again has to ask for type 0 and light the
  // level tab, not return to the last one.
  Tap(option->At("page/rankBtn"));
  EXPECT_EQ(server.Expect<ReqRanKList>(MsgId::RankList)->rankType, 0);
  Answer(MsgId::RankList, Reply({{3, 250}}));
  EXPECT_THAT(Rows(), ElementsAre(Row{"1", "侠客3", "等级:2", false, "0"}));
  EXPECT_EQ(LitTab(), "lvBtn");
  Picture("rankings-levels-again");
}

}  // namespace
