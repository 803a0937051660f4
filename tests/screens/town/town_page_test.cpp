/*
 * Checks which tabs and pages the town page shows for a town's configuration, the player's level
 * and the mailbox. Tests that need special towns call UseTowns first, then Wake opens the page and
 * MoveTo switches towns by hiding and showing it. Showing the shop sends a goods request, so
 * ExpectGoodsAsked follows these steps to take it off the server and confirm the town. Level and
 * mail changes reach the page through events that the tests raise themselves.
 */
#include "screens/town/town_page.h"

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/event_center.h"
#include "net/server_data.h"
#include "screens/town/on_town.h"
#include "support/folders.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;

namespace {

struct Town : OnTown {
  // The sample data with other towns.
  void UseTowns(const std::string& rows) {
    const std::filesystem::path sample = SampleDataFolder();
    // The folders on the way to the replaced file are real ones. If "resources" or "config" were a
    // link, writing the table would change the sample data itself.
    create_directories(data.Path() / "resources/config");
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
      if (entry.path().filename() != "resources") create_symlink(entry.path(), data.Path() / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(sample / "resources")) {
      if (entry.path().filename() != "config")
        create_symlink(entry.path(), data.Path() / "resources" / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(sample / "resources/config")) {
      if (entry.path().filename() != "GameTown.json") {
        create_symlink(entry.path(), data.Path() / "resources/config" / entry.path().filename());
      }
    }
    data.Write("resources/config/GameTown.json", rows);
    SetDataFolder(data.Path());
  }

  // The template's town is the first.
  void Wake(int town) {
    // Opening already shows town 1 and asks for its goods. Wake(2) therefore leaves two requests,
    // for 1 and then for 2.
    page = Open("prefab/gamePlay/GamePlay");
    if (town != 1) MoveTo(town);
  }
  void MoveTo(int town) const {
    page->SetActive(false);
    // The town is set while the page is hidden, because showing the page is what makes it read the
    // town and rebuild.
    page->GetComponent<TownPage>()->curTown = town;
    page->SetActive(true);
  }

  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    for (const Handle<Node> tab : page->At("btnGroup/Viewport/Content")->Children()) {
      if (tab->IsActive()) tabs.push_back(tab->At("Text")->GetComponent<Text>()->GetText());
    }
    return tabs;
  }
  // Returns the names of all active pages, so a page that fails to hide when another opens shows
  // up as an extra entry.
  std::vector<std::string> Pages() const {
    std::vector<std::string> pages;
    for (const Handle<Node> shown : page->At("contentView")->Children()) {
      if (shown->IsActive()) pages.push_back(shown->Name());
    }
    return pages;
  }
  // The index counts hidden rows too, unlike the positions in Tabs.
  Handle<Node> Tab(int index) const { return page->At("btnGroup/Viewport/Content")->ChildAt(index); }
  void ExpectGoodsAsked(int town) { EXPECT_EQ(server.Expect<ReqShopData>(MsgId::ShopData)->townId, town); }

  TempFolder data;
  Handle<Node> page;
};

TEST_F(Town, ATownWithNothingButTheBasicsHasTheShopAndThePostStation) {
  // Town 2 leaves the feature keys out, and a missing key counts as false. Town 1 has them all, so
  // its extra tabs must go when the page moves on.
  UseTowns(R"([{"Id": 1, "Name": "玉门关", "Storage": true, "CanStrength": true, "HasEquipRefine": true},
               {"Id": 2, "Name": "阳关"}])");
  Wake(2);
  ExpectGoodsAsked(1);
  ExpectGoodsAsked(2);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站"));
  EXPECT_THAT(Pages(), ElementsAre("shopList"));
  EXPECT_EQ(TownPage::instance, page->GetComponent<TownPage>());
}

TEST_F(Town, EachTabShowsItsOwnPageAndTheTabsAreBuiltAfreshForAnotherTown) {
  UseTowns(R"([{"Id": 1, "Name": "玉门关", "Storage": true, "CanStrength": true, "HasEquipRefine": true},
               {"Id": 2, "Name": "阳关", "HasEquipRefine": true}])");
  Wake(1);
  ExpectGoodsAsked(1);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库", "铁匠铺", "神秘人"));
  // The shop is already showing, so it comes last. Tapping its tab then really shows it again and
  // sends the goods request expected after the loop.
  const std::pair<int, const char*> shown[] = {
      {1, "MailBoxPage"}, {2, "storagePage"}, {3, "strength"}, {4, "equipRefine"}, {0, "shopList"}};
  for (const auto& [tab, name] : shown) {
    Tap(Tab(tab));
    EXPECT_THAT(Pages(), ElementsAre(name));
  }
  ExpectGoodsAsked(1);

  Tap(Tab(4));
  // The move starts from the mystery man's tab, to prove that the new town opens on the shop. His
  // tab then sits at index 2 instead of 4, because town 2 has no storage and no smithy.
  MoveTo(2);
  ExpectGoodsAsked(2);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "神秘人"));
  EXPECT_THAT(Pages(), ElementsAre("shopList"));
  Tap(Tab(2));
  EXPECT_THAT(Pages(), ElementsAre("equipRefine"));
}

TEST_F(Town, ATownWithoutARowKeepsWhatTheLastOneBuilt) {
  Wake(1);
  ExpectGoodsAsked(1);
  // No town has the id 99. The tabs stay as they were, yet the shop still asks for goods under the
  // new number.
  MoveTo(99);
  ExpectGoodsAsked(99);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库", "铁匠铺", "神秘人"));
}

TEST_F(Town, TheSmithyAndTheMysteryManWaitForTheirLevelAndGetOneGateEach) {
  role->level = 1;
  Wake(1);
  ExpectGoodsAsked(1);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库"));
  // The page is opened four times in all. If each opening added its own gate for the two locked
  // tabs, the level-up below would announce eight lines instead of two.
  for (int i = 0; i < 3; ++i) {
    page->SetActive(false);
    page->SetActive(true);
    ExpectGoodsAsked(1);
  }
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库"));

  role->level = 60;
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::LevelUp);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库", "铁匠铺", "神秘人"));
  // One line for each gated tab, however often the town was opened.
  EXPECT_THAT(FloatingLines(), testing::SizeIs(2));
}

// The tab list reuses its rows, so a row that showed a gated tab in one town shows another tab, or none, in the next.
TEST_F(Town, AGateGoesWithItsTabAndNotWithTheRowThatShowedIt) {
  UseTowns(R"([{"Id": 1, "Name": "玉门关", "CanStrength": true},
               {"Id": 2, "Name": "阳关", "Storage": true},
               {"Id": 3, "Name": "敦煌", "Storage": true, "HasEquipRefine": true}])");
  // Find gives an empty handle when the row never had a mark, so a missing mark and a hidden one
  // both count as not locked.
  const auto locked = [this](int tab) {
    const Handle<Node> lock = Tab(tab)->Find("locked Mark");
    return lock && lock->IsActive();
  };
  role->level = 1;
  Wake(1);
  ExpectGoodsAsked(1);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站"));
  // Row 2 held the locked smithy in town 1 and holds the storage in towns 3 and 2. Row 3 held the
  // locked mystery man in town 3 and is unused in town 2. Neither old gate may act on those rows
  // when the level rises.
  for (const int town : {3, 2}) {
    MoveTo(town);
    ExpectGoodsAsked(town);
  }
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库"));
  EXPECT_FALSE(locked(2));

  role->level = 60;
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::LevelUp);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库"));
  EXPECT_FALSE(locked(2));
  MoveTo(3);
  ExpectGoodsAsked(3);
  EXPECT_THAT(Tabs(), ElementsAre("商店", "驿站", "仓库", "神秘人"));
  EXPECT_FALSE(locked(3));
}

TEST_F(Town, ThePostStationShowsWhetherMailWaitsWhileTheTownShows) {
  const auto mail = MakeRef<Mail>();
  mail->mailId = "m1";
  // The mailbox is filled before the page opens, so the red dot has to be right from the first
  // showing, with no event.
  ServerData::SetMailBox({mail});
  Wake(1);
  ExpectGoodsAsked(1);
  const Handle<Node> post = page->GetComponent<TownPage>()->mailToggleBtn;
  ASSERT_EQ(post, Tab(1));
  EXPECT_TRUE(post->Find("red dot") && post->Find("red dot")->IsActive());

  // The page reads the same mail object, so changing it here is enough; the event only tells the
  // page to look again.
  mail->read = mail->takeReward = true;
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::Mail_StateChanged);
  EXPECT_FALSE(post->Find("red dot")->IsActive());
  // With the town hidden, the event must leave the dot alone, although the mail is unread again.
  page->SetActive(false);
  mail->read = false;
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::Mail_StateChanged);
  EXPECT_FALSE(post->Find("red dot")->IsActive());
}

}  // namespace
