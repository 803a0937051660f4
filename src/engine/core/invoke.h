// Calls a C++ function with `Value` arguments. The code is made once a signature, not once a function.
#pragma once

#include <utility>

#include "engine/core/convert.h"

namespace Engine::Invoke {

// Nil beyond the end.
const Value& ArgumentAt(Arguments arguments, size_t index);

template <class Parameter>
decltype(auto) Pass(Arguments arguments, size_t index) {
  using Plain = std::remove_cvref_t<Parameter>;
  if constexpr (std::is_same_v<Plain, Arguments>) {
    return arguments.subspan(std::min(index, arguments.size()));
  } else if constexpr (requires { Convert<Plain>::Within(Value()); }) {
    return Convert<Plain>::Within(ArgumentAt(arguments, index));
  } else {
    return FromValue<Plain>(ArgumentAt(arguments, index));
  }
}

template <class Pointer, class R, class... Parameters>
struct Call {
  using Result = R;

  static std::vector<const Type*> ParameterTypes() { return {&TypeOf<Parameters>()...}; }

  Value operator()(Arguments arguments) const { return Run(arguments, std::index_sequence_for<Parameters...>()); }

  template <size_t... index>
  Value Run([[maybe_unused]] Arguments arguments, std::index_sequence<index...>) const {
    if constexpr (std::is_void_v<Result>) {
      std::invoke(function, Pass<Parameters>(arguments, index)...);
      return {};
    } else {
      return ToValue(std::invoke(function, Pass<Parameters>(arguments, index)...));
    }
  }

  Pointer function;
};

template <class R, class... P>
auto Wrap(R (*function)(P...)) {
  return Call<R (*)(P...), R, P...>{function};
}

template <class R, class C, class... P>
auto Wrap(R (C::*method)(P...)) {
  return Call<R (C::*)(P...), R, C&, P...>{method};
}

template <class R, class C, class... P>
auto Wrap(R (C::*method)(P...) const) {
  return Call<R (C::*)(P...) const, R, const C&, P...>{method};
}

template <class Lambda>
requires std::is_class_v<Lambda>
auto Wrap(Lambda lambda) { return Wrap(+lambda); }

// Reads a field when given its object, and writes it when also given a value. The member pointer is taken back to
// `Object`, so that the hundreds of generated records share this code.
template <class F, class Owner = Object>
struct FieldAccess {
  Value operator()(Arguments arguments) const {
    F& field = Self(ArgumentAt(arguments, 0)).*member;
    if (arguments.size() > 1) {
      field = FromValue<F>(arguments[1]);
    } else if constexpr (requires { Convert<F>::To(field); }) {
      return ToValue(field);
    }
    return {};
  }

  Owner& Self(const Value& self) const {
    if constexpr (std::is_same_v<Owner, Object>) {
      Object* object = self.GetObject();
      if (!object || !owner->Holds(*object)) self.Refuse(owner->InWords());
      return *object;
    } else {
      return Convert<Owner>::Within(self);
    }
  }

  F Owner::*member;
  const Type* owner;
};

}  // namespace Engine::Invoke
