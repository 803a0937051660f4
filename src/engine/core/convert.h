// Conversions between C++ values and `Value`, and each C++ type's `Type`.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/type.h"

namespace Engine {

// Specialise it, with `GetType`, `To` and `From`, for a type that should travel as something else than a box.
template <class T>
struct Convert;

// `Ref<T>` and `Handle<T>` have the type of T.
template <class T>
const Type& TypeOf() {
  // Const and reference are stripped, so `const T&` and T share one type.
  return Convert<std::remove_cvref_t<T>>::GetType();
}

template <class T>
Value ToValue(const T& value) {
  // Decay turns a string literal, which is an array, into `const char*`, for which there is a
  // specialisation.
  return Convert<std::decay_t<const T>>::To(value);
}

// Throws `ConversionError`. Nil gives what can be empty as empty: a handle, reference, function, list or optional.
template <class T>
T FromValue(const Value& value) {
  return Convert<T>::From(value);
}

// The base of a specialisation whose type has no parts.
template <class T, Type::Kind kind>
struct ConvertAs {
  static const Type& GetType() {
    // Made at the first call, so static initialisers may ask for types in any order. Later calls
    // return the same object, which is why types can be compared by address.
    static const Type& type = Type::Make({.kind = kind, .id = &typeid(T)});
    return type;
  }
};

// For values that travel as objects. T is the type being described and `Held` the class of the
// object inside the `Value`: a box around T, or T itself.
template <class T, class Held, Type::Kind kind>
struct ConvertObject {
  static const Type& GetType() {
    static const Type& type = Type::Make({.kind = kind, .id = &typeid(T), .objectId = &typeid(Held), .holds = Holds});
    return type;
  }
  static bool Holds(const Object& object) { return dynamic_cast<const Held*>(&object) != nullptr; }
  static Held& Unwrap(const Value& value) {
    // A dynamic cast, so an object of a derived class passes for its base. Nil and values that
    // hold no object give null here and are refused.
    auto* object = dynamic_cast<Held*>(value.GetObject());
    if (!object) value.Refuse(GetType().InWords());
    return *object;
  }
};

// The fallback for types without a specialisation of their own: the content is copied into a
// shared box.
template <class T>
struct Convert : ConvertObject<T, Boxed<T>, Type::Kind::Struct> {
  static Value To(const T& content) { return Value(Ref<Shared>(new Boxed<T>(content))); }
  // Refers to the content inside the box, so a change made through it is seen by whoever holds the
  // same box. `From` returns a copy.
  static T& Within(const Value& value) { return Convert::Unwrap(value).content; }
  static T From(const Value& value) { return Within(value); }
};

// There is no `To` or `From`, as such an object is not copied. It travels by `Ref`, and `Within`
// reaches the object itself.
template <std::derived_from<Shared> T>
struct Convert<T> : ConvertObject<T, T, Type::Kind::Shared> {
  static T& Within(const Value& value) { return Convert::Unwrap(value); }
};

// As for shared objects, but these travel by `Handle`.
template <std::derived_from<Tracked> T>
struct Convert<T> : ConvertObject<T, T, Type::Kind::Tracked> {
  static T& Within(const Value& value) { return Convert::Unwrap(value); }
};

template <class T>
struct Convert<Ref<T>> {
  static const Type& GetType() { return TypeOf<T>(); }
  static Value To(const Ref<T>& shared) { return Value(Ref<Shared>(shared)); }
  // Nil is tested first, because `Within` would refuse it. An object of another type is still
  // refused, not turned into an empty reference.
  static Ref<T> From(const Value& value) { return Ref<T>(value.IsNil() ? nullptr : &Convert<T>::Within(value)); }
};

template <class T>
struct Convert<Handle<T>> {
  static const Type& GetType() { return TypeOf<T>(); }
  // An empty handle becomes nil, so the receiver has only one kind of "nothing" to test for.
  static Value To(Handle<T> handle) { return handle ? Value(Handle<Tracked>(handle)) : Value(); }
  static Handle<T> From(const Value& value) { return value.IsNil() ? nullptr : &Convert<T>::Within(value); }
};

template <>
struct Convert<Value> : ConvertAs<Value, Type::Kind::Any> {
  static Value To(const Value& value) { return value; }
  static Value From(const Value& value) { return value; }
};

// Has a type but no conversions: it can stand in a signature, but is not made from a single value.
template <>
struct Convert<Arguments> : ConvertAs<Arguments, Type::Kind::Rest> {};

template <>
struct Convert<const Type*> : ConvertAs<Type, Type::Kind::TypeObject> {
  static Value To(const Type* type) { return Value(type); }
  static const Type* From(const Value& value) {
    if (!value.If<const Type*>()) value.Refuse("a type");
    return *value.If<const Type*>();
  }
};

template <std::integral T>
struct Convert<T> : ConvertAs<T, Type::Kind::Integer> {
  static Value To(T number) {
    // Widened with its sign kept, so that a `uint64_t` above the largest `int64_t` does not arrive
    // as a negative number.
    return Value(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(number));
  }
  static T From(const Value& value) {
    // The largest `uint64_t` does not fit the signed bounds used below, so this width has its own
    // path. Smaller types pass their limits on, 0 and 255 for `uint8_t`.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(uint64_t)) {
      return value.AsUnsigned();
    } else {
      return static_cast<T>(value.AsInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
  }
};

template <>
struct Convert<bool> : ConvertAs<bool, Type::Kind::Bool> {
  static Value To(bool flag) { return Value(flag); }
  static bool From(const Value& value) { return value.AsBool(); }
};

// What is not finite is refused here, so that no position, size or duration has to fear it.
template <std::floating_point T>
struct Convert<T> : ConvertAs<T, Type::Kind::Real> {
  static Value To(T number) { return Value(static_cast<double>(number)); }
  static T From(const Value& value) {
    const double number = value.AsReal();
    // Written as a negation because each comparison with NaN is false. For `float` it also refuses
    // 1e39, which is finite as a `double` but too large to narrow.
    if (!(std::abs(number) <= std::numeric_limits<T>::max())) value.Refuse("a finite number");
    return static_cast<T>(number);
  }
};

// A number as IEEE arithmetic has it, the infinities and NaN included, for what carries numbers unchanged.
struct Ieee754 {
  double value;
};

template <>
struct Convert<Ieee754> : ConvertAs<Ieee754, Type::Kind::Real> {
  static Value To(Ieee754 number) { return Value(number.value); }
  // Without the check for finite numbers that `float` and `double` go through.
  static Ieee754 From(const Value& value) { return {value.AsReal()}; }
};

// It is read from its number or its name.
template <class T>
requires std::is_enum_v<T>
struct Convert<T> : ConvertAs<T, Type::Kind::Enum> {
  static Value To(T member) { return Value(static_cast<int64_t>(member)); }
  static T From(const Value& value) {
    const auto* name = value.If<std::string>();
    // Read as the underlying type, so the number has to fit that. Whether a member has this number
    // is not checked.
    if (!name) return static_cast<T>(FromValue<std::underlying_type_t<T>>(value));
    // Text is looked up among the described enumerators, and an unknown name throws with the name
    // of the enum.
    const auto number = TypeOf<T>().FindEnumerator(*name);
    if (!number) throw ConversionError(TypeOf<T>().Name() + " has no member " + *name);
    return static_cast<T>(*number);
  }
};

template <>
struct Convert<std::string> : ConvertAs<std::string, Type::Kind::Text> {
  static Value To(std::string_view text) { return Value(std::string(text)); }
  static std::string From(const Value& value) { return value.AsText(); }
};

template <>
struct Convert<std::string_view> : Convert<std::string> {
  // A view into the text that `value` holds, so it must not be kept longer than that value.
  static std::string_view From(const Value& value) { return value.AsText(); }
};

// For literals on their way into a `Value`. The pointer must not be null, since a `string_view` is
// made from it.
template <>
struct Convert<const char*> : Convert<std::string> {};

// Only lets `nullptr` be passed as nil. It has no type of its own and cannot be read back.
template <>
struct Convert<std::nullptr_t> {
  static Value To(std::nullptr_t) { return {}; }
};

template <class T>
struct Convert<std::optional<T>> {
  static const Type& GetType() {
    static const Type& type =
        Type::Make({.kind = Type::Kind::Optional, .id = &typeid(std::optional<T>), .element = &TypeOf<T>()});
    return type;
  }
  // An optional that holds an empty handle also becomes nil, and so comes back as an empty
  // optional.
  static Value To(const std::optional<T>& content) { return content ? ToValue(*content) : Value(); }
  static std::optional<T> From(const Value& value) {
    return value.IsNil() ? std::nullopt : std::optional<T>(FromValue<T>(value));
  }
};

// Byte arrays stay boxed: scripts pass them on far more often than they look inside.
template <class T>
requires(!std::same_as<T, uint8_t>) struct Convert<std::vector<T>> {
  static const Type& GetType() {
    static const Type& type =
        Type::Make({.kind = Type::Kind::List, .id = &typeid(std::vector<T>), .element = &TypeOf<T>()});
    return type;
  }
  static Value To(const std::vector<T>& elements) {
    Value::List list;
    list.reserve(elements.size());
    for (const T& element : elements) list.push_back(ToValue(element));
    return Value(std::move(list));
  }
  // The elements are copied, so later changes to the vector do not reach the list. One element
  // that cannot be converted throws and refuses the whole list.
  static std::vector<T> From(const Value& value) {
    std::vector<T> elements;
    if (value.IsNil()) return elements;
    if (!value.If<Value::List>()) value.Refuse("a list");
    for (const Value& element : *value.If<Value::List>()) elements.push_back(FromValue<T>(element));
    return elements;
  }
};

// Chosen for each type with a `mapped_type`, so `std::map` and `std::unordered_map` are both
// covered.
template <class T>
requires requires { typename T::mapped_type; }
struct Convert<T> {
  using Key = typename T::key_type;
  using Element = typename T::mapped_type;

  static const Type& GetType() {
    static const Type& type =
        Type::Make({.kind = Type::Kind::Map, .id = &typeid(T), .element = &TypeOf<Element>(), .key = &TypeOf<Key>()});
    return type;
  }
  static Value To(const T& entries) {
    Value::Map map;
    // The pairs keep the order in which the container yields them: sorted for `std::map`,
    // unspecified for an unordered one.
    for (const auto& [key, element] : entries) map.emplace_back(ToValue(key), ToValue(element));
    return Value(std::move(map));
  }
  static T From(const Value& value) {
    T entries;
    if (value.IsNil()) return entries;
    if (!value.If<Value::Map>()) value.Refuse("a map");
    for (const auto& [key, element] : *value.If<Value::Map>()) {
      // A later entry replaces an earlier one with an equal key: a = 1 followed by a = 2 leaves 2.
      // Keys that differ as values may become equal once converted.
      entries[FromValue<Key>(key)] = FromValue<Element>(element);
    }
    return entries;
  }
};

// A function that has no answer, such as a script's that failed, gives the default result.
template <class Result, class... Parameters>
struct Convert<std::function<Result(Parameters...)>>
    : ConvertAs<std::function<Result(Parameters...)>, Type::Kind::Function> {
  // Nil becomes an empty `std::function`, which the caller must test before calling. There is no
  // `To`, so functions go only from a `Value` to C++.
  static std::function<Result(Parameters...)> From(const Value& value) {
    if (value.IsNil()) return nullptr;
    const Ref<Callable> callable(dynamic_cast<Callable*>(value.GetObject()));
    if (!callable) value.Refuse("a function");
    // The captured reference keeps the callable alive for as long as the function or a copy of it
    // exists.
    return [callable](Parameters... parameters) -> Result {
      // The call may replace the callback that holds the function.
      const Ref<Callable> running = callable;
      // Converted before the call, in the order of the parameters.
      const std::array<Value, sizeof...(Parameters)> arguments{ToValue(parameters)...};
      if constexpr (std::is_void_v<Result>) {
        running->Call(arguments);
      } else {
        // Overwritten only if `Ask` hands over an answer, so `Result` must have a default value.
        // An answer of the wrong type is refused by `FromValue`.
        Result result{};
        running->Ask(arguments, [&result](const Value& answer) { result = FromValue<Result>(answer); });
        return result;
      }
    };
  }
};

}  // namespace Engine
