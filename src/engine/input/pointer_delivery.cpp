/*
 * Maps each event kind to a handler interface and its method, and uses that one mapping both to
 * ask whether a component handles a kind and to call it. An EventTrigger is asked first and
 * answers for itself. Finding a target walks up the parents until a component handles the kind;
 * delivery then calls each willing component on that one node, under a guard.
 */
#include "engine/input/pointer_delivery.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/event_trigger.h"

namespace Engine {
namespace {

using Kind = PointerEventKind;

// Calls `visit` with the handler method that stands for the kind.
template <class Visit>
auto WithMethod(Kind kind, Visit visit) {
  // The class of the method pointer tells the visitor which interface to cast to. A new kind needs
  // a case here, or it is treated as the wheel.
  switch (kind) {
    case Kind::Enter: return visit(&HoverHandler::OnPointerEnter);
    case Kind::Exit: return visit(&HoverHandler::OnPointerExit);
    case Kind::Down: return visit(&PressHandler::OnPointerDown);
    case Kind::Up: return visit(&PressHandler::OnPointerUp);
    case Kind::Click: return visit(&ClickHandler::OnPointerClick);
    case Kind::BeginDrag: return visit(&DragHandler::OnBeginDrag);
    case Kind::Drag: return visit(&DragHandler::OnDrag);
    case Kind::EndDrag: return visit(&DragHandler::OnEndDrag);
    case Kind::Drop: return visit(&DropHandler::OnDrop);
    case Kind::Wheel: break;
  }
  return visit(&WheelHandler::OnWheel);
}

template <class Handler>
using HandlerMethod = void (Handler::*)(const PointerEvent&);

bool Handles(Component& component, Kind kind) {
  if (!component.IsRunning()) return false;
  if (const auto* trigger = dynamic_cast<EventTrigger*>(&component)) return trigger->Handles(kind);
  // Only the type of the pointer matters here: the cast succeeds when the component implements
  // that interface.
  return WithMethod(kind, [&]<class Handler>(HandlerMethod<Handler>) { return !!dynamic_cast<Handler*>(&component); });
}

void Call(Component& component, Kind kind, const PointerEvent& event) {
  if (const auto* trigger = dynamic_cast<EventTrigger*>(&component)) return trigger->Raise(kind, event);
  WithMethod(kind, [&]<class Handler>(HandlerMethod<Handler> method) {
    if (auto* handler = dynamic_cast<Handler*>(&component)) (handler->*method)(event);
  });
}

DragRole RoleOf(Component& component, const PointerEvent& event) {
  if (!component.IsRunning()) return DragRole::Pass;
  // A drag handler chooses its own role. For a trigger the role follows from its kinds: with Drag
  // it owns, with only the beginning or the end it watches.
  if (const auto* handler = dynamic_cast<DragHandler*>(&component)) return handler->RoleInDrag(event);
  if (Handles(component, Kind::Drag)) return DragRole::Own;
  return Handles(component, Kind::BeginDrag) || Handles(component, Kind::EndDrag) ? DragRole::Watch : DragRole::Pass;
}

// What closes something that a handler was told had begun. Without it, a node hidden while held would stay held.
bool IsEnding(Kind kind) { return kind == Kind::Exit || kind == Kind::Up || kind == Kind::EndDrag; }

}  // namespace

Handle<Node> FindHandler(Handle<Node> node, Kind kind) {
  const auto handles = [kind](Handle<Component> component) { return Handles(*component, kind); };
  while (node && std::ranges::none_of(node->ComponentsView(), handles)) node = node->Parent();
  return node;
}

DragRole RoleInDrag(const Node& node, const PointerEvent& event) {
  DragRole role = DragRole::Pass;
  // The maximum relies on the order of the enum, from Pass up to OwnAtOnce. A watcher and an owner
  // on one node make the node an owner.
  for (const Handle<Component> component : node.ComponentsView()) role = std::max(role, RoleOf(*component, event));
  return role;
}

void Deliver(Handle<Node> node, Kind kind, const PointerEvent& event) {
  if (!node) return;
  for (const Handle<Component> component : node->GetComponents<Component>()) {
    // An earlier handler may have destroyed or stopped this component, so it is tested just before
    // its call. An ending still reaches a component that is enabled but no longer running.
    if (!component || !(component->IsRunning() || (IsEnding(kind) && component->IsEnabled()))) continue;
    Guard("pointer event", [&] { Call(*component, kind, event); });
  }
}

void AnnouncePress(Handle<Node> node) {
  // A handler may destroy the node itself, and then there is no parent to ask for and the walk
  // ends.
  for (; node; node = node ? node->Parent() : nullptr) {
    for (const Handle<Component> component : node->GetComponents<Component>()) {
      // Triggers are passed over here, as only the DragHandler interface has this call.
      auto* handler = dynamic_cast<DragHandler*>(component.Get());
      if (handler && component->IsRunning()) Guard("pointer event", [&] { handler->OnPressWithin(); });
    }
  }
}

}  // namespace Engine
