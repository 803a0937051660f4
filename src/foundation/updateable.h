// The main-thread dispatcher: it hosts routines that outlive their screen, and runs what other threads hand it.
#pragma once

#include "engine/scene/routine.h"

class Updateable final : public Engine::Component {
 public:
  // From any thread. One queued action runs in each frame.
  static void Add(Engine::Action action);

  // Takes the routine's first step at once.
  static Handle<Engine::RoutineRun> RunCoroutine(Engine::Routine routine);
  // Harmless for one that has ended.
  static void CloseCoroutine(Handle<Engine::RoutineRun> handle);

 private:
  void Update() override;
};

namespace Utils {

// For `Updateable::RunCoroutine`: runs the action after `sec` seconds, or in its first step when there are none.
Engine::Routine Invoker(Engine::Action action, float sec);

}  // namespace Utils
