/*
 * Checks the timing, callbacks and lifetime of tweens by stepping frames of 0.02 seconds. The
 * fixture gives each test a node at the origin, a linear slide to x = 100, and a string in which
 * callbacks leave one letter each, so that their order and number can be compared. A handle that
 * turns false shows that its tween is gone.
 */
#include <gmock/gmock.h>

#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "support/log_capture.h"
#include "support/stage.h"

namespace {

using namespace Engine;
using Tweens::Axis;

struct Tweening : testing::Test {
  // From where the node is to x = 100.
  Handle<Tween> Slide(float seconds) {
    return Tweens::LocalMoveAxis(node, Axis::X, 100, seconds)->SetEase(Ease::Linear);
  }
  Action Note(char letter) {
    return [this, letter] { notes += letter; };
  }
  float X() const { return node->LocalPosition().x; }
  void SetUp() override { node->SetLocalPosition(Vec3(0)); }

  Handle<Node> node = Node::Create("node");
  std::string notes;
};

TEST(Ease, CurvesPassThroughTheirKnownPoints) {
  // The exponential curves must be exact at their ends: the bare formula gives 1 - 2^-10 for
  // OutExpo at 1, far outside the tolerance.
  const std::tuple<Ease, double, double> cases[] = {{Ease::OutQuad, 0.5, 0.75},      {Ease::OutExpo, 0.1, 0.5},
                                                    {Ease::OutExpo, 1, 1},           {Ease::InOutExpo, 0.45, 0.25},
                                                    {Ease::InOutExpo, 0.55, 0.75},   {Ease::InOutExpo, 0, 0},
                                                    {Ease::InOutSine, 1.0 / 3, 0.25}};
  for (const auto& [ease, time, progress] : cases) EXPECT_NEAR(Eased(ease, time), progress, 1e-9);
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndEndsExactly) {
  const auto tween = Slide(0.08f)->SetDelay(0.1f)->OnPlay(Note('p'))->OnUpdate(Note('u'));
  tween->OnStepComplete(Note('s'))->OnComplete(Note('c'));
  Tweens::LocalMoveAxis(node, Axis::Y, 7, 0.15f);
  StepSeconds(0.1f);
  // Moved after the delay but before the first update, so the slide starts from 20: one frame of
  // four covers a quarter of the remaining 80 and reaches 40.
  node->SetLocalPosition({20, 0, 0});
  StepFrames();
  EXPECT_FLOAT_EQ(X(), 40);
  StepFrames(3);
  EXPECT_EQ(node->LocalPosition(), Vec3(100, 7, 0));
  EXPECT_EQ(notes, "puuuusc");
  EXPECT_FALSE(tween);
}

TEST_F(Tweening, LoopsPausesAndIsKeptAfterCompletion) {
  const auto tween = Slide(0.2f)->SetLoops(2, LoopKind::Yoyo)->SetAutoKill(false)->OnPlay(Note('p'));
  tween->OnPause(Note('-'))->OnStepComplete(Note('s'))->OnComplete(Note('c'));
  // The first pass takes 0.2 seconds and the way back has run for 0.04, a fifth of it, hence 80.
  // The second Pause adds no note.
  StepSeconds(0.24f);
  tween->Pause()->Pause();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(X(), 80);
  tween->Play();
  StepSeconds(1);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(notes, "ps-psc");

  tween->SetLoops(Tween::kForever)->Restart();
  // Ten passes take 2 seconds; the eleventh runs forward again and has covered a fifth.
  StepSeconds(2.04f);
  EXPECT_FLOAT_EQ(X(), 20);
  notes.clear();
  // A tween without an end has no completion to report, even when asked to complete.
  tween->Kill(true);
  EXPECT_EQ(notes, "");
}

TEST_F(Tweening, EndedFromItsOwnUpdateItCompletesOnce) {
  const auto image = node->AddComponent<Image>();
  const auto bystander = Slide(9);
  for (const float seconds : {0.f, 5.f}) {
    image->SetFillAmount(1);
    Tweens::Fill(image, 0, seconds)->OnComplete(Note('c'))->OnUpdate([&] {
      // Completes the tween from inside its own update. The count of 1 shows that the bystander,
      // whose target is the node, is not touched.
      EXPECT_EQ(Tween::KillAllOf(image, true), 1);
    });
    StepFrames(2);
    EXPECT_EQ(image->FillAmount(), 0);
  }
  EXPECT_EQ(notes, "cc");
  EXPECT_TRUE(bystander);
}

TEST_F(Tweening, DiesSilentlyWithItsTarget) {
  const LogCapture log;
  const auto first = Slide(0)->OnUpdate([this] { node->DestroyNow(); })->OnComplete(Note('c'));
  const auto paused = Slide(1)->SetTarget(Node::Create("other"))->Pause();
  StepFrames(2);
  EXPECT_FALSE(first || paused);
  EXPECT_EQ(notes, "");
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(Tweening, AFailureCostsOnlyItsOwnTween) {
  const LogCapture log;
  // Takes whatever arguments it is given, so it serves both as a setter and as a callback.
  const auto fail = [](auto...) { throw std::runtime_error("broken"); };
  Tweens::To(
      node, [] { return 0.f; }, fail, 1.f, 1);
  Tweens::Delay(node, 0)->OnComplete(fail);
  Slide(0.1f);
  StepSeconds(0.1f);
  EXPECT_EQ(X(), 100);
  // One error for each failing tween over five frames: a broken setter is not tried again.
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(Tweening, APunchSwellsAndReturnsToItsScale) {
  node->SetLocalScale(Vec3(2));
  for (const float seconds : {0.05f, 1.f}) {
    const auto punch = Tweens::PunchScale(node, Vec3(0.1f), seconds);
    StepFrames();
    EXPECT_GT(node->LocalScale().x, 2.05f);
    while (punch) StepFrames();
    EXPECT_EQ(node->LocalScale(), Vec3(2));
  }
}

TEST(Tweens, WholeNumbersCrossTheirWholeRange) {
  // The distance between these ends does not fit in 64 signed bits, and a double near INT64_MAX
  // cannot tell neighbours 10 apart.
  EXPECT_EQ(Tweens::Between(INT64_MIN, INT64_MAX, 0.5), 0);
  EXPECT_EQ(Tweens::Between(INT64_MAX, INT64_MAX - 10, 0.5), INT64_MAX - 5);
  EXPECT_EQ(Tweens::Between(INT64_MAX, INT64_MIN, 1), INT64_MIN);
}

}  // namespace
