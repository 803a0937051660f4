/*
 * Announces model changes, registers bindable properties on demand and converts values between
 * booleans, numbers and text. `GetProperty` triggers the registration, which runs the model's own
 * setters so that `SetProperty` files their storage. Subscriptions live in a list that is
 * replaced, not edited, so an announcement can walk its own snapshot without the lock. `ToKind`
 * picks the conversion that `Extension::To` needs before the value is unpacked.
 */
#include "ui/binding/bindable_base.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/describe.h"

using namespace Engine;

namespace MVVM {

void BindableBase::Dispose() {
  mProperties.clear();
  // Disposed on purpose: the properties come back only as their setters store again.
  _registered = true;
}

ListenerId BindableBase::SubscribePropertyChanged(PropertyChangedHandler handler) {
  const std::scoped_lock lock(_subscriptionsLock);
  // The list is copied because an announcement may be walking the old one; changing that in place
  // would upset its loop.
  auto next = PropertyChanged ? std::make_shared<Subscriptions>(*PropertyChanged) : std::make_shared<Subscriptions>();
  next->push_back({++_lastSubscription, std::move(handler)});
  PropertyChanged = std::move(next);
  return _lastSubscription;
}

void BindableBase::UnsubscribePropertyChanged(ListenerId id) {
  const std::scoped_lock lock(_subscriptionsLock);
  if (!PropertyChanged) return;
  auto next = std::make_shared<Subscriptions>(*PropertyChanged);
  std::erase_if(*next, [id](const Subscription& subscription) { return subscription.id == id; });
  PropertyChanged = std::move(next);
}

void BindableBase::OnPropertyChanged(const Value& oldValue, const std::string& propertyName) {
  std::shared_ptr<const Subscriptions> handlers;
  {
    // The lock covers only taking the snapshot. Handlers run outside it, so they may subscribe or
    // unsubscribe without deadlock; one removed during the round is still called in that round.
    const std::scoped_lock lock(_subscriptionsLock);
    handlers = PropertyChanged;
  }
  if (!handlers || handlers->empty()) return;
  const PropertyChangedEventArgsEx args{propertyName, oldValue};
  for (const Subscription& subscription : *handlers) subscription.handler(*this, args);
}

const Property* BindableBase::GetProperty(const std::string& name) {
  if (!_registered) RegisterProperties();
  const auto found = mProperties.find(name);
  return found == mProperties.end() ? nullptr : &found->second;
}

std::string BindableBase::TypeName() const {
  // A class without a description falls back on its run-time C++ type.
  const Type* type = Type::Of(*this);
  return type ? type->Name() : ClassName(typeid(*this));
}

void BindableBase::RegisterProperties() {
  // Set before the setters run, so a setter that asks for a property does not start the
  // registration again.
  _registered = true;
  const Type* type = Type::Of(*this);
  if (!type) return;
  const Value self(Ref<Shared>(this));
  for (const Engine::Property* property : type->Properties()) {
    if (property->isStatic || !property->getter || !property->setter) continue;
    // `SetProperty` files the accessor before it compares, so writing back an equal value
    // registers the name and stops short of announcing. Properties lacking a getter or setter
    // cannot make this round trip and are skipped.
    property->Set(self, property->Get(self));
  }
}

namespace Extension {
namespace {

[[noreturn]] void Refuse(const Value& value, Type::Kind kind) {
  static constexpr std::string_view kNames[] = {"a value", "a boolean", "a whole number", "a number", "a text"};
  // The names are looked up by the kind's number, so their order has to follow the enum; a number
  // past the end gets the general wording.
  const auto index = static_cast<size_t>(kind);
  value.Refuse(index < std::size(kNames) ? kNames[index] : "a convertible value");
}

// Text must be "true" or "false" in any case: "TRUE" passes, while "1" is refused. The number 1
// does pass, since any number but zero is true.
bool ToBool(const Value& value) {
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* text = value.If<std::string>()) {
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    Refuse(value, Type::Kind::Bool);
  }
  if (value.If<int64_t>() || value.If<uint64_t>() || value.If<double>()) return value.AsReal() != 0;
  Refuse(value, Type::Kind::Bool);
}

// The whole text as a number, or nothing.
template <class T>
std::optional<T> Parse(const std::string& text) {
  // `from_chars` stops at the first character that does not fit, so "12a" parses 12 but ends
  // before the "a" and gives nothing. Empty text, a leading space or plus sign, and numbers out of
  // range give nothing too.
  T number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? std::optional<T>(number) : std::nullopt;
}

Value ToInteger(const Value& value) {
  if (value.If<int64_t>() || value.If<uint64_t>()) return value;
  if (const auto* flag = value.If<bool>()) return Value(int64_t{*flag});
  // Halves go to the even neighbour, as the platform's own conversions do.
  if (const auto* number = value.If<double>()) return Value(std::nearbyint(*number));
  if (const auto* text = value.If<std::string>()) {
    // Only whole numbers are read from text: "2.5" is refused here, although the number 2.5 is
    // accepted above and becomes 2.
    if (const auto number = Parse<int64_t>(*text)) return Value(*number);
  }
  Refuse(value, Type::Kind::Integer);
}

Value ToReal(const Value& value) {
  if (value.If<int64_t>() || value.If<uint64_t>() || value.If<double>()) return Value(value.AsReal());
  if (const auto* flag = value.If<bool>()) return Value(*flag ? 1.0 : 0.0);
  if (const auto* text = value.If<std::string>()) {
    if (const auto number = Parse<double>(*text)) return Value(*number);
  }
  Refuse(value, Type::Kind::Real);
}

Value ToText(const Value& value) {
  if (value.If<std::string>()) return value;
  if (const auto* flag = value.If<bool>()) return Value(*flag ? "true" : "false");
  if (const auto* number = value.If<int64_t>()) return Value(std::to_string(*number));
  if (const auto* number = value.If<uint64_t>()) return Value(std::to_string(*number));
  // Formatted as the shortest text that reads back as the same number, so 0.1 gives "0.1" rather
  // than a row of digits.
  if (const auto* number = value.If<double>()) return Value(fmt::format("{}", *number));
  Refuse(value, Type::Kind::Text);
}

}  // namespace

Value ToKind(const Value& value, Type::Kind kind) {
  switch (kind) {
    case Type::Kind::Bool: return Value(ToBool(value));
    case Type::Kind::Integer: return ToInteger(value);
    case Type::Kind::Real: return ToReal(value);
    case Type::Kind::Text: return ToText(value);
    // Other kinds pass through unchanged, leaving `FromValue` in `Extension::To` to accept or
    // refuse them.
    default: return value;
  }
}

}  // namespace Extension

}  // namespace MVVM

DESCRIBE_AS("MVVM::Way", MVVM::Way) {
  using enum MVVM::Way;
  type.Enumerator("ViewToModel", ViewToModel).Enumerator("ModelToView", ModelToView).Enumerator("Both", Both);
}
