/*
 * Tests the small behaviours that hang on interface nodes: press repeat, joystick, countdown bar,
 * idle motions and listeners. A test spawns its node from xml under the canvas, sends pointer
 * input or lets frames pass, and compares what the callbacks noted or where the node has come to.
 * Time is the game's own at 20 ms a frame, so the expected times are whole frames or leave room
 * for some. The countdown tests share a fixture whose node starts inactive and is switched on by
 * the bar.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/draw/image.h"
#include "engine/input/input_queue.h"
#include "engine/widgets/toggle.h"
#include "foundation/clocks.h"
#include "ui/animation/src_animator.h"
#include "ui/behaviours/btn_press.h"
#include "ui/behaviours/listeners.h"
#include "ui/behaviours/motions.h"
#include "ui/behaviours/move_stick.h"
#include "ui/behaviours/progress_bar.h"
#include "ui/behaviours/roaming_sprite_player.h"
#include "ui/behaviours/screen_fade.h"
#include "ui/on_canvas.h"

using namespace Engine;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;

namespace {

struct Behaviours : OnCanvas {
  Handle<Node> Make(const std::string& xml) { return Spawn(xml, canvas); }
};

TEST_F(Behaviours, AHeldButtonRepeatsOnceTheGapHasPassedAndStopsOnRelease) {
  const Handle<Node> button = Make(R"(<node size="120 120"><Image/></node>)");
  std::vector<int64_t> repeats;
  Utils::OnPress(
      button, [&] { repeats.push_back(Utils::CurTimeOfMills()); }, 100);
  int downs = 0, ups = 0;
  button->GetComponent<BtnPress>()->OnPreeDown([&] { ++downs; });
  button->GetComponent<BtnPress>()->OnPressCancel([&] { ++ups; });

  const int64_t pressed = Utils::CurTimeOfMills();
  PressAt(MiddleOf(button));
  StepFrames(20);
  ReleaseAt(MiddleOf(button));
  // 400 ms more with the pointer up would hold three further repeats if the release did not stop
  // them.
  const size_t held = repeats.size();
  StepFrames(20);

  EXPECT_EQ(std::tuple(downs, ups), std::tuple(1, 1));
  EXPECT_EQ(repeats.size(), held);
  ASSERT_GE(repeats.size(), 3u);
  // The first repeat comes with the press and does not wait for the gap.
  EXPECT_LE(repeats[0] - pressed, 40);
  std::vector<int64_t> gaps;
  for (size_t i = 1; i < repeats.size(); ++i) gaps.push_back(repeats[i] - repeats[i - 1]);
  // The first frame that is more than 100 ms on, at 20 ms a frame.
  EXPECT_THAT(gaps, Each(120));
  EXPECT_EQ(button->LocalScale(), Vec3(1));
}

TEST_F(Behaviours, AHeldButtonRepeatsAsOftenWithTheLoopRestingAsAwake) {
  const Handle<Node> button = Make(R"(<node size="120 120"><Image/></node>)");
  int repeats = 0;
  Utils::OnPress(
      button, [&] { ++repeats; }, 100);
  const auto repeatsIn = [&](void (*letPass)(float)) {
    repeats = 0;
    PressAt(MiddleOf(button));
    letPass(3);
    ReleaseAt(MiddleOf(button));
    // Longer than the gap, so the second run's first press is not held back by the last repeat of
    // the run before. A repeat after the release would be counted too.
    StepSeconds(1);
    return repeats;
  };
  const int awake = repeatsIn(StepSeconds);
  EXPECT_EQ(repeatsIn(StepResting), awake);
  // A repeat each 120 ms gives 25 in 3 s.
  EXPECT_GE(awake, 25);
}

TEST_F(Behaviours, APressSoonAfterARepeatWaitsForTheGap) {
  const Handle<Node> button = Make(R"(<node size="120 120"><Image/></node>)");
  int repeats = 0;
  Utils::OnPress(
      button, [&] { ++repeats; }, 100);
  ClickAt(MiddleOf(button));
  ASSERT_EQ(repeats, 1);
  StepFrames(1);
  PressAt(MiddleOf(button));
  // About 60 ms after the click's repeat, still inside the gap. Four frames more make 140, and the
  // waiting press is raised without a new one.
  StepFrames(2);
  EXPECT_EQ(repeats, 1);
  StepFrames(4);
  EXPECT_EQ(repeats, 2);
  ReleaseAt(MiddleOf(button));
}

TEST_F(Behaviours, EveryPressRaisesOnceEvenWhenItEndsWithinAFrame) {
  const Handle<Node> button = Make(R"(<node size="120 120"><Image/></node>)");
  std::vector<std::string> heard;
  Utils::OnPress(
      button, [&] { heard.push_back("press"); }, 100);
  button->GetComponent<BtnPress>()->OnPressCancel([&] { heard.push_back("up"); });
  const auto tapWithinAFrame = [&] {
    // Both are queued before the frame runs, so at its end the pointer is already up. Looking only
    // at whether it is held would miss the press.
    InputQueue::PointerDown(MiddleOf(button));
    InputQueue::PointerUp(MiddleOf(button));
    StepFrames(1);
  };
  tapWithinAFrame();
  // Sooner than the gap after the last one, and then held past it.
  tapWithinAFrame();
  PressAt(MiddleOf(button));
  // Long enough for the press that waits for the gap, too short for a second repeat after it.
  StepFrames(5);
  ReleaseAt(MiddleOf(button));
  EXPECT_THAT(heard, ElementsAre("press", "up", "press", "up", "press", "up"));
}

TEST_F(Behaviours, TheJoystickTellsTheAngleOfThePointerAndKeepsItsKnobInReach) {
  struct Case {
    Vec2 point;
    float degrees;
  };
  // Degrees run counterclockwise from the right, from 0 to below 360: down and left is 225 and not
  // -135. The middle has no angle and gives 0.
  for (const Case& each : {Case{{10, 0}, 0}, Case{{0, 10}, 90}, Case{{-10, 0}, 180}, Case{{0, -10}, 270},
                           Case{{-10, -10}, 225}, Case{{0, 0}, 0}}) {
    EXPECT_FLOAT_EQ(MoveStick::AngleOf(each.point), each.degrees) << each.point.x << ", " << each.point.y;
  }

  const Handle<Node> stick =
      Make(R"(<node size="100 100"><Image/><MoveStick/><node name="knob" size="40 40"/></node>)");
  std::vector<float> angles;
  int ends = 0;
  stick->GetComponent<MoveStick>()->onDrag = [&](float angle) { angles.push_back(angle); };
  stick->GetComponent<MoveStick>()->onEndDrag = [&] { ++ends; };
  EXPECT_FLOAT_EQ(stick->GetComponent<MoveStick>()->GetRadius(), 50);

  const Vec2 middle = MiddleOf(stick);
  PressAt(middle);
  MoveTo(middle + Vec2(30, 0));
  // This is 100 from the middle and so beyond the radius of 50: the knob stops halfway, at 30, 40.
  // The angle is still the pointer's, 53.13 degrees.
  MoveTo(middle + Vec2(60, 80));
  StepFrames(1);
  const Vec3 knob = stick->At("knob")->LocalPosition();
  EXPECT_NEAR(knob.x, 30, 1e-3f);
  EXPECT_NEAR(knob.y, 40, 1e-3f);
  ASSERT_FALSE(angles.empty());
  EXPECT_NEAR(angles.back(), 53.13f, 0.01f);
  ReleaseAt(middle + Vec2(60, 80));
  EXPECT_EQ(stick->At("knob")->LocalPosition(), Vec3(0));
  EXPECT_EQ(ends, 1);
}

struct Countdown : Behaviours {
  Countdown()
      : node(Make(R"(<node size="400 60" active="false">
                       <ProgressBar/>
                       <node name="bar"><node name="val"><Image fill="left"/></node></node>
                       <node name="Text"><Text/></node>
                     </node>)")),
        bar(node->GetComponent<ProgressBar>()) {}

  std::string Caption() const { return node->At("Text")->GetComponent<Text>()->GetText(); }

  Handle<Node> node;
  Handle<ProgressBar> bar;
  std::vector<std::string> calls;
};

TEST_F(Countdown, SaysWhatIsLeftAndEndsWhenTheClockSays) {
  // The countdown reads the clock in whole seconds, so it starts just after one begins.
  StepUntil([] { return Utils::CurTimeOfMills() % 1000 < 50; });
  bar->Show(
      5, [&] { calls.push_back("revive"); }, "复活");
  EXPECT_TRUE(node->IsActive());
  EXPECT_EQ(Caption(), "剩余5秒后复活");
  EXPECT_EQ(std::tuple(bar->leftSec, bar->totalSec), std::tuple(5, 5));
  // Begun less than 50 ms into a second, this ends before 2.25: two whole seconds gone, three
  // left. Begun at 0.9, it would reach 3.1 and leave two.
  StepSeconds(2.2f);
  EXPECT_EQ(Caption(), "剩余3秒后复活");
  StepSeconds(3);
  EXPECT_FALSE(node->IsActive());
  EXPECT_THAT(calls, ElementsAre("revive"));
}

TEST_F(Countdown, OfNoSecondsEndsAtOnceAndASecondOneReplacesTheFirst) {
  bar->Show(
      0, [&] { calls.push_back("now"); }, "");
  StepFrames(2);
  EXPECT_THAT(calls, ElementsAre("now"));
  EXPECT_FALSE(node->IsActive());

  bar->Show(
      5, [&] { calls.push_back("first"); }, "");
  StepSeconds(1);
  bar->Show(
      5, [&] { calls.push_back("second"); }, "");
  // The bar may begin anywhere within a second here, so its 5 s may end after little more than 4.
  // At 3.4 it must still run, and by 5.4 both countdowns would be over, yet only the second calls
  // back.
  StepSeconds(3.4f);
  EXPECT_TRUE(node->IsActive());
  StepSeconds(2);
  EXPECT_THAT(calls, ElementsAre("now", "second"));
}

TEST_F(Behaviours, FloatingDriftsWithinItsGapOnlyWhileShown) {
  const Handle<Node> node = Make(R"(<node pos="0 100"><Floating y="true" gap="10"/></node>)");
  std::vector<float> heights;
  for (int frame = 0; frame < 250; ++frame) {
    StepFrames(1);
    heights.push_back(node->LocalPosition().y);
  }
  EXPECT_GE(std::ranges::min(heights), 100 - 1e-3f);
  EXPECT_LE(std::ranges::max(heights), 119 + 1e-3f);
  EXPECT_GT(std::ranges::max(heights), 105);
  EXPECT_EQ(node->LocalPosition().x, 0);

  node->SetActive(false);
  const float resting = node->LocalPosition().y;
  StepFrames(20);
  EXPECT_EQ(node->LocalPosition().y, resting);
  node->SetActive(true);
  StepFrames(20);
  EXPECT_NE(node->LocalPosition().y, resting);
}

TEST_F(Behaviours, FadeShowPlaysItsFolderAndMovesAfterEachPass) {
  const Handle<Node> node = Make(R"(<node size="40 40"><FadeShow path="animation/firefly"/></node>)");
  const Handle<SrcAnimator> animator = node->GetComponent<SrcAnimator>();
  // The xml names no SrcAnimator; FadeShow has added it itself by now.
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->Clips().size(), 8u);
  std::set<std::pair<float, float>> places;
  for (int frame = 0; frame < 600; ++frame) {
    StepFrames(1);
    places.insert({node->LocalPosition().x, node->LocalPosition().y});
  }
  // The set keeps equal places once, so more than one means that the node has moved in the 12 s.
  EXPECT_GT(places.size(), 1u);
  for (const auto& [x, y] : places) {
    EXPECT_TRUE(x >= -360 && x < 360 && y >= -640 && y < 640) << x << ", " << y;
  }
}

TEST_F(Behaviours, ShrinkBreathesTheAlphaAFiftiethAStep) {
  const Handle<Image> image = Make(R"(<node><Image/><Shrink/></node>)")->GetComponent<Image>();
  std::vector<float> alphas;
  for (int frame = 1; frame <= 110; ++frame) {
    StepFrames(1);
    // The alpha falls by 0.01 a frame: 1 - 0.01 is 0.99 after the first and 1 - 100 * 0.01 is 0
    // after the hundredth.
    if (frame == 1 || frame == 100) alphas.push_back(image->GetColor().a);
  }
  EXPECT_THAT(alphas, ElementsAre(FloatNear(0.99f, 1e-4f), FloatNear(0, 1e-3f)));
  // Turned at the bottom, it rises by the same step.
  const float risen = image->GetColor().a;
  StepFrames(1);
  EXPECT_NEAR(image->GetColor().a - risen, 0.01f, 1e-4f);
}

TEST_F(Behaviours, ListenersHearTheirNodesAndRunOnceWhereThatIsTheRule) {
  EXPECT_FALSE(FadeHelper::GetInstance());

  int calls = 0;
  const Handle<Node> animated = Make("<node/>");
  Utils::AddAnimationEvent(animated, nullptr, [&] { ++calls; });
  animated->GetComponent<AnimationHelper>()->Call();
  // The callback is spent with the first call, so this one must run nothing.
  animated->GetComponent<AnimationHelper>()->Call();
  EXPECT_EQ(calls, 1);

  std::vector<bool> seen;
  const Handle<Node> watched = Make("<node/>");
  _SceneObjectActiveListener::ListenActiveEvent(watched, [&](bool on) { seen.push_back(on); });
  watched->SetActive(false);
  watched->SetActive(true);
  // Two entries for two changes: starting to listen does not report the state the node was in.
  EXPECT_THAT(seen, ElementsAre(false, true));

  const Handle<Node> tab = Make(R"(<node size="80 80"><Image/><Toggle/><ToggleChange_BottomUI Object="page"/>
                                     <node name="page" active="false"/></node>)");
  tab->GetComponent<Toggle>()->SetOn(true);
  EXPECT_TRUE(tab->At("page")->IsActive());
  tab->GetComponent<Toggle>()->SetOn(false);
  EXPECT_FALSE(tab->At("page")->IsActive());
}

}  // namespace
