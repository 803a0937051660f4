// Queues whose items are handled one after another, each by a routine, with a weighted report after each.
#pragma once

#include <deque>
#include <memory>

#include "engine/scene/routine.h"
#include "foundation/updateable.h"

namespace LoadingSystem {

struct LoadingItem {
  // How many items were finished before this one.
  int32_t Index = 0;
  // This and `TotalRate` are of the queue as the run found it.
  int32_t Length = 0;
  int64_t Rate = 0;
  int64_t TotalRate = 0;
};

template <class TA, class TR>
using OnHandle = std::function<Engine::Routine(TA value, std::function<void(TR)> setResult)>;
using Counter = std::function<int64_t()>;

template <class TA, class TR>
class ILoading {
 public:
  using UpdateAction = std::function<void(const TA&, const TR&, const LoadingItem&)>;
  using CancelAction = std::function<void(int64_t dropped)>;

  virtual ~ILoading() = default;

  virtual UpdateAction& OnUpdate() = 0;
  // Not called when items were added during the run.
  virtual Engine::Action& OnComplete() = 0;
  virtual CancelAction& OnCancel() = 0;

  // Runs `Handle` on the dispatcher. A run may outlive the queue.
  virtual void Start() = 0;
  virtual Engine::Routine Handle() = 0;
  // The item in hand finishes unreported, and the rest are dropped.
  virtual void Cancel() = 0;
};

// Every item brings its own handler.
template <class TA, class TR>
class CustomLoading final : public ILoading<TA, TR> {
 public:
  using typename ILoading<TA, TR>::UpdateAction;
  using typename ILoading<TA, TR>::CancelAction;

  void AddItem(TA value, OnHandle<TA, TR> handler, Counter counter) {
    _state->mQueue.push_back({std::move(value), std::move(handler), std::move(counter)});
  }

  UpdateAction& OnUpdate() override { return _state->onUpdate; }
  Engine::Action& OnComplete() override { return _state->onComplete; }
  CancelAction& OnCancel() override { return _state->onCancel; }

  void Start() override { Updateable::RunCoroutine(Handle()); }
  Engine::Routine Handle() override { return Run(_state); }
  void Cancel() override {
    _state->onComplete = nullptr;
    _state->onUpdate = nullptr;
    const int64_t dropped = std::ssize(std::exchange(_state->mQueue, {}));
    if (const CancelAction report = std::exchange(_state->onCancel, nullptr)) report(dropped);
  }

 private:
  struct QueueItem {
    int64_t Weight() const { return counter ? counter() : 0; }

    TA value;
    OnHandle<TA, TR> handler;
    Counter counter;
  };

  struct State {
    UpdateAction onUpdate;
    Engine::Action onComplete;
    CancelAction onCancel;
    std::deque<QueueItem> mQueue;
  };

  static LoadingItem Measure(const std::deque<QueueItem>& queue) {
    // The weights may come from a server, so their sum wraps.
    uint64_t total = 0;
    for (const QueueItem& item : queue) total += static_cast<uint64_t>(item.Weight());
    return {.Length = static_cast<int32_t>(queue.size()), .TotalRate = static_cast<int64_t>(total)};
  }

  // The actions are called through copies, because any of them may cancel the queue.
  static Engine::Routine Run(std::shared_ptr<State> state) {
    LoadingItem progress = Measure(state->mQueue);
    for (; !state->mQueue.empty(); ++progress.Index) {
      const QueueItem item = std::move(state->mQueue.front());
      state->mQueue.pop_front();
      const auto result = std::make_shared<TR>();
      if (item.handler) {
        auto handling = item.handler(item.value, [result](TR given) { *result = std::move(given); });
        co_await handling;
      } else {
        co_await Engine::NextFrame{};
      }
      progress.Rate = item.Weight();
      if (const UpdateAction report = state->onUpdate) report(item.value, *result, progress);
    }
    const Engine::Action complete = state->onComplete;
    if (complete && progress.Index == progress.Length) complete();
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

// Every item gets the handler that the queue holds when it is added.
template <class TA, class TR>
class FixedLoading final : public ILoading<TA, TR> {
 public:
  using typename ILoading<TA, TR>::UpdateAction;
  using typename ILoading<TA, TR>::CancelAction;

  void AddItem(TA value, Counter counter) { mCustomLoading.AddItem(std::move(value), OnHandle, std::move(counter)); }

  UpdateAction& OnUpdate() override { return mCustomLoading.OnUpdate(); }
  Engine::Action& OnComplete() override { return mCustomLoading.OnComplete(); }
  CancelAction& OnCancel() override { return mCustomLoading.OnCancel(); }

  void Start() override { mCustomLoading.Start(); }
  Engine::Routine Handle() override { return mCustomLoading.Handle(); }
  void Cancel() override { mCustomLoading.Cancel(); }

  LoadingSystem::OnHandle<TA, TR> OnHandle;

 private:
  CustomLoading<TA, TR> mCustomLoading;
};

}  // namespace LoadingSystem
