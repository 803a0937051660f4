// A notification that several listeners join and leave.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using Action = std::function<void()>;
using ListenerId = uint64_t;

// A raise calls the listeners that stood when it began, whatever they do to the signal or its owner meanwhile.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    Edit().push_back({++_lastId, std::move(listener)});
    return _lastId;
  }
  void Remove(ListenerId id) {
    std::erase_if(Edit(), [id](const Entry& entry) { return entry.id == id; });
  }
  void Clear() { _entries.reset(); }
  size_t Count() const { return _entries ? _entries->size() : 0; }

  void Raise(Args... args) const {
    const auto entries = _entries;
    if (!entries) return;
    for (const Entry& entry : *entries) {
      if (entry.listener) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  using Entries = std::vector<Entry>;

  Entries& Edit() {
    if (_entries.use_count() != 1) _entries = std::make_shared<Entries>(_entries ? *_entries : Entries());
    return *_entries;
  }

  std::shared_ptr<Entries> _entries;
  ListenerId _lastId = 0;
};

}  // namespace Engine
