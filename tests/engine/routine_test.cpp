#include "engine/scene/routine.h"

#include <gmock/gmock.h>

#include "engine/scene/frame.h"
#include "engine/scene/operation.h"
#include "engine/tween/tweens.h"
#include "support/log_capture.h"
#include "support/stage.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

struct Routines : testing::Test {
  void Mark() { frames.push_back(Clock::FrameCount()); }

  Routine Inner(bool fail) {
    Mark();
    co_await WaitSeconds{0.1f};
    if (fail) throw std::runtime_error("on purpose");
  }

  Routine Outer(bool fail) {
    co_await NextFrame{};
    auto inner = Inner(fail);
    co_await inner;
    Mark();
    co_await EndOfFrame{};
    Mark();
    const WaitUntil ninth{[] { return Clock::FrameCount() == 9; }};
    co_await ninth;
    Mark();
  }

  Routine Wait(float seconds) {
    co_await WaitSeconds{seconds};
    Mark();
  }

  Routine AwaitWork(Ref<Operation> work) {
    co_await work;
    Mark();
  }

  Routine WaitForNothing() {
    const WaitUntil never{[] { return false; }};
    co_await never;
  }

  Routine DestroyHost() {
    co_await NextFrame{};
    host->GetNode()->DestroyNow();
    Mark();
    co_await NextFrame{};
    Mark();
  }

  Handle<Component> host = Node::Create("host")->AddComponent<Component>();
  std::vector<int64_t> frames;
};

TEST_F(Routines, EachWaitEndsInItsFrame) {
  const auto run = host->StartRoutine(Outer(false));
  StepFrames(20);
  EXPECT_THAT(frames, ElementsAre(1, 6, 6, 9));
  EXPECT_FALSE(run);
}

TEST_F(Routines, ANestedFailureEndsTheWholeRunAndIsLogged) {
  const LogCapture log;
  host->StartRoutine(Outer(true));
  StepFrames(20);
  EXPECT_THAT(frames, ElementsAre(1));
  EXPECT_THAT(log.Errors(), ElementsAre("routine: on purpose"));
}

TEST_F(Routines, TheyEndWhenStoppedHiddenOrDestroyedFromWithin) {
  host->StartRoutine(Outer(false))->Stop();
  host->StartRoutine(Outer(false));
  host->GetNode()->SetActive(false);
  host->GetNode()->SetActive(true);
  StepFrames(2);
  host->StartRoutine(DestroyHost());
  StepFrames(20);
  EXPECT_THAT(frames, ElementsAre(3));
}

}  // namespace

// While the picture stays as it is, the window's loop rests until the earliest frame that these ask for.
TEST_F(Routines, WhatIsDueLaterAsksForAFrameByItsTime) {
  const auto askedAfterAFrame = [] {
    TakeFrameRequest();
    StepFrames();
    return TakeFrameRequest();
  };
  const Clock::Duration start = Clock::Now();
  host->CallAfter("later", 1, [] {});
  EXPECT_EQ(askedAfterAFrame(), start + std::chrono::seconds(1));
  host->StartRoutine(Wait(0.3f));
  EXPECT_EQ(askedAfterAFrame(), start + Clock::kFixedStep + std::chrono::milliseconds(300));

  const Handle<Tween> tween = Tweens::LocalMove(Spawn("<node/>"), Vec3(10, 0, 0), 0.1f);
  const std::optional<Clock::Duration> whilePlaying = askedAfterAFrame();
  EXPECT_LE(whilePlaying, Clock::Now());
  StepSeconds(2);
  EXPECT_FALSE(tween);
  EXPECT_THAT(frames, testing::SizeIs(1));
  EXPECT_EQ(askedAfterAFrame(), std::nullopt);
}

TEST_F(Routines, WhatBeginsAfterTheRoutinesTurnAsksForItsFrameAtOnce) {
  TakeFrameRequest();
  host->CallAfter("later", 1, [] {});
  EXPECT_EQ(TakeFrameRequest(), Clock::Now() + std::chrono::seconds(1));
  host->StartRoutine(Wait(0.3f));
  EXPECT_EQ(TakeFrameRequest(), Clock::Now() + std::chrono::milliseconds(300));
}

// Loading is such work: a resting loop would take a tenth of a second over each of its steps.
TEST_F(Routines, WorkUnderWayIsLookedForEveryFrameWhereAConditionRests) {
  struct Work final : Operation {
    bool IsDone() const override { return done; }
    bool done = false;
  };
  const Ref<Work> work = MakeRef<Work>();
  host->StartRoutine(AwaitWork(work));
  host->StartRoutine(WaitForNothing());
  for (int frame = 0; frame < 3; ++frame) {
    TakeFrameRequest();
    StepFrames();
    const std::optional<Clock::Duration> asked = TakeFrameRequest();
    EXPECT_TRUE(asked && *asked <= Clock::Now());
  }
  work->done = true;
  StepFrames();
  EXPECT_THAT(frames, ElementsAre(Clock::FrameCount()));
  TakeFrameRequest();
  StepFrames();
  EXPECT_EQ(TakeFrameRequest(), std::nullopt);
}
