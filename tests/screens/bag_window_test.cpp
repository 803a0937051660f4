// The bag in a real window of several shapes, dragged by a real pointer.

#include <fmt/format.h>

#include "content/tables/extend_of_config.h"
#include "engine/input/input.h"
#include "engine/window/window.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/role_package.h"
#include "screens/on_page.h"
#include "support/virtual_display.h"
#include "ui/items/item_show.h"

using namespace Engine;

namespace {

constexpr int kHelmet = 1201;
constexpr int32_t kHeartbeat = 10;

class BagInAWindow : public OnPage, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  BagInAWindow() {
    const auto helmet = NewItem(1, kHelmet, LogicSer::EquipType::ItemTypeHet);
    helmet->sizeRect->x = helmet->sizeRect->y = 2;
    role->package->packSize = 1;
    role->package->items = {helmet};
    Open("prefab/role/package");
    // The window goes to the screen's origin, so that the coordinates given to mousemove later are
    // also pixels of the window.
    Do(fmt::format("search --sync --name jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", Size().x,
                   Size().y));
    StepFrames(5);
  }

  static IntVec2 Size() { return {GetParam().first, GetParam().second}; }
  // Hands Xdotool a callback that runs a frame, so the window can keep handling events while
  // commands wait on it.
  void Do(const std::string& commands) {
    EXPECT_TRUE(Xdotool(commands, [&] { _window.RunOneFrame(); })) << commands;
  }
  // The pixel of the window that shows the middle of a cell of the grid.
  static IntVec2 PixelOf(IntVec2 cell) { return Viewport(Size()).ToPixels(MiddleOf(::RolePackage::XYChild(cell))); }
  void DragCell(IntVec2 from, IntVec2 to) {
    const IntVec2 start = PixelOf(from);
    const IntVec2 end = PixelOf(to);
    Do(fmt::format("mousemove {} {} mousedown 1", start.x, start.y));
    for (const float share : {0.25f, 0.5f, 0.75f, 1.f}) {
      // A drag of 100 pixels stops at 25, 50, 75 and 100; the last share is 1, so it ends exactly
      // on the target.
      const IntVec2 at = start + IntVec2(Vec2(end - start) * share);
      Do(fmt::format("mousemove {} {}", at.x, at.y));
    }
    Do("mouseup 1");
    // The release takes effect in a frame of the window's.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Input::FirstTouch() && std::chrono::steady_clock::now() < patience) _window.RunOneFrame();
    _window.RunOneFrame();
  }
  // The next move that the client asks for, past the heartbeats.
  Ref<LogicSer::ReqMoveItem> NextMove() {
    // Heartbeats can come between two moves, so they are skipped; another kind of message fails
    // the check on its id.
    for (;;) {
      const Transport::ReceiveData frame = peer.Next();
      if (frame.MsgId == kHeartbeat) continue;
      EXPECT_EQ(frame.MsgId, static_cast<int32_t>(LogicSer::MsgId::MoveItem));
      Ref<LogicSer::ReqMoveItem> move;
      Serializer::Proto::Unmarshal(frame.data.value(), move);
      return move;
    }
  }

  // Declared before the window, so the display exists when the window opens and outlives it at the
  // end.
  VirtualDisplay _display;
  Window _window{"jadegate"};
};

TEST_P(BagInAWindow, AnItemLandsOnTheCellItIsLetGoOver) {
  // The helmet covers 2 by 2 cells: from (0, 8) it reaches the bottom row, 9, and from (6, 0) the
  // last column, 7.
  for (const IntVec2 target : {IntVec2(5, 7), IntVec2(0, 8), IntVec2(6, 0)}) {
    const auto helmet = role->package->items[0];
    DragCell({helmet->startAxis->x, helmet->startAxis->y}, target);
    const auto move = NextMove();
    EXPECT_EQ(IntVec2(move->startAxis->x, move->startAxis->y), target);
    LogicSer::ResMoveItem agreed;
    // The agreement is what moves the item's startAxis, and the next round begins its drag from
    // there.
    agreed.canSet = true;
    Answer(LogicSer::MsgId::MoveItem, agreed);
  }
}

// One upright and one wide shape, so the mapping from page to pixels is tried with both
// proportions.
INSTANTIATE_TEST_SUITE_P(Sizes, BagInAWindow, testing::Values(std::pair(405, 720), std::pair(1500, 1000)));

}  // namespace
