// A finger dragged over the game's lists: the rows follow it, also where it lands on a button or a row, and nothing
// under it is clicked.
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "journeys/journey.h"
#include "wire/messages/chat.h"

using namespace Engine;

namespace {

constexpr int kMoves = 10;

class Dragging : public Journey {
 protected:
  Dragging() { EnterGame(); }

  // Every button and toggle of the screen tells when it is clicked.
  void WatchClicks() {
    clicks.clear();
    for (const Handle<Node> root : Scene::Roots()) WatchClicks(root);
  }
  void WatchClicks(Handle<Node> node) {
    const std::string path = node->Path();
    if (const auto button = node->FindComponent<Button>())
      button->onClick.Add([this, path] { clicks.push_back(path); });
    if (const auto toggle = node->FindComponent<Toggle>()) {
      toggle->onValueChanged.Add([this, path](bool) { clicks.push_back(path); });
    }
    for (const Handle<Node> child : node->ChildrenView()) WatchClicks(child);
  }

  // The first row whose middle shows in the view.
  static Handle<Node> OnFirstRow(const ScrollView& view) {
    const Rect port = view.Viewport()->WorldRect();
    for (const Handle<Node> row : view.Content()->ChildrenView()) {
      if (row->IsActive() && port.Contains(row->WorldRect().Center())) return row;
    }
    throw std::runtime_error("no row shows in " + view.GetNode()->Path());
  }

  // Presses, and moves in steps of a frame each as a finger does. The finger stays down.
  void PressAndMove(Vec2 from, Vec2 way) {
    InputQueue::PointerDown(from);
    Step();
    for (int i = 1; i <= kMoves; ++i) {
      InputQueue::PointerMove(from + way * (static_cast<float>(i) / kMoves));
      Step();
    }
  }
  void LetGo() {
    InputQueue::PointerUp(Input::MousePosition());
    Step();
  }

  // A line that the chat server sends to everyone, as another player's would come.
  void Say(const std::string& words) {
    Chat::ResChat line;
    line.kind = 1;
    line.serverName = "玉门春风";
    line.selfName = "驼铃";
    line.level = 5;
    line.msg = words;
    line.time = 1'700'000'000;
    for (const auto& peer : server.chat.Peers()) peer->Send(Chat::MsgId::Chat, line);
  }

  std::vector<std::string> clicks;
};

struct List {
  // The taps that open it, one after the other: on a node by its path, or on a text.
  std::vector<std::string> way;
  std::string path;
  // Where the finger lands, under the list; when empty, the first row whose middle shows.
  std::string start;
  // The list to drag lies at this path in the first row of the one at `path`.
  std::string inner;
};

// Dragged from a row up, or to the left, a list follows the finger: as far as the finger goes where it has more to
// show, and stretched by a part of that at its end. Let go, it comes to rest within its ends.
TEST_F(Dragging, EveryListFollowsAFingerThatLandsOnARow) {
  const List lists[] = {
      {{"bottomUI/roleBtn", "titleBtnGroup/skillBtn"}, "skillPage/skillList"},
      {{}, "skillPage/skillList", "view/Content/skill/lvup"},
      {{"titleBtnGroup/packBtn"}, "package/listOfPack"},
      {{"titleBtnGroup/storageBtn"}, "storagePage/storage"},
      {{}, "storagePage/package"},
      {{"titleBtnGroup/roleBtn"}, "roleWearing/attributeInfo"},
      {{"bottomUI/mainTownBtn"}, "GamePlay/contentView/shopList"},
      {{}, "GamePlay/btnGroup"},
      {{"驿站"}, "MailBoxPage/MailBox"},
      {{"topUI/shopBtn", "page/chargeInfo/tips"}, "gameShop/page/totalDiamond"},
      // A strip in a row of a column takes the drags across it.
      {{}, "gameShop/page/totalDiamond", "", "item"},
      {{"gameShop/page/back", "bottomUI/giftBtn"}, "giftPage/page/giftList"},
      {{}, "giftPage/page/btnList"},
      {{"bottomUI/optionBtn", "page/rankBtn"}, "rank/page/list"},
      {{"rank/page/close", "topUI/chatBtn"}, "chat/chatList"},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.path);
    for (const std::string& tap : list.way) tap.find('/') == tap.npos ? TapText(tap) : Tap(tap);
    const Handle<Node> outer = Await(list.path);
    const Handle<Node> dragged =
        list.inner.empty() ? outer : OnFirstRow(*outer->GetComponent<ScrollView>())->At(list.inner);
    const Handle<ScrollView> view = dragged->GetComponent<ScrollView>();
    ASSERT_TRUE(view);
    // Panels slide in, rows come from the server, and lists may be scrolled to where they open.
    std::optional<Rect> seen;
    int still = 0;
    ASSERT_TRUE(StepUntil([&] {
      still = std::exchange(seen, view->Content()->WorldRect()) == seen ? still + 1 : 0;
      return still == 10;
    }));
    const int axis = view->vertical ? 1 : 0;
    const Handle<Node> landing = list.start.empty() ? nullptr : Await(list.path + "/" + list.start);
    const Vec2 from = (landing ? landing : OnFirstRow(*view))->WorldRect().Center();
    // Up for a column and left for a strip, towards what lies further on.
    Vec2 way{0};
    way[axis] = axis == 1 ? 250 : -250;
    // The edge where it starts, which stays when rows are added.
    const auto start = [&] {
      return axis == 1 ? view->Content()->WorldRect().Max().y : view->Content()->WorldRect().x;
    };
    const float before = start();
    const Handle<Node> hit = HitTest(from);
    const std::string under = hit ? hit->Path() : "nothing";
    if (landing) {
      EXPECT_TRUE(hit && hit->IsUnder(landing)) << "under the finger: " << under;
    }
    WatchClicks();

    PressAndMove(from, way);
    // It rests before it lets go, so nothing glides on.
    Step(10);
    const float pulled = start() - before;
    Picture("dragged-" + dragged->Name() + (landing ? "-from-" + landing->Name() : ""));
    LetGo();
    Step(60);
    const float rest = start() - before;

    EXPECT_GT(pulled / way[axis], 0.2f) << "under the finger: " << under;
    EXPECT_LE(pulled / way[axis], 1.01f);
    EXPECT_THAT(clicks, testing::IsEmpty());
    EXPECT_GE(rest / way[axis], -0.01f);
    EXPECT_LE(rest / way[axis], pulled / way[axis] + 0.01f);
    EXPECT_EQ(view->Velocity(), Vec2(0));
  }
}

// Lines come faster than the list takes to follow them down, and the reader drags it up to read back.
TEST_F(Dragging, TheChatListFollowsTheFingerWhileLinesComeIn) {
  for (int i = 1; i <= 12; ++i) Say("第" + std::to_string(i) + "声驼铃");
  ASSERT_TRUE(StepUntil([&] { return !!FindText("第12声驼铃"); }));
  Step(60);
  const Handle<ScrollView> view = Await("chatPanel/chatList")->GetComponent<ScrollView>();
  ASSERT_LT(view->VerticalPosition(), 0.01f);
  const Rect port = view->Viewport()->WorldRect();
  const Handle<Node> content = view->Content();
  const float top = content->WorldRect().Max().y;
  WatchClicks();

  // From the newest line, which lies on a row, downwards to read the older ones.
  const Vec2 from{port.Center().x, port.y + 30};
  const Vec2 way{0, -140};
  InputQueue::PointerDown(from);
  Step();
  for (int i = 1; i <= kMoves; ++i) {
    Say("第" + std::to_string(12 + i) + "声驼铃");
    InputQueue::PointerMove(from + way * (static_cast<float>(i) / kMoves));
    Step(2);
  }
  Step(10);
  const float pulled = content->WorldRect().Max().y - top;
  Picture("chat-dragged-while-lines-come");
  LetGo();
  for (int i = 1; i <= 5; ++i) {
    Say("第" + std::to_string(22 + i) + "声驼铃");
    Step(10);
  }

  EXPECT_NEAR(pulled, way.y, 1);
  EXPECT_THAT(clicks, testing::IsEmpty());
  // Let go up there, the list keeps the reader's place while lines still come.
  EXPECT_GT(view->VerticalPosition(), 0.1f);
  EXPECT_NEAR(content->WorldRect().Max().y, top + way.y, 1);
}

}  // namespace
