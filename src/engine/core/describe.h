// Declares a type's named members, one line each, in the type's own source file:
//
//   DESCRIBE(Slider) {
//     type.Field("value", &Slider::GetValue, &Slider::SetValue);
//     type.Method("Nudge", &Slider::Nudge);
//   }
//
// A function is a pointer to one or a lambda without captures. Several under one name are overloads.
#pragma once

#include "engine/core/invoke.h"

namespace Engine {

// The part of `TypeBuilder` that is the same for every type.
class MemberAdder {
 protected:
  explicit MemberAdder(Type::Members& members) : _members(members) {}

  enum class Storage { Stored, Derived, Static };
  void AddProperty(std::string_view name, const Type& type, Storage storage, Invoker getter, Invoker setter = {});
  void AddConstant(std::string_view name, const Type& type, Value (*copy)(const Value&), Value value);

  template <class F, class Owner>
  void AddField(std::string_view name, Storage storage, Invoke::FieldAccess<F, Owner> access) {
    AddProperty(name, TypeOf<F>(), storage, access, access);
  }
  template <class Getter, class... Setter>
  void AddAccessors(std::string_view name, Storage storage, Getter getter, Setter... setter) {
    AddProperty(name, TypeOf<typename Getter::Result>(), storage, getter, setter...);
  }
  template <class Call>
  void AddMethod(std::string_view name, Engine::Method::Form form, Call call) {
    const Type* result = nullptr;
    if constexpr (!std::is_void_v<typename Call::Result>) result = &TypeOf<typename Call::Result>();
    AddMethod(name, form, Call::ParameterTypes(), result, call);
  }
  void AddMethod(std::string_view name, Engine::Method::Form form, std::vector<const Type*> parameters,
                 const Type* result, Invoker call);

  Type::Members& _members;
};

// T is void for a namespace.
template <class T>
class TypeBuilder : MemberAdder {
 public:
  explicit TypeBuilder(Type::Members& members) : MemberAdder(members) {
    // A root such as `Component` names itself `Family`, which spares its direct heirs the call of `Base`.
    if constexpr (requires { requires !std::same_as<typename T::Family, T>; }) {
      if (!members.base) Base<typename T::Family>();
    }
    if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T>) {
      members.create = []() -> Object* {
        if constexpr (std::is_base_of_v<Object, T>) {
          return new T();
        } else {
          return new Boxed<T>(T());
        }
      };
    }
  }

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    _members.base = &TypeOf<B>();
    return *this;
  }

  // State, which copies and JSON carry: a data member, or a getter and a setter.
  template <class F, class C>
  TypeBuilder& Field(std::string_view name, F C::*member) {
    AddField(name, Storage::Stored, Access(member));
    return *this;
  }
  TypeBuilder& Field(std::string_view name, auto getter, auto setter) {
    AddAccessors(name, Storage::Stored, Invoke::Wrap(getter), Invoke::Wrap(setter));
    return *this;
  }
  // Keeps the field just added out of the log.
  TypeBuilder& Secret() {
    _members.properties.back().secret = true;
    return *this;
  }

  // What copies and JSON leave out: a data member, or a getter with or without a setter.
  TypeBuilder& Property(std::string_view name, auto getter, auto... setter) {
    if constexpr (std::is_member_object_pointer_v<decltype(getter)>) {
      AddField(name, Storage::Derived, Access(getter));
    } else {
      AddAccessors(name, Storage::Derived, Invoke::Wrap(getter), Invoke::Wrap(setter)...);
    }
    return *this;
  }
  TypeBuilder& StaticProperty(std::string_view name, auto getter, auto... setter) {
    AddAccessors(name, Storage::Static, Invoke::Wrap(getter), Invoke::Wrap(setter)...);
    return *this;
  }
  template <class V>
  TypeBuilder& Constant(std::string_view name, const V& value) {
    // Each reader gets a box of its own.
    AddConstant(
        name, TypeOf<V>(), [](const Value& kept) { return ToValue(FromValue<V>(kept)); }, ToValue(value));
    return *this;
  }

  // A member function, or a function whose first parameter is the object.
  TypeBuilder& Method(std::string_view name, auto function) {
    AddMethod(name, Engine::Method::Form::Instance, Invoke::Wrap(function));
    return *this;
  }
  TypeBuilder& Static(std::string_view name, auto function) {
    AddMethod(name, Engine::Method::Form::Static, Invoke::Wrap(function));
    return *this;
  }
  TypeBuilder& Extension(std::string_view name, auto function) {
    AddMethod(name, Engine::Method::Form::Extension, Invoke::Wrap(function));
    return *this;
  }

  TypeBuilder& Enumerator(std::string_view name, std::same_as<T> auto member) {
    _members.enumerators.emplace_back(name, static_cast<int64_t>(member));
    return *this;
  }

 private:
  template <class F, class C>
  static auto Access(F C::*member) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return Invoke::FieldAccess<F>{static_cast<F Object::*>(static_cast<F T::*>(member)), &TypeOf<T>()};
    } else {
      return Invoke::FieldAccess<F, T>{member, &TypeOf<T>()};
    }
  }
};

}  // namespace Engine

// The type is found under its name as written here.
#define DESCRIBE(T) DESCRIBE_AS(#T, T)
#define DESCRIBE_AS(name, T) JADEGATE_DESCRIBE(name, T, ::Engine::TypeOf<T>(), __COUNTER__)
// Free functions under one name. Any number of files may add to it.
#define DESCRIBE_NAMESPACE(name) JADEGATE_DESCRIBE(name, void, ::Engine::Type::Namespace(name), __COUNTER__)

#define JADEGATE_DESCRIBE(name, T, described, n) JADEGATE_DESCRIBE_NUMBERED(name, T, described, n)
#define JADEGATE_DESCRIBE_NUMBERED(name, T, described, n)                                                        \
  [[gnu::cold]] static void Describe##n(::Engine::TypeBuilder<T> type);                                          \
  [[maybe_unused]] static const bool kDescribed##n = (described).AddDescription(                                 \
      name, [](::Engine::Type::Members& members) { Describe##n(::Engine::TypeBuilder<T>(members)); }, __FILE__); \
  static void Describe##n([[maybe_unused]] ::Engine::TypeBuilder<T> type)
