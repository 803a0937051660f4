/*
 * Simulated clicks drive buttons and pointer events on a small stage, and a string records the
 * outcome. A click passes through the input queue and a short step of frames, and listeners made
 * by Note append their letters. An action that waits for the click feedback therefore shows up
 * only after a later StepSeconds.
 */
#include "foundation/buttons.h"

#include <gmock/gmock.h>

#include "engine/input/input_queue.h"
#include "engine/sound/sound_source.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "foundation/pointer_events.h"
#include "foundation/positions.h"
#include "support/sounds.h"
#include "support/stage.h"

namespace {

using namespace Engine;
using namespace Utils;

struct Pointing : testing::Test {
  void Click(Vec2 point) {
    InputQueue::PointerDown(point);
    InputQueue::PointerUp(point);
    StepFrames();
  }
  void Click(Handle<Node> node) { Click(node->WorldPosition()); }
  auto Note(char letter) {
    return [this, letter](const auto&...) { notes += letter; };
  }

  Handle<Node> canvas = Spawn(R"(<node name="Canvas" anchor="fill" size="0 0">
      <node name="left" pos="-200 0" tag="ground"><Image/><Collider/></node>
      <node name="right" pos="200 0" scale="2 2"><Image/><Collider/></node></node>)");
  Handle<Node> left = canvas->At("left"), right = canvas->At("right");
  std::string notes;
};

TEST_F(Pointing, TheLatestActionRunsOnceAfterTheFeedback) {
  ButtonEvent(right, Note('a'));
  ButtonEventCall(right, [this](Handle<Button> button) {
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(right->LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(GetClickObj(), right);
    notes += 'b';
  });
  Click(right);
  EXPECT_GT(right->LocalScale().x, 2);
  Tween::KillAllOf(right);
  Click(right);
  EXPECT_EQ(notes, "");
  StepSeconds(1);
  // Two clicks give one b: the first action went with its killed tween, and ButtonEventCall had
  // already replaced the a.
  EXPECT_EQ(notes, "b");

  ButtonEvent(right, nullptr);
  Click(right);
  StepSeconds(1);
  EXPECT_EQ(notes, "b");
  EXPECT_EQ(right->GetComponent<Button>()->onClick.Count(), 1u);
}

TEST_F(Pointing, ClickSoundsOverlapOnSourcesThatAreReusedAndAFailingOneLetsTheClickAct) {
  std::vector<std::string> asked;
  SetSoundLoader([&asked](const std::string& path) {
    asked.push_back(path);
    if (asked.size() == 1) throw std::runtime_error("a script failed");
    return Beep();
  });
  ButtonEvent(left, Note('l'));
  ButtonEvent(right, Note('r'));
  Click(left);
  StepSeconds(0.2f);
  EXPECT_EQ(notes, "l");
  for (const auto node : {left, right}) Click(node);
  ButtonUnset(right);
  StepSeconds(1);
  Click(left);
  // The last click adds no l because its feedback has had no time to end, while r ran although
  // ButtonUnset came first.
  EXPECT_EQ(notes, "llr");
  EXPECT_EQ(canvas->At("BtnClickSoundObj")->GetComponents<SoundSource>().size(), 2u);
  // Four clicks ask three times: the first fails, the two overlapping ones ask once each, and the
  // last finds its sound loaded.
  EXPECT_EQ(asked, std::vector<std::string>(3, "etc_p/click"));
}

TEST_F(Pointing, EventsReplaceOrJoinThoseOfTheirKind) {
  EXPECT_EQ(EventCancel(left), left);
  OnEvent(left, PointerEventKind::Down, Note('a'));
  OnEvent(left, PointerEventKind::Down, Note('b'));
  AddTriggersListener(left, PointerEventKind::Down, Note('c'));
  OnEvent(left, PointerEventKind::Up, Note('u'));
  Click(left);
  // The first click gave bcu. Cancelling Down removes b but not the joined c, so this one adds cu.
  Click(EventCancel(left, PointerEventKind::Down));
  Click(EventCancel(left));
  EXPECT_EQ(notes, "bcucu");
}

TEST_F(Pointing, ThePointerIsFoundInANodesSpaceAndOnTaggedGround) {
  const auto marker = Node::Create("marker");
  marker->SetWorldPosition(Vec3(0));
  Click({580, 600});
  StepFrames();
  EXPECT_THROW(TouchPosition(), std::out_of_range);
  // The centre of right is at (560, 640) and its scale is 2: (580 - 560) / 2 = 10 and (600 - 640)
  // / 2 = -20.
  EXPECT_EQ(CurClickPosition(right), Vec2(10, -20));
  ObjCastRayPosition(marker, "ground");
  EXPECT_FALSE(CheckIsInCarmera(marker));

  Click({170, 640});
  ObjCastRayPosition(marker, "ground");
  EXPECT_TRUE(CheckIsInCarmera(marker));
  EXPECT_NEAR(ObjPositonToUILocalPosition(marker, left).y, 0.1f, 1e-3);
}

TEST_F(Pointing, NodesThatTouchAreInRangeButDoNotOverlap) {
  right->SetLocalPosition({-100, 100, 0});
  EXPECT_TRUE(CheckInRange(left, right));
  EXPECT_FALSE(IsRectTransformOverlap(left, right));
  right->SetLocalPosition({-101, 99, 30});
  // Depth counts here: offsets of 99, 99 and 30 make 143.2, against 141.4 for the 100 and 100
  // above.
  EXPECT_FALSE(CheckInRange(left, right));
  EXPECT_TRUE(IsRectTransformOverlap(left, right));
}

}  // namespace
