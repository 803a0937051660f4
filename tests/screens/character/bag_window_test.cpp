// The bag in a real window of several shapes, dragged by a real pointer.

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "content/tables/extend_of_config.h"
#include "engine/input/input.h"
#include "engine/window/window.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/on_page.h"
#include "screens/character/role_package.h"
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
    Do(fmt::format("search --sync --name jadegate windowmove 0 0 windowsize --sync {} {} windowfocus --sync", Size().x,
                   Size().y));
    StepFrames(5);
  }

  static IntVec2 Size() { return {GetParam().first, GetParam().second}; }
  void Do(const std::string& commands) {
    EXPECT_TRUE(Xdotool(commands, [&] { _window.RunOneFrame(); })) << commands;
  }
  // The pixel of the window that shows the middle of a cell of the grid.
  static IntVec2 PixelOf(IntVec2 cell) { return Viewport(Size()).ToPixels(MiddleOf(::RolePackage::XYChild(cell))); }
  // Runs the window's frames until the condition holds, or for 20 s at most.
  bool RunUntil(const std::function<bool()>& condition) {
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < patience) _window.RunOneFrame();
    return condition();
  }
  // The X server may hand on what xdotool did after xdotool has ended, and of the moves that reach a frame together
  // only the last counts: each step waits for the window to have seen it.
  void PointAt(IntVec2 pixel) {
    Do(fmt::format("mousemove {} {}", pixel.x, pixel.y));
    const auto there = [&] {
      const Vec2 seen = Viewport(Size()).ToPixels(Input::MousePosition());
      return std::abs(seen.x - pixel.x) <= 1 && std::abs(seen.y - pixel.y) <= 1;
    };
    EXPECT_TRUE(RunUntil(there)) << pixel.x << " " << pixel.y;
  }
  void DragCell(IntVec2 from, IntVec2 to) {
    const IntVec2 start = PixelOf(from);
    const IntVec2 end = PixelOf(to);
    PointAt(start);
    Do("mousedown 1");
    EXPECT_TRUE(RunUntil([] { return Input::FirstTouch().has_value(); }));
    for (const float share : {0.25f, 0.5f, 0.75f, 1.f}) PointAt(start + IntVec2(Vec2(end - start) * share));
    Do("mouseup 1");
    // The release takes effect in a frame of the window's.
    EXPECT_TRUE(RunUntil([] { return !Input::FirstTouch(); }));
    _window.RunOneFrame();
  }
  // The next move that the client asks for, past the heartbeats, which must not keep the wait going for ever.
  Ref<LogicSer::ReqMoveItem> NextMove() {
    std::optional<Transport::ReceiveData> frame;
    StepUntil([&] {
      while (!peer.HeardNothing()) {
        frame = peer.Next();
        if (frame->MsgId != kHeartbeat) return true;
      }
      return false;
    });
    EXPECT_EQ(frame->MsgId, static_cast<int32_t>(LogicSer::MsgId::MoveItem));
    Ref<LogicSer::ReqMoveItem> move;
    Serializer::Proto::Unmarshal(frame->data.value(), move);
    return move;
  }

  VirtualDisplay _display;
  Window _window{"jadegate"};
};

TEST_P(BagInAWindow, AnItemLandsOnTheCellItIsLetGoOver) {
  for (const IntVec2 target : {IntVec2(5, 7), IntVec2(0, 8), IntVec2(6, 0)}) {
    const auto helmet = role->package->items[0];
    DragCell({helmet->startAxis->x, helmet->startAxis->y}, target);
    const auto move = NextMove();
    EXPECT_EQ(IntVec2(move->startAxis->x, move->startAxis->y), target);
    LogicSer::ResMoveItem agreed;
    agreed.canSet = true;
    Answer(LogicSer::MsgId::MoveItem, agreed);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BagInAWindow, testing::Values(std::pair(405, 720), std::pair(1500, 1000)));

}  // namespace
