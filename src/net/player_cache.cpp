/*
 * Stores settings in Preferences as JSON text and reads them back as a requested type.
 * StoreSetting wraps the value in a SaveBean; every read goes through Stored, which unwraps it,
 * and Read, which converts it. The type is chosen either by template argument or by name at run
 * time, through kReaders.
 */
#include "net/player_cache.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/device/preferences.h"
#include "foundation/json.h"
#include "foundation/json_helpers.h"
#include "foundation/numbers.h"

using namespace Engine;

namespace PlayerCache {
namespace {

Value Stored(const std::string& key) {
  if (!HasKey(key)) return {};
  // Text that does not decode counts as an empty record, so damaged and missing entries read
  // alike.
  return Utils::DecodeJson<SaveBean>(Preferences::GetString(key)).value_or(SaveBean()).Data;
}

std::string TextForm(const Value& data) {
  // Text goes out without JSON quotes, so that a number stored as the string "42" still parses as
  // 42.
  if (const auto* text = data.If<std::string>()) return *text;
  if (const auto* real = data.If<double>()) return fmt::to_string(*real);
  return Json::Write(data);
}

template <class T>
std::optional<T> Read(const std::string& key) {
  const Value data = Stored(key);
  if constexpr (std::is_same_v<T, bool>) {
    // Only a stored true gives true; a missing key gives false.
    return data == Value(true);
  } else if constexpr (std::is_arithmetic_v<T>) {
    // Never empty: a missing or unparsable number becomes 0.
    return Utils::ParseNumber<T>(TextForm(data)).value_or(0);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return data.If<T>() ? std::optional(data.AsText()) : std::nullopt;
  } else {
    return data.IsNil() ? std::nullopt : Utils::DecodeJson<T>(TextForm(data));
  }
}

template <class T>
Value ReadValue(const std::string& key) {
  return ToValue(Read<T>(key));
}

// Names are matched exactly, so "string" is lower case while the others are capitalised.
constexpr std::pair<std::string_view, Value (*)(const std::string&)> kReaders[] = {
    {"Int", ReadValue<int32_t>},        {"IntArray", ReadValue<std::vector<int32_t>>},
    {"Long", ReadValue<int64_t>},       {"LongArray", ReadValue<std::vector<int64_t>>},
    {"Float", ReadValue<float>},        {"FloatArray", ReadValue<std::vector<float>>},
    {"Double", ReadValue<double>},      {"DoubleArray", ReadValue<std::vector<double>>},
    {"Byte", ReadValue<uint8_t>},       {"ByteArray", ReadValue<Bytes>},
    {"string", ReadValue<std::string>}, {"Bool", ReadValue<bool>},
};

}  // namespace

bool HasKey(const std::string& key) { return Preferences::HasKey(key); }

void RemoveKey(const std::string& key) { Preferences::DeleteKey(key); }

void StoreSetting(const std::string& key, const Value& value) {
  Preferences::SetString(key, Json::Write(ToValue(SaveBean{value})));
}

template <class T>
T RestoreSetting(const std::string& key) {
  return Read<T>(key).value_or(T());
}

// The template's body is visible only here, so a type without a line below fails to link when used
// elsewhere.
template bool RestoreSetting(const std::string&);
template std::string RestoreSetting(const std::string&);
template uint8_t RestoreSetting(const std::string&);
template int32_t RestoreSetting(const std::string&);
template int64_t RestoreSetting(const std::string&);
template float RestoreSetting(const std::string&);
template double RestoreSetting(const std::string&);
template Bytes RestoreSetting(const std::string&);
template std::vector<int32_t> RestoreSetting(const std::string&);
template std::vector<int64_t> RestoreSetting(const std::string&);
template std::vector<float> RestoreSetting(const std::string&);
template std::vector<double> RestoreSetting(const std::string&);

Value RestoreSetting(const std::string& key, std::string_view type) {
  for (const auto& [name, read] : kReaders) {
    if (name == type) return read(key);
  }
  throw std::invalid_argument(std::string(type));
}

}  // namespace PlayerCache

DESCRIBE(PlayerCache::SaveBean) { type.Field("Data", &PlayerCache::SaveBean::Data); }
