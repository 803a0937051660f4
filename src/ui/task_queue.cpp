#include "ui/task_queue.h"

#include "engine/core/log.h"
#include "engine/scene/frame.h"

using namespace Engine;

void TaskQueue::After(int32_t milliseconds, Action call) {
  if (milliseconds < 0) return;
  Add(Clock::Now() + std::chrono::milliseconds(milliseconds), Timer{std::move(call)});
}

void TaskQueue::Every(int32_t milliseconds, Round call) {
  const int64_t ownKey = ++key;
  if (milliseconds < 0 || !call) return;
  roundTask.insert(ownKey);
  // A gap of nothing would never let the frame end.
  const std::chrono::milliseconds gap(std::max(milliseconds, 1));
  // Shared, so that what the function keeps lasts from round to round.
  const auto run = [round = std::make_shared<Round>(std::move(call)), ownKey] { (*round)(ownKey); };
  Add(Clock::Now() + gap, Timer{run, ownKey, gap});
}

void TaskQueue::Add(Clock::Duration due, Timer timer) {
  _timers.emplace(due, std::move(timer));
  // A resting loop would come to it late.
  RequestFrameBy(due);
}

void TaskQueue::Drain() {
  while (!_timers.empty() && _timers.begin()->first <= Clock::Now()) {
    auto due = _timers.extract(_timers.begin());
    listOfTask.push(due.mapped().call);
    if (!roundTask.contains(due.mapped().key)) continue;
    due.key() += due.mapped().gap;
    _timers.insert(std::move(due));
  }
  if (!_timers.empty()) RequestFrameBy(_timers.begin()->first);
  while (!listOfTask.empty()) {
    const Action task = std::move(listOfTask.front());
    listOfTask.pop();
    if (task) Guard("queued task", task);
  }
}
