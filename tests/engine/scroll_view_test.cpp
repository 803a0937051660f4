#include "engine/widgets/scroll_view.h"

#include "engine/gallery.h"
#include "engine/input/event_trigger.h"
#include "engine/input/input_queue.h"
#include "engine/scene/frame.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/button.h"

using namespace Engine;

namespace {

// Twenty rows of 100 in a view of 400.
class Scrolling : public Gallery {
 protected:
  Scrolling() {
    for (const auto row : _content->GetComponentsInChildren<Button>()) row->onClick.Add([this] { ++_clicks; });
  }

  float Scrolled() const { return _content->AnchoredPosition().y; }

  void Fling(float step) {
    PressAt(_middle);
    for (const float steps : {1.0f, 2.0f, 3.0f}) MoveTo(_middle + Vec2(0, step * steps));
    ReleaseAt(_middle + Vec2(0, step * 3));
  }

  Handle<ScrollView> _view = Get<ScrollView>("rows");
  Handle<Node> _content = _view->Content();
  Vec2 _middle = MiddleOf(At("rows")) + Vec2(0, 50);
  int _clicks = 0;
};

}  // namespace

TEST_F(Scrolling, ADragMovesTheContentInsteadOfClickingTheRow) {
  Vec2 announced{-1};
  _view->onValueChanged.Add([&](Vec2 position) { announced = position; });
  DragBy(_middle, {30, 160});
  StepSeconds(1);
  EXPECT_EQ(_content->AnchoredPosition(), Vec2(0, 160));
  EXPECT_FLOAT_EQ(announced.y, 0.9f);
  EXPECT_EQ(_clicks, 0);
  DragBy(_middle + Vec2(0, 30), {0, 5});
  EXPECT_EQ(_clicks, 1);
}

TEST_F(Scrolling, ARowWithADragEntryKeepsItsDrag) {
  float dragged = 0;
  _content->At("row1")->AddComponent<EventTrigger>()->Add(PointerEventKind::Drag,
                                                          [&](const PointerEvent& event) { dragged += event.delta.y; });
  DragBy(_middle, {0, 160});
  EXPECT_EQ(dragged, 160);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Scrolling, AFlingGlidesUntilItStopsOrIsCaught) {
  Fling(30);
  StepSeconds(3);
  const float rest = Scrolled();
  EXPECT_GT(rest, 250);
  EXPECT_EQ(_view->Velocity(), Vec2(0));

  Fling(30);
  ClickAt(_middle);
  const float caught = Scrolled();
  StepSeconds(1);
  EXPECT_EQ(Scrolled(), caught);
  EXPECT_EQ(_clicks, 0);
}

// A list that code scrolls over a while, as a chat follows its newest line, is the finger's once it drags.
TEST_F(Scrolling, ADragTakesOverFromAScrollThatCodeSetGoing) {
  const Handle<ScrollView> view = _view;
  Tweens::To<float>(
      view, [view] { return view->VerticalPosition(); }, [view](float to) { view->SetVerticalPosition(to); }, 0, 1);
  StepFrames(5);
  ASSERT_GT(Scrolled(), 0);
  PressAt(_middle);
  MoveTo(_middle - Vec2(0, 40));
  const float caught = Scrolled();
  MoveTo(_middle - Vec2(0, 80));
  MoveTo(_middle - Vec2(0, 120));
  StepSeconds(0.4f);
  EXPECT_EQ(Scrolled(), caught - 80);
  ReleaseAt(_middle - Vec2(0, 120));
  StepSeconds(1);
  EXPECT_EQ(Scrolled(), caught - 80);
  EXPECT_EQ(_clicks, 0);
}

TEST_F(Scrolling, ContentPassesItsEndsOnlyWhenElasticAndComesToRestAtThem) {
  for (const bool elastic : {true, false}) {
    _view->elastic = elastic;
    _view->SetVerticalPosition(1);
    DragBy(_middle, {0, -300});
    EXPECT_EQ(Scrolled() < 0, elastic);
    EXPECT_GT(Scrolled(), -150);
    StepSeconds(1);
    EXPECT_EQ(_view->VerticalPosition(), 1);

    _view->SetVerticalPosition(0.3f);
    Fling(100);
    StepSeconds(1.5f);
    EXPECT_EQ(_view->VerticalPosition(), 0);
    TakeRedrawRequest();
    StepFrames();
    EXPECT_FALSE(TakeRedrawRequest());
  }
}

TEST_F(Scrolling, TheWheelStopsAtTheEndsAndAlsoTurnsASidewaysView) {
  MoveTo(_middle);
  InputQueue::Wheel({0, 5});
  InputQueue::Wheel({0, -2});
  MoveTo(MiddleOf(At("strip")));
  InputQueue::Wheel({0, -1});
  StepFrames();
  EXPECT_EQ(Scrolled(), 200);
  EXPECT_EQ(At("strip/cards")->AnchoredPosition(), Vec2(-100, 0));
}

TEST_F(Scrolling, TheScrollbarAndThePositionFollowTheContent) {
  const auto handle = At("rows/bar/handle");
  EXPECT_NEAR(handle->Size().y, 80, 0.01);
  DragBy(MiddleOf(handle), {0, -160});
  EXPECT_NEAR(Scrolled(), 800, 0.1);

  _content->At("row0")->Instantiate(_content);
  _view->SetVerticalPosition(0);
  EXPECT_NEAR(Scrolled(), 1700, 0.1);

  while (_content->ChildCount() > 2) _content->ChildAt(0)->DestroyNow();
  StepFrames();
  EXPECT_NEAR(Scrolled(), 0, 0.1);
  EXPECT_EQ(_view->VerticalPosition(), 0);
  EXPECT_FALSE(At("rows/bar")->IsActive());
}

TEST_F(Scrolling, NestedViewsShareDragsByDirection) {
  const auto strip = At("strip");
  strip->SetParent(_content);
  strip->SetSiblingIndex(1);
  StepFrames();
  DragBy(_middle, {-60, 10});
  DragBy(_middle, {-10, 40});
  EXPECT_EQ(strip->At("cards")->AnchoredPosition().x, -60);
  EXPECT_EQ(Scrolled(), 40);
}
