// The hub through which clients and the role model tell the screens that something has changed. Main thread only.
//
//   EM::Singleton().Add(EType::LevelUp, this, &TopUI::Redraw);
//   EM::Singleton().Add("充值", this, [this] { Refresh(); });
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace Engine {
class Value;
}

namespace EventCenter {

enum class EType : int32_t {
  ZeroTime_Out,
  AttributeChange,
  BulletinChange,
  DrugChange,
  NewChat,
  NewMail_Received,
  Mail_StateChanged,
  LevelUp,
  InstanceMapChange,
  ItemChangeChange,
  GameReconnected,
};

struct EventArgs : Engine::Shared {};

// A function that takes the event's arguments, or nothing. One that belongs to a component ends with it.
class Listener {
 public:
  // The same method of the same receiver is the same listener.
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> Listener(T* receiver, Method method)
      : Listener(std::bind_front(method, receiver)) {
    _identity = BytesOf(receiver) + BytesOf(method);
    if constexpr (std::is_base_of_v<Engine::Tracked, T>) _owner = receiver;
  }
  // A lambda is the same listener only as the copies of the `Listener` made of it.
  template <class Function>
  Listener(Handle<Engine::Tracked> owner, Function function) : Listener(std::move(function)) {
    _owner = owner;
  }
  template <class Function>
  requires std::invocable<Function&> || std::invocable < Function&, const Ref<EventArgs>
  & > Listener(Function function) {
    if constexpr (std::is_pointer_v<Function>) _identity = BytesOf(function);
    if constexpr (std::invocable<Function&>) {
      _call = std::make_shared<Call>([function](const Ref<EventArgs>&) mutable { function(); });
    } else {
      _call = std::make_shared<Call>(std::move(function));
    }
  }

  bool operator==(const Listener& other) const;
  bool HasEnded() const { return _owner.Id() != 0 && !_owner; }
  void Hear(const Ref<EventArgs>& eventArgs) const;

 private:
  using Call = std::function<void(const Ref<EventArgs>&)>;

  // The bytes of the pointer itself, not of what it points at: they are what tells two listeners apart.
  template <class Pointer>
  static std::string BytesOf(const Pointer& pointer) {
    return {reinterpret_cast<const char*>(&pointer), sizeof pointer};  // NOLINT(bugprone-sizeof-expression)
  }

  std::shared_ptr<Call> _call;
  Handle<Engine::Tracked> _owner;
  std::string _identity;
};

class Event {
 public:
  void AddListener(Listener listener);
  void RemoveListener(const Listener& listener) { std::erase(_allListener, listener); }
  void ClearListener() { _allListener.clear(); }
  // Calls those that listened when it began, in order. One that fails ends the raise.
  void Invoke(const Ref<EventArgs>& eventArgs);
  // Those whose owner still lives.
  size_t Count() const;

 private:
  void DropEnded();

  std::vector<Listener> _allListener;
};

// A free name, or that of a member of `EType`. A number that is no member throws `std::out_of_range`.
struct EventName {
  EventName(EType type);
  EventName(std::string name) : text(std::move(name)) {}
  EventName(const char* name) : text(name) {}

  std::string text;
};

class EM {
 public:
  using ValueListener = std::function<void(const Engine::Value&)>;

  static EM& Singleton();

  // These two take what a `Listener` is made of. Adding one twice changes nothing.
  template <class... Parts>
  void Add(const EventName& eventType, Parts... listener) {
    _eventDict[eventType.text].AddListener(Listener(std::move(listener)...));
  }
  template <class... Parts>
  void Remove(const EventName& eventType, Parts... listener) {
    _eventDict[eventType.text].RemoveListener(Listener(std::move(listener)...));
  }
  void Clear(const EventName& eventType);
  void Invoke(const EventName& eventType, const Ref<EventArgs>& eventArgs = nullptr);

  // A second channel, with names of its own, that carries a value.
  void AddType(const std::string& eventType, ValueListener listener);
  void InvokeType(const std::string& eventType, const Engine::Value& value);
  void ClearType(const std::string& eventType);

  // On both channels, for finding listeners that were left behind.
  size_t ListenerCount() const;

 private:
  EM() = default;

  std::map<std::string, Event> _eventDict;
  std::map<std::string, Engine::Signal<const Engine::Value&>> _selfEvet;
};

}  // namespace EventCenter
