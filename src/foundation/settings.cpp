#include "foundation/settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <mutex>

#include "engine/assets/resources.h"
#include "engine/device/files.h"
#include "foundation/strings.h"

namespace Settings {
namespace {

using Json = nlohmann::json;

struct Document {
  void Read(const std::filesystem::path& from) {
    try {
      root = Json::parse(Engine::ReadFile(from));
    } catch (const Json::parse_error& error) {
      // The parser's own message quotes the text near the fault, which may be a key.
      throw std::runtime_error(fmt::format("{} is not valid JSON at byte {}", from.string(), error.byte));
    }
    file = from;
  }

  const Json* Find(std::string_view key) {
    if (file.empty()) Read(Engine::DataFolder() / "settings.json");
    const Json* value = &root;
    for (const std::string& name : Strings::SplitOld(key, ".")) {
      if (!value->contains(name)) return nullptr;
      value = &value->at(name);
    }
    return value;
  }

  std::mutex lock;
  std::filesystem::path file;
  Json root;
};

Document& TheDocument() {
  static Document& document = *new Document;
  return document;
}

template <class T>
T Require(std::string_view key, bool (Json::*isKind)() const, std::string_view kind) {
  Document& document = TheDocument();
  const std::lock_guard hold(document.lock);
  const Json* value = document.Find(key);
  if (value && (value->*isKind)()) return value->get<T>();
  throw std::runtime_error(fmt::format("{}: \"{}\" must be set to {}", document.file.string(), key, kind));
}

}  // namespace

void Load(const std::filesystem::path& file) {
  const std::lock_guard hold(TheDocument().lock);
  TheDocument().Read(file);
}

bool Has(std::string_view key) {
  const std::lock_guard hold(TheDocument().lock);
  return TheDocument().Find(key) != nullptr;
}

std::string Text(std::string_view key) { return Require<std::string>(key, &Json::is_string, "a text"); }
int64_t Integer(std::string_view key) { return Require<int64_t>(key, &Json::is_number_integer, "a whole number"); }

}  // namespace Settings
