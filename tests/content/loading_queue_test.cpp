/*
 * Runs a queue that loads items one after another and records each update, completion and
 * cancellation as text. Comparing the whole list checks the order of the events and also that no
 * others came.
 */
#include "content/packages/loading_queue.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/stage.h"

namespace LoadingSystem {
namespace {

using testing::ElementsAre;

// Waiting a frame keeps the item unfinished while a test resets, extends or cancels the queue.
Engine::Routine Double(int value, std::function<void(int)> setResult) {
  co_await Engine::NextFrame{};
  setResult(2 * value);
}

class LoadingQueue : public testing::Test {
 protected:
  LoadingQueue() {
    _queue->OnUpdate() = [this](int value, int result, const LoadingItem& at) {
      _events.push_back(fmt::format("{}>{} {}/{} {}/{}", value, result, at.Index, at.Length, at.Rate, at.TotalRate));
    };
    _queue->OnComplete() = [this] { _events.push_back("complete"); };
    _queue->OnCancel() = [this](int64_t dropped) { _events.push_back(fmt::format("dropped {}", dropped)); };
  }

  std::unique_ptr<CustomLoading<int, int>> _queue = std::make_unique<CustomLoading<int, int>>();
  std::vector<std::string> _events;
};

TEST_F(LoadingQueue, ReportsEachItemEvenAfterItsOwnerHasGone) {
  _queue->AddItem(1, Double, [] { return 10; });
  _queue->AddItem(2, nullptr, [] { return 20; });
  _queue->AddItem(3, Double, nullptr);
  _queue->Start();
  // The running work must keep the callbacks alive without the queue object.
  _queue.reset();
  StepFrames(5);
  // The total is 10 + 20 + 0: an item without a size function counts as 0. Item 2 has no loading
  // function, so its result is 0.
  EXPECT_THAT(_events, ElementsAre("1>2 0/3 10/30", "2>0 1/3 20/30", "3>6 2/3 0/30", "complete"));
}

TEST_F(LoadingQueue, CompletesWhenEmptyButNotWhenItGrew) {
  _queue->Start();
  StepFrames();
  _queue->AddItem(1, Double, nullptr);
  _queue->Start();
  _queue->AddItem(2, Double, nullptr);
  StepFrames(5);
  // Length is fixed at Start, so the late item reports 1/1. It is still loaded, but "complete"
  // does not follow.
  EXPECT_THAT(_events, ElementsAre("complete", "1>2 0/1 0/0", "2>4 1/1 0/0"));
}

TEST_F(LoadingQueue, CancelSilencesTheItemInHandAndDropsTheRest) {
  for (const int value : {1, 2, 3}) _queue->AddItem(value, Double, nullptr);
  _queue->Start();
  _queue->Cancel();
  _queue->Cancel();
  StepFrames(5);
  // One of the three items was in hand, which leaves two to drop; the second Cancel reports
  // nothing.
  EXPECT_THAT(_events, ElementsAre("dropped 2"));
}

}  // namespace
}  // namespace LoadingSystem
