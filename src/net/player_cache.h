// The player's settings on this device, each kept in the preferences as the JSON text {"Data":value}.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/convert.h"

namespace PlayerCache {

struct SaveBean {
  Engine::Value Data;
};

bool HasKey(const std::string& key);
void RemoveKey(const std::string& key);

void StoreSetting(const std::string& key, const Engine::Value& value);
void StoreSetting(const std::string& key, const auto& value) { StoreSetting(key, Engine::ToValue(value)); }

// For bool, std::string, and uint8_t, int32_t, int64_t, float and double with their vectors. A number, or a text that
// spells one, reads as any numeric type that holds it. Whatever is missing or of another kind reads as `T()`.
template <class T>
T RestoreSetting(const std::string& key);

// The same by the type's name, such as "Int", "FloatArray", "string" or "Bool", with nil for no text and no array.
// An unknown name throws `std::invalid_argument`.
Engine::Value RestoreSetting(const std::string& key, std::string_view type);

}  // namespace PlayerCache
