/*
 * Steps frames and drains a TaskQueue after each, to check when delayed and repeated tasks run and
 * which frame they ask the engine for. A frame lasts 20 ms here, so a wait of 100 ms ends at the
 * fifth drain.
 */
#include "ui/task_queue.h"

#include <gmock/gmock.h>

#include "engine/scene/frame.h"
#include "support/log_capture.h"
#include "support/stage.h"

namespace {

struct TaskQueueTest : testing::Test {
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      StepFrames();
      tasks.Drain();
    }
  }

  TaskQueue tasks;
};

TEST_F(TaskQueueTest, ATaskRunsOnceAfterItsWaitAndAFailureStopsNoOther) {
  LogCapture log;
  std::string ran;
  tasks.After(100, [] { throw std::runtime_error("broken"); });
  tasks.After(100, nullptr);
  // A task pushed while the queue drains runs within that same drain.
  tasks.After(100, [&] { tasks.listOfTask.push([&] { ran += "chained"; }); });
  tasks.After(-1, [&] { ran += "never"; });

  Run(4);
  EXPECT_EQ(ran, "");
  Run(1);
  EXPECT_EQ(ran, "chained");
  Run(100);
  EXPECT_EQ(ran, "chained");
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(TaskQueueTest, RoundsKnowTheirKeysAndAStoppedOneRunsOnceMore) {
  std::map<int64_t, int> runs;
  const auto count = [&](int64_t key) { ++runs[key]; };
  tasks.Every(100, count);
  tasks.Every(100, count);
  tasks.Every(0, count);

  Run(12);
  tasks.Stop(1);
  tasks.Stop(3);
  Run(38);
  // Twelve frames are 240 ms, so round 1 ran at 100 and 200 and once more after its stop.
  EXPECT_EQ(runs[1], 3);
  EXPECT_EQ(runs[2], 10);
  EXPECT_GE(runs[3], 12);
}

// So that a resting loop comes to each in its frame.
TEST_F(TaskQueueTest, TheEarliestWaitAsksForAFrameByItsEnd) {
  using std::chrono::milliseconds;
  const Engine::Clock::Duration start = Engine::Clock::Now();
  Engine::TakeFrameRequest();
  tasks.After(300, [] {});
  tasks.Every(100, [](int64_t) {});
  EXPECT_EQ(Engine::TakeFrameRequest(), start + milliseconds(100));
  const auto askedAfter = [&](int frames) {
    Run(frames - 1);
    // Drops what earlier frames asked for, so that only the last frame's request is returned.
    Engine::TakeFrameRequest();
    Run(1);
    return Engine::TakeFrameRequest();
  };
  EXPECT_EQ(askedAfter(5), start + milliseconds(200));
  EXPECT_EQ(askedAfter(10), start + milliseconds(400));
}

}  // namespace
