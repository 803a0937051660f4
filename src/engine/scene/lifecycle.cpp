/*
 * Decides when components get their callbacks. Settle compares whether a component should run with
 * whether it did, and calls Awake, OnEnable or OnDisable for the difference. A newly running
 * component waits in the start list, from which StartNewcomers enters it in the tick lists and
 * calls Start if that is still due. RunTick walks one tick list and drops those that have stopped
 * or do not want the tick.
 */
#include "engine/scene/lifecycle.h"

#include <array>
#include <bit>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

using Components = std::vector<Handle<Component>>;

Components& ListOf(uint8_t tick) {
  static auto& lists = *new std::array<Components, 4>;
  // Each tick is a single bit, whose position is the list's index: kUpdate is 4, so list 2.
  return lists[std::countr_zero(tick)];
}

std::vector<Handle<Tracked>>& Doomed() {
  static auto& doomed = *new std::vector<Handle<Tracked>>;
  return doomed;
}

// Inlined, so that a tick's callback, known when it is built, is called directly.
template <class... Args>
[[gnu::always_inline]] inline void Call(Component& component, const char* name, void (Component::*callback)(Args...),
                                        Args... args) {
  try {
    (component.*callback)(args...);
  } catch (const std::exception& error) {
    LogException(ClassName(typeid(component)) + "::" + name, error);
  }
}

Components AllComponents() {
  Components all;
  for (const Handle<Node> root : Scene::Roots()) {
    const Components below = root->GetComponentsInChildren<Component>(true);
    all.insert(all.end(), below.begin(), below.end());
  }
  return all;
}

}  // namespace

void Lifecycle::Settle(Component& component) {
  // Asked anew at each use, because Awake may hide or destroy the component.
  const auto shown = [&] { return !component._dying && component._node && component._node->IsActiveInTree(); };
  if (component._life == Component::Life::Asleep && shown()) {
    // While it is Waking, a nested Settle neither repeats Awake nor calls OnEnable too early.
    component._life = Component::Life::Waking;
    Call(component, "Awake", &Component::Awake);
    component._life = Component::Life::Awake;
  }
  if (!shown()) component.StopAllRoutines();

  const bool wanted = shown() && component._enabled && component._life == Component::Life::Awake;
  // Stored before the callback, so a change made inside it settles against the new state.
  if (std::exchange(component._running, wanted) == wanted) return;
  if (!wanted) return Call(component, "OnDisable", &Component::OnDisable);
  List(component, Component::kStart);
  Call(component, "OnEnable", &Component::OnEnable);
}

void Lifecycle::End(Component& component) {
  // DestroyNow has marked it as dying, so a running component gets OnDisable here, before
  // OnDestroy.
  Settle(component);
  if (component._life != Component::Life::Asleep) Call(component, "OnDestroy", &Component::OnDestroy);
}

void Lifecycle::List(Component& component, Component::Tick tick) {
  // The bit says that the component is in that list already, and keeps it from being called twice
  // in a tick.
  if (component._listedTicks & tick) return;
  component._listedTicks |= tick;
  ListOf(tick).emplace_back(&component);
}

// Every component passes through here each time it is enabled, and joins the lists it has left meanwhile.
void Lifecycle::StartNewcomers() {
  Components& newcomers = ListOf(Component::kStart);
  // By index: a `Start` may enable more.
  for (size_t i = 0; i < newcomers.size(); ++i) {
    Component* component = newcomers[i].Get();
    if (!component) continue;
    component->_listedTicks &= ~Component::kStart;
    if (!component->_running) continue;
    for (const auto tick : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
      if (!(component->_unwantedTicks & tick)) List(*component, tick);
    }
    if (component->_unwantedTicks & Component::kStart) continue;
    // In _unwantedTicks this bit means that Start has had its turn; set beforehand, it holds even
    // if Start throws.
    component->_unwantedTicks |= Component::kStart;
    Call(*component, "Start", &Component::Start);
  }
  newcomers.clear();
}

template <void (Component::*callback)()>
void Lifecycle::RunTick(Component::Tick tick, const char* name) {
  // Done before each tick, so a component enabled in Update gets its Start before the same frame's
  // LateUpdate.
  StartNewcomers();
  // Only `StartNewcomers` adds to this list, so it stands still while the callbacks run.
  Components& list = ListOf(tick);
  size_t kept = 0;
  for (const Handle<Component> handle : list) {
    Component* component = handle.Get();
    if (!component) continue;
    if (component->_running) Call(*component, name, callback);
    // Looked at after the call: the callback may have disabled the component, and one that was not
    // overridden has just marked the tick as unwanted.
    if (component->_running && !(component->_unwantedTicks & tick)) {
      // Closes the gaps in place: of A, B, C with B stopped, A stays at 0, C moves to 1 and the
      // list shrinks to 2.
      list[kept++] = handle;
    } else {
      // Without this, List would take it for listed, and it would not tick after being enabled
      // again.
      component->_listedTicks &= ~tick;
    }
  }
  list.resize(kept);
}

void Lifecycle::FixedUpdate() { RunTick<&Component::FixedUpdate>(Component::kFixedUpdate, "FixedUpdate"); }
void Lifecycle::Update() { RunTick<&Component::Update>(Component::kUpdate, "Update"); }
void Lifecycle::LateUpdate() { RunTick<&Component::LateUpdate>(Component::kLateUpdate, "LateUpdate"); }

template <class... Args>
void Lifecycle::Tell(const Components& components, const char* name, void (Component::*callback)(Args...),
                     Args... args) {
  for (const Handle<Component> component : components) {
    // Disabled components are told as well, once they have woken.
    if (component && component->_life == Component::Life::Awake && !component->_dying) {
      Call(*component, name, callback, args...);
    }
  }
}

void Lifecycle::ParentChanged(Node& node) {
  Tell(node.GetComponents<Component>(), "OnParentChanged", &Component::OnParentChanged);
}

void Lifecycle::ChildrenChanged(Node& node) {
  Tell(node.GetComponents<Component>(), "OnChildrenChanged", &Component::OnChildrenChanged);
}

void Lifecycle::ApplicationFocus(bool focused) {
  Tell(AllComponents(), "OnApplicationFocus", &Component::OnApplicationFocus, focused);
}

void Lifecycle::ApplicationPause(bool paused) {
  Tell(AllComponents(), "OnApplicationPause", &Component::OnApplicationPause, paused);
}

void Lifecycle::ApplicationQuit() { Tell(AllComponents(), "OnApplicationQuit", &Component::OnApplicationQuit); }

void Lifecycle::DestroyAtEndOfFrame(Handle<Tracked> object) { Doomed().push_back(object); }

void Lifecycle::DestroyDoomed() {
  // The list is swapped out first: what a callback dooms meanwhile goes into the new one and waits
  // for the next frame.
  for (const Handle<Tracked> object : std::exchange(Doomed(), {})) {
    if (const auto node = object.As<Node>()) node->DestroyNow();
    if (const auto component = object.As<Component>()) component->DestroyNow();
  }
}

}  // namespace Engine
