// Routines: functions that spread their work over frames.
//
//   Routine Page::Show(std::string path) {
//     co_await WaitSeconds{0.5f};
//     auto load = Load(path);
//     co_await load;
//   }
//
// Take parameters by value, and never make a capturing lambda a routine: both would dangle. Whatever has a destructor
// can be awaited only by name, because g++ 12 frees such a temporary twice.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/operation.h"

namespace Engine {

struct NextFrame {};
// After this frame's late updates.
struct EndOfFrame {};
struct WaitSeconds {
  float seconds = 0;
};
// Asked once a frame, from the next one on.
struct WaitUntil {
  std::function<bool()> condition;
};

// It does nothing until it is given to `Component::StartRoutine` or awaited by another.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

 private:
  friend class RoutineRun;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

// A started routine, with those it is waiting for. Its handle is false once it has ended.
class RoutineRun final : public Tracked {
 public:
  // It takes no further step. A routine may stop itself.
  void Stop() { Retire(); }

  static Handle<RoutineRun> Start(Routine routine, Handle<Component> host);
  static void StopAllOf(Handle<Component> host);
  static void StepAll();
  static void StepEndOfFrame();

 private:
  friend class Routine::promise_type;

  struct Wait {
    int64_t frame = 0;
    Clock::Duration time{0};
    bool endOfFrame = false;
    std::function<bool()> condition;
    // Work under way, such as loading, whose end is looked for every frame, where a mere condition waits for the
    // resting pace.
    bool working = false;
  };

  RoutineRun(Routine routine, Handle<Component> host);
  static void StepThose(bool endOfFrame);
  // For the frame that its wait needs.
  void AskForFrame() const;
  void Enter(Routine::Frame frame);
  bool IsDue() const;
  void Step();

  Routine _routine;
  Handle<Component> _host;
  // The innermost last.
  std::vector<Routine::Frame> _stack;
  Wait _wait;
};

class Routine::promise_type {
 public:
  // The nested routine takes its first step at once, and its failure reaches the one that waits.
  struct Nested : std::suspend_always {
    void await_resume() const {
      if (frame.promise()._failure) std::rethrow_exception(frame.promise()._failure);
    }
    Frame frame;
  };

  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { _failure = std::current_exception(); }

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(EndOfFrame);
  std::suspend_always await_transform(WaitSeconds wait);
  std::suspend_always await_transform(const WaitUntil& wait);
  std::suspend_always await_transform(WaitUntil&&) = delete;
  Nested await_transform(Routine& nested);
  template <std::derived_from<Operation> T>
  std::suspend_always await_transform(const Ref<T>& operation) {
    return Await(operation);
  }
  template <class T>
  std::suspend_always await_transform(Ref<T>&&) = delete;

 private:
  friend class RoutineRun;

  std::suspend_always Await(Ref<Operation> operation);
  std::suspend_always Await(RoutineRun::Wait wait);

  RoutineRun* _run = nullptr;
  std::exception_ptr _failure;
};

}  // namespace Engine
