/*
 * Keeps the preferences as one flat JSON object in memory and writes the whole of it to the home
 * folder when a value changes. Calls reach it through TheStore, which first looks whether the home
 * folder is a new one and, if so, loads from there. Getters return a value only if its JSON kind
 * fits the one asked for.
 */
#include "engine/device/preferences.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"

namespace Engine::Preferences {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class Store {
 public:
  // The pointer leads into _values, so it holds only until the next change or change of home.
  const Json* Find(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
  }

  void Set(const std::string& key, Json value) {
    // The library finds 1 and 1.0 equal, so the kinds are compared too. Without that, SetFloat of
    // 1 over a stored integer 1 would be skipped and GetFloat would go on giving its fallback.
    if (const Json* old = Find(key); old && *old == value && old->is_number_float() == value.is_number_float()) return;
    _values[key] = std::move(value);
    Save();
  }

  void Erase(const std::string& key) {
    if (_values.erase(key) > 0) Save();
  }

  void Clear() {
    _values.clear();
    Save();
  }

  void FollowHome() {
    // While there is no home, values live in memory alone. They are cleared once a home appears,
    // and what its file holds takes their place.
    if (!Device::HasHomeFolder() || _home == Device::HomeFolder()) return;
    _home = Device::HomeFolder();
    _values.clear();
    // What could be neither read nor set aside may still be of use to the player, and must not be overwritten.
    _writable = Guard("preferences", [this] { Load(); });
  }

 private:
  fs::path File() const { return _home / "preferences.json"; }

  void Load() {
    if (!fs::exists(File())) return;
    // With exceptions turned off, text that does not parse gives a discarded value. That is no
    // object, so it is set aside like a file with nested values.
    Json stored = Json::parse(ReadFile(File()), nullptr, false);
    const auto isPlain = [](const Json& value) { return value.is_primitive(); };
    if (stored.is_object() && std::all_of(stored.begin(), stored.end(), isPlain)) {
      _values = std::move(stored);
    } else {
      SetAside();
    }
  }

  void SetAside() const {
    fs::path aside;
    // Takes the first free number, so earlier damaged files survive: with 1 and 2 present, the new
    // one becomes 3.
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
      aside = _home / fmt::format("preferences.damaged-{}.json", number);
    }
    fs::rename(File(), aside);
    LogError(fmt::format("{} is damaged and was set aside as {}", File().string(), aside.filename().string()));
  }

  void Save() const {
    if (!_writable) return;
    // Bytes that are not valid UTF-8 are written as replacement characters; the default handler
    // would throw, and outside the Guard.
    const std::string text = _values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    Guard("preferences", [&] { WriteFileAtomically(File(), text); });
  }

  fs::path _home;
  Json _values = Json::object();
  bool _writable = false;
};

Store& TheStore() {
  static Store& store = *new Store;
  store.FollowHome();
  return store;
}

}  // namespace

bool HasKey(const std::string& key) { return TheStore().Find(key) != nullptr; }
void DeleteKey(const std::string& key) { TheStore().Erase(key); }
void DeleteAll() { TheStore().Clear(); }

std::string GetString(const std::string& key, const std::string& fallback) {
  const Json* value = TheStore().Find(key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

int32_t GetInt(const std::string& key, int32_t fallback) {
  const Json* value = TheStore().Find(key);
  return value && value->is_number_integer() ? value->get<int32_t>() : fallback;
}

float GetFloat(const std::string& key, float fallback) {
  const Json* value = TheStore().Find(key);
  // A float 3 is written as 3.0 and so is still a float after loading, while an integer 3 gives
  // the fallback.
  return value && value->is_number_float() ? value->get<float>() : fallback;
}

void SetString(const std::string& key, const std::string& value) { TheStore().Set(key, value); }
void SetInt(const std::string& key, int32_t value) { TheStore().Set(key, value); }
void SetFloat(const std::string& key, float value) { TheStore().Set(key, value); }

DESCRIBE_NAMESPACE("Preferences") {
  type.Static("HasKey", HasKey).Static("DeleteKey", DeleteKey).Static("DeleteAll", DeleteAll);
  // A function pointer carries no default arguments, so the form without a fallback is registered
  // as an overload.
  type.Static("GetString", [](const std::string& key) { return GetString(key); }).Static("GetString", GetString);
  type.Static("GetInt", [](const std::string& key) { return GetInt(key); }).Static("GetInt", GetInt);
  type.Static("GetFloat", [](const std::string& key) { return GetFloat(key); }).Static("GetFloat", GetFloat);
  type.Static("SetString", SetString).Static("SetInt", SetInt).Static("SetFloat", SetFloat);
}

}  // namespace Engine::Preferences
