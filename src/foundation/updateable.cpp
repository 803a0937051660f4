/*
 * Actions from any thread wait in one locked queue, and a single component on a kept node takes
 * them out on the main thread. The same component hosts the coroutines. A startup hook creates it,
 * and a frame step makes sure of it once something has been queued.
 */
#include "foundation/updateable.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/core/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

using namespace Engine;

namespace {

struct Queue {
  std::mutex lock;
  std::deque<Action> actions;
  // Atomic, so that the frame step can look at it without taking the lock. It is never reset.
  std::atomic<bool> used = false;
};

// Allocated once and never freed, so a thread that still adds during exit finds a living queue.
Queue& TheQueue() {
  static Queue& queue = *new Queue;
  return queue;
}

// Gives null when nothing waits. The lock is released before the caller runs the action, so an
// action may itself call `Add`.
Action TakeAction() {
  Queue& queue = TheQueue();
  const std::lock_guard hold(queue.lock);
  if (queue.actions.empty()) return nullptr;
  Action action = std::move(queue.actions.front());
  queue.actions.pop_front();
  return action;
}

Handle<Updateable> Dispatcher() {
  static Handle<Updateable> mSingleton;
  if (!mSingleton) {
    mSingleton = Node::Create("Updateable")->AddComponent<Updateable>();
    Scene::Keep(mSingleton->GetNode());
  }
  return mSingleton;
}

const StartupHook kHook([] { Dispatcher(); });

// `Add` may come first and from another thread, which must not touch the scene.
const FrameStep kStep(FramePhase::Services, [] {
  if (TheQueue().used) Dispatcher();
});

}  // namespace

void Updateable::Add(Action action) {
  const std::lock_guard hold(TheQueue().lock);
  TheQueue().actions.push_back(std::move(action));
  TheQueue().used = true;
}

Handle<RoutineRun> Updateable::RunCoroutine(Routine routine) { return Dispatcher()->StartRoutine(std::move(routine)); }

void Updateable::CloseCoroutine(Handle<RoutineRun> handle) {
  if (handle) handle->Stop();
}

void Updateable::Update() {
  if (const Action action = TakeAction()) action();
}

// The wait is skipped for 0 or less, which puts the action before the first suspension.
Routine Utils::Invoker(Action action, float sec) {
  if (sec > 0) co_await WaitSeconds{sec};
  if (action) action();
  co_await NextFrame{};
}

DESCRIBE(Updateable) {}

// A script has no way to hold a routine that has not started, so it gets a running one.
DESCRIBE_NAMESPACE("Utils") {
  type.Static("Invoker",
              [](Action action, float sec) { return Updateable::RunCoroutine(Utils::Invoker(action, sec)); });
}
