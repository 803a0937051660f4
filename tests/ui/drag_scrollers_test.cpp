/*
 * Drives a paged scroller and a looping number wheel with simulated presses, moves, releases and
 * wheel notches, and reads back where the content or the cells end up. Paging checks dragging, the
 * glide after a release, clamping to the hidden length and when the change callback fires. Wheel
 * checks how far a drag must go before the cells move on by one and how the numbers wrap. Both
 * fixtures step a frame after spawning, before anything is measured.
 */
#include "engine/draw/text.h"
#include "engine/input/input_queue.h"
#include "engine/widgets/scroll_view.h"
#include "ui/on_canvas.h"
#include "ui/scrollers/loop_scroll_view.h"
#include "ui/scrollers/scroll_page.h"

using namespace Engine;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace {

// A content of 1000 in a viewport of 400: 600 of it hidden.
struct Paging : OnCanvas {
  Paging() {
    page = Spawn(R"(
      <node name="page" size="400 400">
        <Image color="#223344"/>
        <ScrollPage viewport="view" content="view/content" scrollSensitivity="40"/>
        <node name="view" anchor="fill" inset="0"><Mask/><node name="content" anchor="fill-top" size="0 1000"/></node>
      </node>)",
                 canvas)
               ->GetComponent<ScrollPage>();
    page->onValueChanged.Add([this] { ++changes; });
    StepFrames();
    // Spawning and the first frame may already have raised the event, so the count starts after
    // them.
    changes = 0;
  }

  float Y() const { return page->content->AnchoredPosition().y; }

  // Presses, moves by each way in turn and lets go there; then lists what each frame moved by itself.
  std::vector<float> Fling(std::vector<float> ways) {
    Vec2 at = MiddleOf(page->GetNode());
    PressAt(at);
    for (const float way : ways) MoveTo(at += Vec2(0, way));
    // Read after the last move, so the drag itself does not count as glide.
    float before = Y();
    ReleaseAt(at);
    std::vector<float> glide;
    for (int frame = 0; frame < 40; ++frame) {
      // The first round reads what the release itself moved, and the later ones step a frame
      // before reading. Frames without movement are left out, and 40 rounds outlast the longest
      // glide expected, which has 15 entries.
      if (frame > 0) StepFrames();
      if (Y() != before) glide.push_back(Y() - before);
      before = Y();
    }
    return glide;
  }

  Handle<ScrollPage> page;
  int changes = 0;
};

}  // namespace

TEST_F(Paging, TheContentFollowsThePointerAndAReleaseGlidesOnMoreSlowlyEachFrame) {
  // The release is still, so the speed is the last three movements over four.
  struct Case {
    float start;
    std::vector<float> ways;
    std::vector<float> glide;
  };
  // Traced for the first case: 60 + 60 + 40 is 160, over four gives 40. The drag covers 180 and
  // the glide 193, which ends at 373, short of 600, so no clamping disturbs the numbers.
  const std::vector<Case> cases{
      // 40: only the last movements count.
      {0, {20, 60, 60, 40}, {34, 29, 25, 21, 18, 15, 12, 10, 8, 6, 5, 4, 3, 2, 1}},
      // -7.5
      {300, {-10, -10, -10}, {-6, -5, -4, -3, -2, -1}},
      // 10, from two movements.
      {0, {20, 20}, {8, 6, 5, 4, 3, 2, 1}},
      // 1.2, and 1.0
      {0, {10, -5.2f}, {1}},
      {0, {10, -6}, {}},
  };
  for (const Case& each : cases) {
    // 1 is the top and 0 the bottom, so a start of 300 is asked for as 0.5.
    page->SetVerticalNormalizedPosition(1 - each.start / 600);
    const float start = Y();
    float dragged = 0;
    for (const float way : each.ways) dragged += way;
    EXPECT_THAT(Fling(each.ways), Pointwise(FloatNear(1e-3f), each.glide)) << each.start;
    float glided = 0;
    for (const float step : each.glide) glided += step;
    EXPECT_NEAR(Y(), start + dragged + glided, 1e-3f);
    EXPECT_EQ(page->Velocity(), 0);
  }
}

TEST_F(Paging, APressCatchesAGlide) {
  // This glide runs out inside Fling. The drag of 30 below starts the one to be caught: 30 over
  // four is 7.5, enough to carry on without the second press.
  Fling({40, 40, 40});
  const Vec2 at = MiddleOf(page->GetNode());
  PressAt(at);
  MoveTo(at + Vec2(0, 30));
  ReleaseAt(at + Vec2(0, 30));
  PressAt(at);
  const float caught = Y();
  StepFrames(10);
  EXPECT_EQ(Y(), caught);
  ReleaseAt(at);
}

TEST_F(Paging, MovesStayWithinTheHiddenLengthAndAlwaysSaySo) {
  // OffsetContent reports each call, even a move of 0 or one cut short at an end.
  page->OffsetContent(0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Y(), 0);
  page->OffsetContent(-50);
  page->OffsetContent(900);
  EXPECT_EQ(Y(), 600);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(page->GetVerticalNormalizedPosition(), 0);

  page->SetVerticalNormalizedPosition(1.5f);
  EXPECT_EQ(Y(), 0);
  EXPECT_EQ(changes, 4);
  // Unlike OffsetContent, this stays silent when the content is already at the place asked for.
  page->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(changes, 4);
  // 600 * (1 - 0.25) is 450.
  page->SetVerticalNormalizedPosition(0.25f);
  EXPECT_EQ(Y(), 450);
}

TEST_F(Paging, ASmallerContentIsPutRightOnceAndAShortOneNeverMoves) {
  page->SetVerticalNormalizedPosition(0);
  StepFrames();
  changes = 0;
  // The hidden length drops from 600 to 300 while the content stands at 600, so it is pulled back
  // to 300, with one notice over the three frames.
  page->content->SetSizeDelta({0, 700});
  StepFrames(3);
  EXPECT_EQ(Y(), 300);
  EXPECT_EQ(changes, 1);

  // 300 in a viewport of 400 hides nothing. The length is then 0 and not negative, and the
  // position reads 0 although the content is at its top.
  page->content->SetSizeDelta({0, 300});
  StepFrames();
  EXPECT_EQ(Y(), 0);
  EXPECT_EQ(page->CaculateDeltaSize(), 0);
  EXPECT_EQ(page->GetVerticalNormalizedPosition(), 0);
  Fling({40, 40, 40});
  EXPECT_EQ(Y(), 0);
}

TEST_F(Paging, TheWheelMovesBySensitivityANotch) {
  // The pointer has to be over the page for the page to get the wheel. Two notches of 40 give 80,
  // and one back leaves 40.
  InputQueue::PointerMove(MiddleOf(page->GetNode()));
  InputQueue::Wheel({0, 2});
  StepFrames();
  EXPECT_EQ(Y(), 80);
  InputQueue::Wheel({0, -1});
  StepFrames();
  EXPECT_EQ(Y(), 40);
}

namespace {

// Five cells 62 apart, each with a number.
struct Wheel : OnCanvas {
  Wheel() {
    wheel = Spawn(R"(
      <node name="wheel" size="200 310">
        <Image color="#223344"/>
        <ScrollView elastic="false"/>
        <LoopScrollView/>
        <node name="Viewport" anchor="fill" inset="0">
          <Mask/>
          <node name="Content" anchor="fill-top" size="0 310">
            <VerticalLayout stretch="true"/>
            <node size="0 62" repeat="5"><Text fontSize="30"/></node>
          </node>
        </node>
      </node>)",
                  canvas)
                ->GetComponent<LoopScrollView>();
    StepFrames();
  }

  // Lists the numbers in child order, so front and back are the two ends of the wheel as it now
  // stands.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> numbers;
    for (const auto cell : wheel->GetNode()->At("Viewport/Content")->Children()) {
      numbers.push_back(cell->GetComponent<Text>()->GetText());
    }
    return numbers;
  }

  // In steps of 10 units, so the drag is well under way before any step.
  void Drag(float way) {
    const Vec2 from = MiddleOf(wheel->GetNode());
    PressAt(from);
    // A way shorter than 10 would make no moves at all. A way of 200 makes 20, and the first move
    // past a pitch of 62 comes at 70, then at 140.
    const int steps = static_cast<int>(std::abs(way) / 10);
    for (int i = 1; i <= steps; ++i) MoveTo(from + Vec2(0, way * static_cast<float>(i) / static_cast<float>(steps)));
    ReleaseAt(from + Vec2(0, way));
  }

  Handle<LoopScrollView> wheel;
};

}  // namespace

TEST_F(Wheel, CellsShowTheFirstNumbersWithTheLastCellFirst) {
  EXPECT_THAT(Numbers(), ElementsAre("4", "0", "1", "2", "3"));
}

TEST_F(Wheel, ADragStepsOnceForEachPitchItHasPassed) {
  Drag(-30);
  EXPECT_EQ(wheel->Index(), 12);
  Drag(-70);
  EXPECT_EQ(wheel->Index(), 11);
  EXPECT_EQ(Numbers().front(), "11");
  EXPECT_TRUE(log.Mentions("TopToBottom"));

  // Two steps; the last 60 units wait for more.
  Drag(200);
  EXPECT_EQ(wheel->Index(), 13);
  EXPECT_EQ(Numbers().back(), "13");
  EXPECT_TRUE(log.Mentions("BottomToTop"));
  EXPECT_TRUE(log.Mentions("UP"));
}

TEST_F(Wheel, TheNumbersGoRoundBothWays) {
  Drag(70);
  EXPECT_EQ(Numbers().back(), "13");
  // Together with the drag before it this makes fifteen steps, which bring the index from 12 round
  // to 12 again.
  for (int step = 1; step < 15; ++step) Drag(70);
  EXPECT_EQ(wheel->Index(), 12);
  Drag(-70);
  Drag(-70);
  EXPECT_EQ(Numbers().front(), "10");
}
