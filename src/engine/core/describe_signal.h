// Lets scripts join and leave a `Signal` member.
#pragma once

#include "engine/core/describe.h"
#include "engine/core/signal.h"

namespace Engine {

// For the name "Click" it adds `AddClickListener(function)`, which gives an id, and `RemoveClickListener(id)`.
template <auto signal, class T>
void DescribeSignal(TypeBuilder<T>& type, const std::string& name) {
  using Listener = typename std::remove_reference_t<decltype(std::declval<T&>().*signal)>::Listener;
  type.Method("Add" + name + "Listener", [](T& self, Listener listener) { return (self.*signal).Add(listener); });
  type.Method("Remove" + name + "Listener", [](T& self, ListenerId id) { (self.*signal).Remove(id); });
}

}  // namespace Engine
