/*
 * Drives the item dialog and its count chooser through their own prefab on a canvas and checks
 * sizes, texts, buttons and which window stays open. Both windows are reached as shared instances,
 * so a test that opens the dialog twice also checks what the second opening leaves of the first.
 * Cards are measured and tapped after a frame step, which Open takes itself and which a test has
 * to repeat after adding buttons. Where a requirement's colour matters, the role must be set
 * before the dialog is opened.
 */
#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "engine/assets/template.h"
#include "net/server_data.h"
#include "ui/item_records.h"
#include "ui/on_canvas.h"

using namespace Engine;
using LogicSer::Item;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using namespace Sample;

struct ItemDialog : OnCanvas {
  ItemDialog() {
    PlanTable::ConfigManager::GetInstance().Init();
    // The base constructor has already set the data folder and spawned the canvas, so the prefab
    // can be found and has a parent.
    ResourcesLoader::Load<Template>("prefab/item/itemShow", true)->Instantiate(canvas);
  }

  // Returns the card of the first item, or a null handle for an empty list. The frame step lets
  // the layout settle before a test reads sizes or taps.
  Handle<ItemShowCell> Open(const std::vector<Ref<Item>>& items) {
    const Handle<ItemShowCell> first = ItemShow::GetInstance()->OpenDailog(items);
    StepFrames();
    return first;
  }
  std::vector<Handle<Node>> Cards() const {
    auto cards = ItemShow::GetInstance()->content->Children();
    // Children also returns inactive nodes, so a card that is merely hidden must be filtered out
    // here.
    std::erase_if(cards, [](auto card) { return !card->IsActive(); });
    return cards;
  }
  std::vector<std::string> Buttons(Handle<ItemShowCell> card) const {
    std::vector<std::string> labels;
    for (const auto button : card->btnGroup->Children()) {
      if (button->IsActive()) labels.push_back(button->At("val")->GetComponent<Text>()->GetText());
    }
    return labels;
  }
  bool DialogShows() const { return ItemShow::GetInstance()->GetNode()->IsActive(); }
  Handle<Node> Chooser() const { return ItemCountPage::GetInstance()->GetNode(); }
  std::string CountShown() const { return Chooser()->At("count")->GetComponent<Text>()->GetText(); }
  void RoleWithStrength(int32_t strength) {
    auto role = MakeRef<LogicSer::AccountInfo>();
    role->level = 1;
    ServerData::SetRoleData(role);
    role->extraAttribute = MakeRef<LogicSer::RolePowerAttribute>();
    // The extra attribute makes up the difference between the wanted strength and the share the
    // level gives, so that the two add up to it. If the level gave 4, a wanted 12 would need an
    // extra 8.
    role->extraAttribute->strength = strength - ServerData::getLevelAttribute()->strength;
  }
  // Holds the control for that many repeats, and notes the count after each.
  std::vector<std::string> Hold(std::string_view path, int repeats) {
    std::vector<std::string> seen;
    // The press itself is the first repeat, so its count is noted before any time passes and the
    // loop starts at 1. Hold(path, 4) gives four counts: one from the press and three from
    // waiting.
    PressAt(MiddleOf(Chooser()->At(path)));
    seen.push_back(CountShown());
    for (int i = 1; i < repeats; ++i) {
      // A repeat comes once more than the interval has passed.
      StepSeconds(0.12f);
      seen.push_back(CountShown());
    }
    // Without the release the control would still be held when a test calls Hold again.
    ReleaseAt(MiddleOf(Chooser()->At(path)));
    return seen;
  }
};

TEST_F(ItemDialog, TheContentWidensFromThreeCardsOn) {
  // The cases share one dialog and run from few cards to many, so the card count also shows that
  // the earlier cards do not pile up: one left over plus two new ones would make three.
  const std::pair<size_t, float> cases[] = {{1, 720}, {2, 720}, {3, 1081}, {4, 1082}};
  for (const auto& [cards, width] : cases) {
    Open(std::vector<Ref<Item>>(cards, ItemOf(kRing)));
    EXPECT_EQ(ItemShow::GetInstance()->content->SizeDelta(), Vec2(width, 200)) << cards;
    EXPECT_EQ(Cards().size(), cards);
  }
}

TEST_F(ItemDialog, TheCardsAfterTheFirstAreMarkedWorn) {
  RoleWithStrength(12);
  const Handle<ItemShowCell> first = Open({ItemOf(kRing), ItemOf(kRing), ItemOf(kRing)});
  Picture("dialog-worn");
  // The handle that Open returns belongs to the card at the front of the row, the one that is not
  // marked as worn.
  EXPECT_EQ(first->GetNode(), Cards().at(0));
  std::vector<bool> worn;
  for (const auto card : Cards()) worn.push_back(card->At("wearing")->IsActive());
  EXPECT_THAT(worn, ElementsAre(false, true, true));
  EXPECT_EQ(first->itemName->GetText(), "青玉戒");

  // An empty list still leaves the dialog showing, but takes away the three cards from before and
  // has no first card to return.
  EXPECT_FALSE(Open({}));
  EXPECT_TRUE(DialogShows());
  EXPECT_THAT(Cards(), IsEmpty());
}

TEST_F(ItemDialog, ACardLosesTheHeightOfThePagesItDoesNotShow) {
  const Handle<ItemShowCell> potion = Open({ItemOf(kPotion)});
  Picture("dialog-potion");
  // A page that is not shown still reports its size, and that size is what the card gives up from
  // its full height of 1000.
  const float bothPages = potion->baseAttribute->Size().y + potion->superAttribute->Size().y;
  EXPECT_EQ(potion->GetNode()->Size().y, 1000 - bothPages);
  EXPECT_EQ(potion->itemNeed->GetText(), "");
  EXPECT_THAT(potion->itemDesc->GetText(), testing::StartsWith("出售价格:10\n"));

  const Handle<ItemShowCell> helmet = Open({ItemOf(kHelmet)});
  // The helmet has base attributes but no super ones, so only the second page's height is taken
  // off.
  EXPECT_EQ(helmet->GetNode()->Size().y, 1000 - helmet->superAttribute->Size().y);
  EXPECT_TRUE(helmet->baseAttribute->IsActive());
  EXPECT_FALSE(helmet->superAttribute->IsActive());

  // An unknown item keeps the full height, and nothing of the helmet.
  const Handle<ItemShowCell> unknown = Open({ItemOf(99999)});
  EXPECT_EQ(unknown->GetNode()->Size().y, 1000);
  EXPECT_EQ(unknown->itemName->GetText(), "");
  // The rows filled for the helmet may still be there as children, so the check is that none of
  // them is active.
  const auto rows = unknown->baseAttributeContent->Children();
  EXPECT_TRUE(std::ranges::none_of(rows, [](auto row) { return row->IsActive(); }));
}

TEST_F(ItemDialog, ARequirementIsRedUntilTheRoleMeetsIt) {
  // 25 is below the needed 30 and gives red. The second half uses exactly 30, which shows that
  // meeting the number is enough.
  RoleWithStrength(25);
  EXPECT_EQ(Open({ItemOf(kHelmet)})->itemNeed->GetText(), "<color=red>所需力量30\n</color>");
  RoleWithStrength(30);
  EXPECT_EQ(Open({ItemOf(kHelmet)})->itemNeed->GetText(), "<color=green>所需力量30\n</color>");
}

TEST_F(ItemDialog, ButtonsKeepTheirOrderCloseTheDialogAndGoWithIt) {
  std::vector<std::string> heard;
  Handle<ItemShowCell> card = Open({ItemOf(kHelmet)});
  // The callback looks at the dialog at the moment it runs, so "closed" proves that the dialog is
  // hidden before the callback is called.
  card->AddBtnEvent([&] { heard.push_back(DialogShows() ? "open" : "closed"); }, "出售");
  card->AddBtnEvent([&] { heard.push_back("穿戴"); }, "穿戴");
  // The new buttons need a frame to be laid out before the first one can be hit at its middle.
  StepFrames();
  Picture("dialog-buttons");
  EXPECT_THAT(Buttons(card), ElementsAre("出售", "穿戴"));
  Tap(card->btnGroup->ChildAt(0));
  EXPECT_THAT(heard, ElementsAre("closed"));

  // Opening the same item again starts with no buttons, so whoever opens the dialog has to add
  // them each time.
  card = Open({ItemOf(kHelmet)});
  EXPECT_THAT(Buttons(card), IsEmpty());
}

TEST_F(ItemDialog, HoldingAControlStepsByMoreEachTime) {
  // A callback that takes a number makes the button open the chooser instead of closing the dialog
  // at once.
  Open({ItemOf(kPotion, 5)})->AddBtnEvent([](int64_t) {}, "售卖");
  StepFrames();
  Tap(Cards().at(0)->At("btnGroup")->ChildAt(0));
  EXPECT_TRUE(Chooser()->IsActive());
  EXPECT_EQ(CountShown(), "1");
  Picture("dialog-count");
  // The control at count/desc raises. From 1 the steps are 1, 2 and 3: 2, then 4, then 7, which is
  // held to the 5 there are.
  EXPECT_THAT(Hold("count/desc", 4), ElementsAre("2", "4", "5", "5"));
  // The control at count/add lowers, and a new press begins again with a step of 1: 5 becomes 4,
  // then 2, then -1, which is held to 1.
  EXPECT_THAT(Hold("count/add", 3), ElementsAre("4", "2", "1"));
}

TEST_F(ItemDialog, WithNothingToCountTheFirstRaiseShowsNought) {
  // Opening shows 1 whatever the amount is. The upper limit is applied on raising, so the first
  // raise brings the 1 down to 0.
  ItemCountPage::GetInstance()->OpenCountPage(0, nullptr);
  EXPECT_EQ(CountShown(), "1");
  ItemCountPage::GetInstance()->Raise();
  EXPECT_EQ(CountShown(), "0");
}

TEST_F(ItemDialog, ACountRaisedToTheSmallestNumberLowersToOne) {
  const Handle<ItemCountPage> chooser = ItemCountPage::GetInstance();
  // With this limit the raise lands on the smallest int64_t, where taking one more away would
  // overflow. Lowering has to end at 1 and not at a wrapped, huge count.
  chooser->OpenCountPage(INT64_MIN, nullptr);
  chooser->Raise();
  EXPECT_EQ(CountShown(), "-9223372036854775808");
  chooser->Lower();
  EXPECT_EQ(CountShown(), "1");
}

TEST_F(ItemDialog, TheGroundClosesTheChooserAloneAndTheConfirmClosesAll) {
  std::vector<int64_t> counts;
  const Handle<ItemShowCell> card = Open({ItemOf(kPotion, 9)});
  card->AddBtnEvent([&](int64_t count) { counts.push_back(count); }, "售卖");
  StepFrames();
  Tap(card->btnGroup->ChildAt(0));
  // This point lies outside the chooser's panel, on the ground behind it. The dialog and its
  // button outlive the tap, so the chooser can be opened again.
  Tap(Vec2(40, 40));
  EXPECT_FALSE(Chooser()->IsActive());
  EXPECT_TRUE(DialogShows());
  EXPECT_THAT(Buttons(card), ElementsAre("售卖"));

  Tap(card->btnGroup->ChildAt(0));
  // The chooser starts at 1, so one raise makes the 2 that the callback receives.
  ItemCountPage::GetInstance()->Raise();
  Tap(Chooser()->At("btn"));
  EXPECT_THAT(counts, ElementsAre(2));
  EXPECT_FALSE(DialogShows());
  EXPECT_FALSE(Chooser()->IsActive());
}

}  // namespace
