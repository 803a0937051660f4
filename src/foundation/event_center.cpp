/*
 * Keeps two separate tables by name: events that carry `EventArgs`, and signals that carry a
 * value. An `EType` is turned into its described name, so it reaches the same event as the equal
 * string. `Event` compares listeners to refuse duplicates, and drops those whose owner is gone
 * whenever it adds or raises.
 */
#include "foundation/event_center.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace EventCenter {

bool Listener::operator==(const Listener& other) const {
  // Copies share `_call` and so are equal. Listeners built separately match only by identity,
  // which stays empty for a lambda. The owner counts too, because a new object may stand at the
  // address of a destroyed one.
  return _call == other._call || (!_identity.empty() && _identity == other._identity && _owner == other._owner);
}

void Listener::Hear(const Ref<EventArgs>& eventArgs) const {
  // Tested at the moment of the call, since an earlier listener in the same raise may have
  // destroyed the owner.
  if (!HasEnded()) (*_call)(eventArgs);
}

void Event::AddListener(Listener listener) {
  DropEnded();
  if (std::ranges::count(_allListener, listener) == 0) _allListener.push_back(std::move(listener));
}

void Event::Invoke(const Ref<EventArgs>& eventArgs) {
  DropEnded();
  // Runs over a copy, because a listener may add or remove others and so invalidate iterators into
  // `_allListener`. One removed during the raise is still called.
  for (const Listener& listener : std::vector(_allListener)) listener.Hear(eventArgs);
}

// Being const, this subtracts the ended listeners instead of dropping them.
size_t Event::Count() const { return _allListener.size() - std::ranges::count_if(_allListener, &Listener::HasEnded); }

void Event::DropEnded() { std::erase_if(_allListener, std::mem_fn(&Listener::HasEnded)); }

EventName::EventName(EType type) : text(Engine::TypeOf<EType>().EnumeratorName(static_cast<int32_t>(type))) {
  if (text.empty()) throw std::out_of_range("there is no event " + std::to_string(static_cast<int32_t>(type)));
}

EM& EM::Singleton() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static EM& singleton = *new EM;
  return singleton;
}

void EM::Clear(const EventName& eventType) { _eventDict[eventType.text].ClearListener(); }

void EM::Invoke(const EventName& eventType, const Ref<EventArgs>& eventArgs) {
  // A listener may add to events of other names meanwhile: `std::map` keeps its elements in place
  // on insertion.
  _eventDict[eventType.text].Invoke(eventArgs);
}

void EM::AddType(const std::string& eventType, ValueListener listener) {
  _selfEvet[eventType].Add(std::move(listener));
}

void EM::InvokeType(const std::string& eventType, const Engine::Value& value) {
  if (const auto found = _selfEvet.find(eventType); found != _selfEvet.end()) found->second.Raise(value);
}

void EM::ClearType(const std::string& eventType) { _selfEvet.erase(eventType); }

size_t EM::ListenerCount() const {
  size_t count = 0;
  for (const auto& [name, event] : _eventDict) count += event.Count();
  for (const auto& [name, signal] : _selfEvet) count += signal.Count();
  return count;
}

DESCRIBE(EventCenter::EventArgs) {}

DESCRIBE(EventCenter::EType) {
  using enum EType;
  type.Enumerator("ZeroTime_Out", ZeroTime_Out).Enumerator("AttributeChange", AttributeChange);
  type.Enumerator("BulletinChange", BulletinChange).Enumerator("DrugChange", DrugChange).Enumerator("NewChat", NewChat);
  type.Enumerator("NewMail_Received", NewMail_Received).Enumerator("Mail_StateChanged", Mail_StateChanged);
  type.Enumerator("LevelUp", LevelUp).Enumerator("InstanceMapChange", InstanceMapChange);
  type.Enumerator("ItemChangeChange", ItemChangeChange).Enumerator("GameReconnected", GameReconnected);
}

}  // namespace EventCenter
