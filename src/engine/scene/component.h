// The behaviour attached to a node, and the callbacks the engine gives it.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace Engine {

class Node;
class Routine;
class RoutineRun;

class Component : public Tracked {
 public:
  using Family = Component;

  // Not yet known in the constructor.
  Handle<Node> GetNode() const { return _node; }

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in the tree.
  bool IsRunning() const { return _running; }

  // What it is to drawing. The walk over the scene asks this of every component, in place of a cast.
  enum class Drawing : uint8_t { Nothing, Graphic, Mask, OpacityGroup };
  Drawing DrawingPart() const { return _drawing; }

  // At the end of the frame. Destroying twice is harmless.
  void Destroy();
  void DestroyNow();

  // Takes the routine's first step at once. It is stopped when the node is hidden or this component destroyed.
  Handle<RoutineRun> StartRoutine(Routine routine);
  void StopAllRoutines();

  // The call also comes while the node is hidden, but not after this component's end.
  void CallAfter(std::string name, float seconds, Action action);
  void CancelCalls(std::string_view name);

 protected:
  Component() = default;
  explicit Component(Drawing drawing) : _drawing(drawing) {}

 private:
  friend class Lifecycle;
  friend class Node;

  // A failure in any of these is logged and the frame goes on.

  // Once, when the node is first active in the tree, even if this component is disabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void Start() {}
  // A component that does not override one of these three leaves its list at the first call, and then costs nothing.
  virtual void FixedUpdate() { _unwantedTicks |= kFixedUpdate; }
  virtual void Update() { _unwantedTicks |= kUpdate; }
  virtual void LateUpdate() { _unwantedTicks |= kLateUpdate; }
  virtual void OnDisable() {}
  // Only after `Awake`.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}

  enum Tick : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
  enum class Life : uint8_t { Asleep, Waking, Awake };

  Handle<Node> _node;
  // Makes another of the same class, for copies.
  Object* (*_create)() = nullptr;
  Life _life = Life::Asleep;
  Drawing _drawing = Drawing::Nothing;
  bool _enabled = true;
  bool _running = false;
  bool _dying = false;
  bool _hostsRoutines = false;
  uint8_t _unwantedTicks = 0;
  uint8_t _listedTicks = 0;
};

}  // namespace Engine
