// JSON text from and to values, and so from and to every described type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/convert.h"

// An object is written as its fields, an enumeration as its number, a map as an object and a byte array as an array of
// numbers. Whole numbers are exact, and invalid UTF-8 becomes U+FFFD where what JSON cannot hold is null, and is
// refused otherwise. Keys that would be written as the same name are refused. Failures throw `std::runtime_error`.
namespace Json {

// Both ways; it is also what stops a record that holds itself.
inline constexpr int kMaxDepth = 64;

enum class Secrets { Shown, Hidden };
// What JSON cannot hold (a function, a destroyed object, a number that is not finite) is null, or refused.
enum class Unwritable { Null, Refused };

std::string Write(const Engine::Value& value, Secrets secrets = Secrets::Shown,
                  Unwritable unwritable = Unwritable::Null);

// Nil, booleans, numbers, texts, lists, and maps whose keys are texts.
Engine::Value Parse(std::string_view text);
// Makes what `Parse` gave into a value of the type. Fields left out keep their defaults and unknown ones are ignored.
Engine::Value Conform(const Engine::Value& parsed, const Engine::Type& type);

inline Engine::Value Read(std::string_view text, const Engine::Type& type) { return Conform(Parse(text), type); }

template <class T>
T Read(std::string_view text) {
  return Engine::FromValue<T>(Read(text, Engine::TypeOf<T>()));
}

}  // namespace Json
