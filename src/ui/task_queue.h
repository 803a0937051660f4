// Actions that wait for game time to pass, once or again and again.
#pragma once

#include <map>
#include <queue>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/signal.h"

// A negative wait never ends. Actions may be empty.
class TaskQueue {
 public:
  using Round = std::function<void(int64_t key)>;

  void After(int32_t milliseconds, Engine::Action call);
  // Keys count up from 1.
  void Every(int32_t milliseconds, Round call);
  // The wait that has begun still ends in a call.
  void Stop(int64_t roundKey) { roundTask.erase(roundKey); }

  // Runs all that is due or listed, and what that adds to the list. A failure is logged and the rest still run.
  void Drain();

  std::queue<Engine::Action> listOfTask;

 private:
  struct Timer {
    Engine::Action call;
    // 0, which is never live, for a timer that runs once.
    int64_t key = 0;
    Engine::Clock::Duration gap{0};
  };
  void Add(Engine::Clock::Duration due, Timer timer);

  std::multimap<Engine::Clock::Duration, Timer> _timers;
  int64_t key = 0;
  std::set<int64_t> roundTask;
};
