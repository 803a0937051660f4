// Gives components their callbacks, each at most once and in order, whatever the callbacks do to the tree.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Lifecycle {
 public:
  // Wakes, enables or disables the component until it agrees with its flags and its node's.
  static void Settle(Component& component);
  static void End(Component& component);

  static void FixedUpdate();
  static void Update();
  static void LateUpdate();

  static void ParentChanged(Node& node);
  static void ChildrenChanged(Node& node);
  static void ApplicationFocus(bool focused);
  static void ApplicationPause(bool paused);
  static void ApplicationQuit();

  // A node or a component.
  static void DestroyAtEndOfFrame(Handle<Tracked> object);
  static void DestroyDoomed();

 private:
  static void List(Component& component, Component::Tick tick);
  static void StartNewcomers();
  // The callback is known when this is built, so that each component costs one virtual call.
  template <void (Component::*callback)()>
  static void RunTick(Component::Tick tick, const char* name);
  template <class... Args>
  static void Tell(const std::vector<Handle<Component>>& components, const char* name,
                   void (Component::*callback)(Args...), Args... args);
};

}  // namespace Engine
