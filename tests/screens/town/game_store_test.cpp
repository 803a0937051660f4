/*
 * Opens the store screen over a table of ten spending tiers and reads back what shows: the spent
 * line, the tier rows and their marks. The tiers are loaded before the screen opens, and Tiers()
 * turns the active nodes into values that compare whole. Turning the toggle on fills the rows over
 * several frames, so frames are stepped before the rows are read. The price test needs no screen.
 */
#include "screens/town/game_store.h"

#include "content/tables/config_manager.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/event_center.h"
#include "screens/town/on_town.h"
#include "wire/messages/logic.h"

using namespace Engine;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

struct Tier {
  std::string title;
  int cells;
  bool taken;

  bool operator==(const Tier&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Tier& tier) {
    return out << tier.title << " " << tier.cells << (tier.taken ? " taken" : "");
  }
};

struct Store : OnTown {
  Store() {
    // Ten tiers of 100, 200 ... 1000 diamonds; the third gives nothing.
    std::string tiers = "[";
    for (int i = 1; i <= 10; ++i) {
      const char* reward = i == 3 ? "" : R"("1#100", "103#2")";
      tiers += fmt::format(R"({}{{"Id": {}, "Spend": {}, "Reward": [{}]}})", i > 1 ? "," : "", i, i * 100, reward);
    }
    // Must precede Open, whose Init fills in the tables that are not loaded yet.
    PlanTable::ConfigManager::GetInstance().LoadConfig(PlanTable::Kejin::kClass, tiers + "]");
  }

  void Wake() { store = Open("prefab/gameShop/gameShop"); }
  Handle<Toggle> TierToggle() const { return store->At("page/chargeInfo/tips")->GetComponent<Toggle>(); }
  std::string SpentLine() const { return store->At("page/chargeInfo")->GetComponent<Text>()->GetText(); }

  // The tiers that show, each with its cells and whether every cell is marked as taken.
  std::vector<Tier> Tiers() const {
    std::vector<Tier> tiers;
    for (const Handle<Node> row : store->At("page/totalDiamond/view/con")->Children()) {
      if (!row->IsActive()) continue;
      int cells = 0;
      // Stays true for a row without cells, so the count is checked as well before the row is
      // called taken.
      bool taken = true;
      for (const Handle<Node> cell : row->At("item/Viewport/Content")->Children()) {
        if (!cell->IsActive()) continue;
        ++cells;
        taken = taken && cell->At("takeMark")->IsActive();
      }
      tiers.push_back({row->At("title")->GetComponent<Text>()->GetText(), cells, taken && cells > 0});
    }
    return tiers;
  }

  Handle<Node> store;
};

TEST_F(Store, ARoleWhoSpentNothingSeesTheFirstSixTiersUnmarked) {
  Wake();
  Tap(store->At("page/chargeInfo/tips"));
  StepFrames(12);
  EXPECT_THAT(Tiers(), ElementsAre(Tier{"消费元宝满100可获得", 2, false}, Tier{"消费元宝满200可获得", 2, false},
                                   Tier{"消费元宝满300可获得", 0, false}, Tier{"消费元宝满400可获得", 2, false},
                                   Tier{"消费元宝满500可获得", 2, false}, Tier{"消费元宝满600可获得", 2, false}));
  Picture("store_tiers");
}

TEST_F(Store, EveryReachedTierIsListedAndMarkedWithUpToSixMore) {
  role->diamondUseCnt = 300;
  Wake();
  Tap(store->At("page/chargeInfo/tips"));
  StepFrames(12);
  const std::vector<Tier> tiers = Tiers();
  // 300 reaches three tiers and six more follow: 3 + 6 = 9 of the ten.
  ASSERT_THAT(tiers, SizeIs(9));
  // Index 1 is the tier of 200 and index 3 that of 400. Index 2 has no reward, hence no cell to
  // mark.
  EXPECT_TRUE(tiers[1].taken);
  EXPECT_FALSE(tiers[3].taken);

  role->diamondUseCnt = 5000;
  // The toggle is on, so two taps turn it off and on again, which fills the list with the new
  // spending.
  Tap(store->At("page/chargeInfo/tips"));
  Tap(store->At("page/chargeInfo/tips"));
  StepFrames(12);
  EXPECT_THAT(Tiers(), SizeIs(10));
  EXPECT_THAT(Tiers()[9], (Tier{"消费元宝满1000可获得", 2, true}));
}

TEST_F(Store, TurningTheTiersOnAgainStopsTheFillUnderWayAndStartsAfresh) {
  Wake();
  TierToggle()->SetOn(true);
  // Leaves the first fill under way, its rows drawn for a spending of 0.
  StepFrames(3);
  role->diamondUseCnt = 5000;
  TierToggle()->SetOn(false);
  TierToggle()->SetOn(true);
  StepFrames(1);
  // Only the new fill's first rows show, and they know of the new spending.
  const std::vector<Tier> tiers = Tiers();
  EXPECT_THAT(tiers, SizeIs(testing::Lt(4)));
  // A row left from the first fill would have unmarked cells; the third tier has none to mark.
  for (const Tier& tier : tiers) EXPECT_TRUE(tier.taken || tier.cells == 0) << tier;
}

TEST_F(Store, AChargeRedrawsTheSpentLineOnlyWhileTheStoreIsOpen) {
  role->diamondUseCnt = 12'345;
  Wake();
  // 12,345 / 10,000 = 1.2345 shows one decimal, while 20,000 below shows none.
  EXPECT_EQ(SpentLine(), "当前元宝消费:1.2万");
  EXPECT_TRUE(store->At("page/chargePage")->IsActive());
  EXPECT_FALSE(store->At("page/totalDiamond")->IsActive());
  Picture("store");

  role->diamondUseCnt = 20'000;
  EventCenter::EM::Singleton().Invoke("充值");
  EXPECT_EQ(SpentLine(), "当前元宝消费:2万");
  Tap(store->At("page/back"));
  EXPECT_FALSE(store->IsActive());
  role->diamondUseCnt = 500;
  // The closed store ignores the event, so the old line stays until activation redraws it.
  EventCenter::EM::Singleton().Invoke("充值");
  EXPECT_EQ(SpentLine(), "当前元宝消费:2万");
  store->SetActive(true);
  EXPECT_EQ(SpentLine(), "当前元宝消费:500");
}

TEST(GameStore, ShowsFenAsYuan) {
  // 100 fen make one yuan; whole amounts have no decimals, others have two.
  const std::pair<int64_t, const char*> prices[] = {
      {600, "6"}, {650, "6.50"}, {1, "0.01"}, {0, "0"}, {12'345, "123.45"}};
  for (const auto& [fen, yuan] : prices) EXPECT_EQ(GameStore::ShowPrice(fen), yuan) << fen;
}

}  // namespace
