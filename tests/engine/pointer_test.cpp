#include <gmock/gmock.h>

#include "engine/input/event_trigger.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "support/gestures.h"
#include "support/log_capture.h"
#include "support/stage.h"

using namespace Engine;
using enum PointerEventKind;

namespace {

constexpr std::array kKindNames{"enter", "exit", "down", "up", "click", "begin", "drag", "end", "drop", "wheel"};
constexpr Vec2 kMiddle{360, 640};

class Pointing : public testing::Test {
 protected:
  static void On(Handle<Node> node, PointerEventKind kind, Action action) {
    if (!node->GetComponent<EventTrigger>()) node->AddComponent<EventTrigger>();
    node->GetComponent<EventTrigger>()->Add(kind, [action](const PointerEvent&) { action(); });
  }

  void Record(Handle<Node> node, std::initializer_list<PointerEventKind> kinds) {
    for (const PointerEventKind kind : kinds) {
      On(node, kind, [this, line = node->Name() + ":" + kKindNames[static_cast<int>(kind)]] {
        _heard += (_heard.empty() ? "" : " ") + line;
      });
    }
  }

  std::string Heard() { return std::exchange(_heard, ""); }

  Handle<Node> _page = Spawn(R"(<node name="page" size="600 600"><Image/>
      <node name="item"><node name="icon"><Image/></node></node>
      <node name="slot" pos="200 0"><Image/></node></node>)");
  Handle<Node> _item = _page->At("item");
  Handle<Node> _slot = _page->At("slot");
  std::string _heard;
  LogCapture _log;
};

}  // namespace

TEST(HitTesting, FindsTheTopmostGraphicThatStopsThePointer) {
  const std::pair<const char*, bool> covers[] = {
      {R"(<node><Image/></node>)", true},
      {R"(<node><PointerArea/></node>)", true},
      {R"(<node><Button/></node>)", true},
      {R"(<node><Text text="字"/></node>)", false},
      {R"(<node><Image blocksPointer="false"/></node>)", false},
      {R"(<node active="false"><Image/></node>)", false},
      {R"(<node scale="0"><Image/></node>)", false},
      {R"(<node pos="80 0" size="20 200" rotation="90"><Image/></node>)", true},
      {R"(<node><OpacityGroup blocksPointer="false"/><node><Image/></node></node>)", false},
      {R"(<node pos="80 0"><Mask/><node pos="-80 0"><Image/></node></node>)", false},
      {R"(<node pos="80 0"><Mask/><node pos="-80 0"><Image maskable="false"/></node></node>)", true},
  };
  const auto floor = Spawn("<node><Image/></node>");
  for (const auto& [xml, stops] : covers) {
    const auto cover = Spawn(xml);
    EXPECT_EQ(HitTest(kMiddle) != floor, stops) << xml;
    cover->DestroyNow();
  }
}

TEST_F(Pointing, EachKindGoesToTheNearestNodeThatHandlesIt) {
  Record(_page, {Down, Up, Click, Wheel});
  Record(_item, {Enter, Exit, Down, Up});
  ClickOn(_item);
  EXPECT_EQ(Heard(), "item:enter item:down item:up page:click");
  InputQueue::Wheel({0, 1});
  InputQueue::PointerLeave();
  StepFrames();
  EXPECT_EQ(Heard(), "page:wheel item:exit");
}

TEST_F(Pointing, AClickMustEndOnTheNodeItBeganOn) {
  Record(_item, {Up, Click});
  Record(_slot, {Up, Click});
  DragBy(kMiddle, {200, 0});
  EXPECT_EQ(Heard(), "item:up");
  DragBy(kMiddle, {30, 0});
  EXPECT_EQ(Heard(), "item:up item:click");
}

TEST_F(Pointing, ADragBeginsAtTheThresholdAndDropsOnWhatIsUnderTheDraggedNode) {
  Record(_item, {Up, Click, BeginDrag, Drag, EndDrag, Drop});
  Record(_slot, {Drop});
  DragBy(kMiddle, {6, 6});
  EXPECT_EQ(Heard(), "item:up item:click");

  _item->SetAsLastSibling();
  On(_item, Drag, [&] { _item->SetWorldPosition({Input::MousePosition(), 0}); });
  DragBy(kMiddle, {200, 0});
  EXPECT_EQ(Heard(), "item:begin item:drag item:drag item:up slot:drop item:end");
}

TEST_F(Pointing, ADragOwnedFurtherUpReleasesThePressAndIsStillWatched) {
  Record(_page, {BeginDrag, Drag, EndDrag});
  Record(_item, {Up, Click, BeginDrag, EndDrag});
  DragBy(kMiddle, {0, 30});
  EXPECT_EQ(Heard(), "item:up item:begin page:begin page:drag page:drag item:end page:end");
}

TEST_F(Pointing, TheTouchLastsThroughTheFrameOfItsRelease) {
  std::optional<Vec2> touch;
  On(_item, Click, [&] { touch = Input::FirstTouch(); });
  InputQueue::PointerDown(kMiddle);
  ReleaseAt(kMiddle + 2.0f);
  EXPECT_EQ(touch, kMiddle + 2.0f);
  StepFrames();
  EXPECT_FALSE(Input::FirstTouch());
}

TEST_F(Pointing, APressEndsWithoutAClickWhenTheWindowOrTheNodeGoesAway) {
  Record(_item, {Up, Click});
  PressAt(kMiddle);
  InputQueue::ReleaseAll();
  ReleaseAt(kMiddle);
  EXPECT_EQ(Heard(), "item:up");

  PressAt(kMiddle);
  _item->SetActive(false);
  ReleaseAt(kMiddle);
  EXPECT_EQ(Heard(), "item:up");
}

TEST_F(Pointing, AnyHandlerMayDestroyEverything) {
  for (int kind = 0; kind < std::ssize(kKindNames); ++kind) {
    const auto root = Spawn(R"(<node size="600 600"><Image/><ScrollView content="row"/>
        <node name="row" size="600 900"><Button/><node name="icon"><Image/></node></node></node>)");
    for (const auto node : {root, root->At("row")}) {
      On(node, static_cast<PointerEventKind>(kind), [root] { root->DestroyNow(); });
    }
    if (kind == static_cast<int>(Drop)) On(root->At("row"), Drag, [] {});
    ClickAt(kMiddle);
    InputQueue::Wheel({0, 1});
    DragBy(kMiddle, {0, 100});
    MoveTo({0, 0});
    EXPECT_FALSE(root) << kKindNames[kind];
  }
  EXPECT_THAT(_log.Errors(), testing::IsEmpty());
}

TEST_F(Pointing, AFailingHandlerIsLoggedAndTheRestOfTheQueueGoesOn) {
  On(_item, Down, [] { throw std::runtime_error("broken"); });
  Record(_item, {Click});
  InputQueue::PointerDown(kMiddle);
  ReleaseAt(kMiddle);
  EXPECT_EQ(Heard(), "item:click");
  EXPECT_TRUE(_log.Mentions("broken"));
}

TEST(Keys, ATapWithinOneFrameIsHeldForThatFrameAndARepeatIsNoNewPress) {
  TapKey(Key::Back);
  EXPECT_TRUE(Input::IsKeyHeld(Key::Back));
  StepFrames();
  EXPECT_FALSE(Input::IsKeyHeld(Key::Back));

  for (const bool first : {true, false}) {
    InputQueue::KeyDown(Key::Back);
    StepFrames();
    EXPECT_TRUE(Input::IsKeyHeld(Key::Back));
    EXPECT_EQ(Input::WasKeyPressed(Key::Back), first);
  }
  InputQueue::ReleaseAll();
  StepFrames();
  EXPECT_FALSE(Input::IsKeyHeld(Key::Back));
}
