/*
 * Opens tip windows through the shared TipsManager and checks which items they list, which buttons
 * they offer and which callback runs. Each test finds its window as a shown canvas child named
 * tipPage, taps it, and compares the words that the callbacks left in a list. Rows arrive over
 * several frames, so a test steps frames before it counts long lists.
 */
#include <gmock/gmock.h>

#include "ui/items/item_slot.h"
#include "ui/on_canvas.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::ChangeType;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Vec2 kBackdrop{40, 40};

Ref<LogicSer::Item> Item(int32_t itemId, ChangeType change = ChangeType::Add) {
  auto item = MakeRef<LogicSer::Item>();
  item->itemId = itemId;
  item->count = 1;
  item->changeType = change;
  return item;
}

// Window takes the last shown tipPage, so one must be open whenever Window or Rows is called.
struct ItemWindows : OnCanvas {
  // The frontmost.
  Handle<Node> Window() const { return Shown("tipPage").back(); }
  std::vector<Handle<Node>> Rows() const {
    auto rows = Window()->At("itemList/view/con")->Children();
    std::erase_if(rows, [](auto row) { return !row->IsActive(); });
    return rows;
  }
  // The action keeps a pointer to the fixture, so it must not run after the test has ended.
  Action Note(std::string word) {
    return [this, word] { heard.push_back(word); };
  }

  TipsManager& tips = TipsManager::GetInstance();
  std::vector<std::string> heard;
  // A potion, a helmet gone from the bag, and a ring sold on arrival.
  const TipsNode::Items mixed{Item(101), Item(1201, ChangeType::Del), Item(1401, ChangeType::Cover)};
};

TEST_F(ItemWindows, TheReceivedListLeavesOutWhatWasTakenAndFillsThreeRowsAFrame) {
  tips.ItemShowWindows(mixed, "恭喜获得");
  // Of the three mixed items only the one marked Del is left out; the one marked Cover still
  // counts as received.
  StepFrames(2);
  EXPECT_EQ(Rows().size(), 2u);

  const TipsNode::Items seven(7, Item(101));
  tips.ItemShowWindows(seven, "恭喜获得");
  std::vector<size_t> shown;
  // The count is read before each step, so the first value is what the opening itself filled: 3,
  // then 6, then the last one makes 7.
  for (int frame = 0; frame < 4; ++frame) {
    shown.push_back(Rows().size());
    StepFrames(1);
  }
  EXPECT_THAT(shown, ElementsAre(3, 6, 7, 7));
}

// The server decides how long a list is, and a window back in the pool keeps only a few of its rows.
TEST_F(ItemWindows, AWindowBackInThePoolKeepsFewOfItsRows) {
  tips.ItemShowWindows(TipsNode::Items(300, Item(101)), "恭喜获得");
  // Kept from before the tap, because Window finds only nodes that still show.
  const Handle<Node> first = Window();
  // Three rows at opening and three a frame after that make 300 after 99 frames.
  StepFrames(100);
  ASSERT_EQ(Rows().size(), 300u);
  Tap(first->At("btnGroup/confirmBtn"));
  EXPECT_LE(first->At("itemList/view/con")->ChildCount(), 20);
}

TEST_F(ItemWindows, WithoutACancelOneButtonOrTheBackdropClosesItOnce) {
  tips.ItemShowWindows({}, "领取红包获得下列物品", Note("after"));
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_FALSE(Window()->At("btnGroup/yesBtn")->IsActive());
  Tap(kBackdrop);
  // The second tap finds no window any more, so "after" is heard only once.
  Tap(kBackdrop);
  EXPECT_THAT(heard, ElementsAre("after"));

  tips.Confirm("再问", Note("yes"), Note("no"));
  // A window with a cancel ignores the backdrop: neither word is heard and the window stays open.
  Tap(kBackdrop);
  EXPECT_THAT(heard, ElementsAre("after"));
  EXPECT_EQ(Shown("tipPage").size(), 1u);
}

TEST_F(ItemWindows, WithACancelItAsksYesOrNo) {
  tips.ItemShowWindows(mixed, "购买成功", Note("yes"), Note("no"));
  EXPECT_FALSE(Window()->At("btnGroup/confirmBtn")->IsActive());
  Tap(Window()->At("btnGroup/noBtn"));
  EXPECT_THAT(heard, ElementsAre("no"));
}

TEST_F(ItemWindows, ThePickerOffersOnlyAddedItemsAndHandsOnTheLastOneChosen) {
  std::vector<int32_t> chosen;
  // Unlike the received list, the picker leaves out the Cover item too, so 101 and 102 remain.
  tips.ItemShowFunctionWin(
      {Item(101), Item(1201, ChangeType::Del), Item(102), Item(1401, ChangeType::Cover)}, "选择一本技能书",
      [&](const Ref<LogicSer::Item>& item) { chosen.push_back(item->itemId); }, Note("cancel"));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);

  // Confirming with nothing chosen only floats a line and keeps the window open.
  Tap(Window()->At("btnGroup/yesBtn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("请先选择物品"));
  EXPECT_EQ(Shown("tipPage").size(), 1u);

  Tap(rows[0]);
  // Choosing the second row takes the check off the first, so one item is handed on.
  Tap(rows[1]);
  EXPECT_FALSE(rows[0]->At("check")->IsActive());
  EXPECT_TRUE(rows[1]->At("check")->IsActive());
  Tap(Window()->At("btnGroup/yesBtn"));
  EXPECT_THAT(chosen, ElementsAre(102));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
