// Host calls into a script global table, such as the scripts' resource loader, and the record that carries a
// script's message body through the stream-message operations.
#pragma once

#include <span>

#include "engine/core/convert.h"

namespace Bridge {

// Failures are not trapped: a script error, a global that is no table or a missing function reaches the caller.
class LuaBridge {
 public:
  // The global as it is now; nil when there is none.
  static LuaBridge Class(const std::string& name);

  // Calls the table's own function with the table first. Gives T's default when the global is nil.
  template <class T>
  T Method(const std::string& name, Engine::Arguments args = {}) const {
    const Engine::Value result = CallMethod(name, args);
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      return result.IsNil() ? T{} : Engine::FromValue<T>(result);
    }
  }
  // The table's own entry.
  template <class T>
  T Field(const std::string& name) const {
    const Engine::Value entry = FieldValue(name);
    return entry.IsNil() ? T{} : Engine::FromValue<T>(entry);
  }

  Engine::Value mObject;

 private:
  Engine::Value CallMethod(const std::string& name, Engine::Arguments args) const;
  Engine::Value FieldValue(const std::string& name) const;
};

// A message body that a script made. It is read as one length-prefixed byte string and written the same way.
class LuaMessage {
 public:
  // Takes the string off the front of the input. Throws when it is cut short.
  void MergeFrom(std::span<const uint8_t>& input);
  void WriteTo(std::vector<uint8_t>& output) const;
  int32_t CalculateSize() const { return static_cast<int32_t>(Data.size()); }

  std::vector<uint8_t> Data;
};

}  // namespace Bridge
