// A node's list of pointer callbacks, for code that has no component of its own there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace Engine {

// It handles only the kinds it has entries for. An entry for `Drag` makes the node own its drags, also inside a
// scroll view; entries for the beginning and the end alone only watch them.
class EventTrigger final : public Component {
 public:
  using Callback = std::function<void(const PointerEvent&)>;

  void Add(PointerEventKind kind, Callback callback);
  void RemoveFirst(PointerEventKind kind);
  void Clear() { _entries.clear(); }
  int Count() const { return static_cast<int>(_entries.size()); }
  bool Handles(PointerEventKind kind) const;

  // Runs the entries of that kind that stand now, in order.
  void Raise(PointerEventKind kind, const PointerEvent& event) const;

 private:
  struct Entry {
    PointerEventKind kind;
    // Shared, so that a callback can replace itself while it runs.
    std::shared_ptr<Callback> callback;
  };

  std::vector<Entry> _entries;
};

}  // namespace Engine
