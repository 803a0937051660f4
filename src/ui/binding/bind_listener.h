// The poller that watches values with no notification of their own, once at the end of every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/component.h"

namespace Engine {
class RoutineRun;
}

namespace MVVM {

// One of each class for the process, made on first use.
template <class T>
struct Singleton {
  static T& GetInstance() {
    static T instance;
    return instance;
  }
};

class BindListener {
 public:
  using Look = std::function<Engine::Value()>;
  using Changed = std::function<void(const Engine::Value& oldValue, const Engine::Value& newValue)>;

  // Polls as a routine of the component, unless it polls already. A poller whose host has gone, or that stopped for
  // want of listeners, starts again here and only here.
  void Start(Handle<Engine::Component> component);
  // Throws `ArgumentNullError` for a missing function. One added or removed while a pass walks the table takes effect
  // after that pass.
  int32_t AddListener(Look func, Changed changed);
  // The same for a value that belongs to an object: the listener goes with it.
  int32_t AddListener(Look func, Changed changed, Handle<Engine::Tracked> owner);
  void Remove(int32_t id);
  void Clear();

  bool IsRunning() const;
  size_t Count() const { return mActions.size(); }

 private:
  struct Entry {
    Engine::Value mOldValue;
    Look mFunc;
    Changed mAction;
    Handle<Engine::Tracked> owner;
    bool owned = false;
  };

  static Engine::Routine Poll(BindListener* self);
  void Pass();
  void Settle();

  std::map<int32_t, Entry> mActions;
  int32_t mCounter = 0;
  bool mStart = false;
  Handle<Engine::RoutineRun> _run;
  // What came while a pass walked the table.
  bool _walking = false;
  std::vector<std::pair<int32_t, Entry>> _added;
  std::vector<int32_t> _removed;
  bool _cleared = false;
};

}  // namespace MVVM
