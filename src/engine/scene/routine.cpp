/*
 * Runs coroutines on behalf of components. A `RoutineRun` keeps a stack of frames with the
 * innermost nested routine last. Each `co_await` either stores a `Wait` in the run or pushes a
 * nested frame, and `StepAll` and `StepEndOfFrame` later resume the runs that are due.
 */
#include "engine/scene/routine.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

std::vector<Handle<RoutineRun>>& Runs() {
  static auto& runs = *new std::vector<Handle<RoutineRun>>;
  return runs;
}

}  // namespace

RoutineRun::RoutineRun(Routine routine, Handle<Component> host) : _routine(std::move(routine)), _host(host) {
  Enter(_routine._frame);
}

Handle<RoutineRun> RoutineRun::Start(Routine routine, Handle<Component> host) {
  auto* run = new RoutineRun(std::move(routine), host);
  Runs().emplace_back(run);
  const Handle<RoutineRun> handle = run;
  // The first step is taken here, before the caller gets the handle.
  if (!Guard("routine", [run] { run->Step(); })) run->Stop();
  // It may have begun after this frame's routines took their steps.
  if (handle) handle->AskForFrame();
  return handle;
}

void RoutineRun::StopAllOf(Handle<Component> host) {
  for (const Handle<RoutineRun> run : Runs()) {
    if (run && run->_host == host) run->Stop();
  }
}

void RoutineRun::StepAll() { StepThose(false); }

void RoutineRun::StepEndOfFrame() { StepThose(true); }

void RoutineRun::StepThose(bool endOfFrame) {
  // Dead entries are removed only here, before the loop, so indexes hold while steps append.
  std::erase_if(Runs(), [](Handle<RoutineRun> run) { return !run; });
  // By index, and no further than now: a step may start more.
  for (size_t i = 0, count = Runs().size(); i < count; ++i) {
    const Handle<RoutineRun> handle = Runs()[i];
    RoutineRun* run = handle.Get();
    if (!run || run->_wait.endOfFrame != endOfFrame) continue;
    // The condition is tested inside `Guard` too, since it is the routine's own code and may
    // throw.
    const auto step = [run] {
      if (run->IsDue()) run->Step();
    };
    if (!Guard("routine", step)) run->Stop();
    if (handle) handle->AskForFrame();
  }
}

void RoutineRun::AskForFrame() const {
  // One that waits for a condition looks again at the resting pace; work under way, as loading is, at once.
  if (!_wait.condition || _wait.working) RequestFrameBy(_wait.time);
}

void RoutineRun::Enter(Routine::Frame frame) {
  if (!frame || frame.promise()._run) throw std::logic_error("a routine can run only once");
  // This mark refuses a second start, and is how the frame's awaits find their run.
  frame.promise()._run = this;
  _stack.push_back(frame);
}

bool RoutineRun::IsDue() const {
  // The condition comes last, so it is not called before the frame and time have come.
  return Clock::FrameCount() >= _wait.frame && Clock::Now() >= _wait.time && (!_wait.condition || _wait.condition());
}

void RoutineRun::Step() {
  while (Exists()) {
    const Routine::Frame frame = _stack.back();
    frame.resume();
    if (!frame.done()) {
      // The same frame on top means that it waits. A different one is a nested routine just
      // entered, which the loop resumes at once.
      if (_stack.back() == frame) return;
    } else if (_stack.size() > 1) {
      // The outer routine goes on in this same step, with no frame lost.
      _stack.pop_back();
    } else {
      Stop();
      if (frame.promise()._failure) std::rethrow_exception(frame.promise()._failure);
    }
  }
}

// Zero seconds still means a later frame, because that wait asks for the current count plus one:
// begun in frame 10, it is due from 11.
std::suspend_always Routine::promise_type::await_transform(NextFrame) { return await_transform(WaitSeconds{0}); }

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  return Await(RoutineRun::Wait{.endOfFrame = true});
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
  return Await(RoutineRun::Wait{.frame = Clock::FrameCount() + 1, .time = Clock::After(wait.seconds)});
}

std::suspend_always Routine::promise_type::await_transform(const WaitUntil& wait) {
  return Await(RoutineRun::Wait{.frame = Clock::FrameCount() + 1, .condition = wait.condition});
}

Routine::promise_type::Nested Routine::promise_type::await_transform(Routine& nested) {
  // Leaves `_wait` alone; `Step` sees the new top of the stack and runs it.
  _run->Enter(nested._frame);
  return {{}, nested._frame};
}

std::suspend_always Routine::promise_type::Await(Ref<Operation> operation) {
  // The lambda holds a reference, which keeps the operation alive while it is awaited. Even a
  // finished one costs a frame.
  return Await(RoutineRun::Wait{.frame = Clock::FrameCount() + 1,
                                .condition = [operation = std::move(operation)] { return operation->IsDone(); },
                                .working = true});
}

std::suspend_always Routine::promise_type::Await(RoutineRun::Wait wait) {
  // Replaces the whole wait, so no condition of an earlier one lingers.
  _run->_wait = std::move(wait);
  return {};
}

DESCRIBE(RoutineRun) { type.Method("Stop", &RoutineRun::Stop); }
DESCRIBE(WaitSeconds) { type.Field("seconds", &WaitSeconds::seconds); }
DESCRIBE(Operation) { type.Property("isDone", &Operation::IsDone).Property("progress", &Operation::Progress); }

}  // namespace Engine
