// The forgiving front of json.h: texts pass unquoted, and a text that cannot be read is logged.
#pragma once

#include "foundation/json.h"

namespace Utils {

// A text is returned as it is.
std::string EncodeObject(const Engine::Value& obj);
// The same, but "" for nil.
std::string ToJson(const Engine::Value& obj);
// The elements as `EncodeObject` gives them, joined by commas, with none left at either end. `format` has no effect.
std::string Format(const Engine::Value::List& list, const Engine::Value& format = {});

// Nil, with the text and the error in the log, when it cannot be read.
Engine::Value DecodeJson(const Engine::Type& type, std::string_view json);

void LogUnreadableJson(std::string_view json, const std::exception& error);

// Empty for "null" and after a failure.
template <class T>
using Decoded = std::conditional_t<std::is_base_of_v<Engine::Shared, T>, Ref<T>, std::optional<T>>;

template <class T>
Decoded<T> DecodeJson(std::string_view json) {
  try {
    return Json::Read<Decoded<T>>(json);
  } catch (const std::exception& error) {
    LogUnreadableJson(json, error);
    return {};
  }
}

}  // namespace Utils
