/*
 * Turns a value into JSON text by walking it recursively and appending to one string. `PutValue`
 * picks the `Put` overload for what the value holds, and containers and objects call back into it
 * for their contents. `Open`, `Separate` and `Close` place brackets and commas and track the
 * depth. Content with no JSON form ends in null or an exception, as `_unwritable` says.
 */
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/utf8.h"
#include "foundation/json.h"

using namespace Engine;

namespace Json {
namespace {

class Writer {
 public:
  Writer(Secrets secrets, Unwritable unwritable) : _secrets(secrets), _unwritable(unwritable) {}

  void PutValue(const Value& value) {
    std::visit([this](const auto& content) { Put(content); }, value.GetData());
  }
  std::string Take() { return std::move(_text); }

 private:
  void Put(std::monostate) { _text += "null"; }
  // Takes `bool` as well, which fmt writes as true or false.
  void Put(std::integral auto number) { _text += fmt::to_string(number); }
  void Put(const Type* type) { Put(type->Name()); }
  void Put(Handle<Tracked> handle) { PutObject(Value(handle)); }

  void Put(double number) {
    // The number's own text goes into the message, as in "inf cannot be written as JSON".
    if (!std::isfinite(number)) return PutUnwritable(fmt::to_string(number));
    const std::string digits = fmt::to_string(number);
    // The point makes it read back as the kind of number it was.
    _text += digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits;
  }

  void Put(const std::string& text) {
    // Matched by position: a newline is at index 2 of `kEscaped`, so it is written as a backslash
    // and the "n" at index 2 of `kEscapes`.
    constexpr std::string_view kEscaped = "\"\\\n\r\t", kEscapes = "\"\\nrt";
    const bool valid = Utf8::IsValid(text);
    if (!valid && _unwritable == Unwritable::Refused) {
      throw std::runtime_error("a text that is not UTF-8 cannot be written as JSON");
    }
    std::string repaired;
    if (!valid) repaired = Utf8::Repair(text);
    _text += '"';
    for (const char byte : valid ? text : repaired) {
      if (const size_t escape = kEscaped.find(byte); escape != std::string_view::npos) {
        _text += {'\\', kEscapes[escape]};
      } else if (static_cast<uint8_t>(byte) < ' ') {
        _text += fmt::format("\\u{:04x}", static_cast<int>(byte));
      } else {
        _text += byte;
      }
    }
    _text += '"';
  }

  void Put(const Value::List& list) {
    Open('[');
    for (const Value& element : list) {
      Separate();
      PutValue(element);
    }
    Close(']');
  }

  void Put(const Value::Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    // All names are made before anything is written, so that they can be compared first. A key
    // that is not a text is named by its own JSON.
    for (const auto& [key, element] : map) names.push_back(key.If<std::string>() ? key.AsText() : KeyText(key));
    // Keys of different kinds may read alike, such as 1 and "1"; a reader would keep one of the two.
    if (names.size() > 1) {
      // Sorting brings equal names together. Only these views are sorted; `names` keeps the order
      // of the map, which the loop below needs to pair `names[i]` with `map[i]`.
      std::vector<std::string_view> sorted(names.begin(), names.end());
      std::ranges::sort(sorted);
      if (const auto twice = std::ranges::adjacent_find(sorted); twice != sorted.end()) {
        throw std::runtime_error(fmt::format("the name \"{}\" would be written twice in one JSON object", *twice));
      }
    }
    Open('{');
    for (size_t i = 0; i < names.size(); ++i) PutMember(names[i], map[i].second);
    Close('}');
  }

  void Put(const Ref<Shared>& shared) {
    // Byte arrays and foreign objects are picked out first, as `PutObject` would look for
    // described fields in them.
    if (const auto bytes = shared.As<Boxed<Bytes>>()) {
      _text += fmt::format("[{}]", fmt::join(bytes->content, ","));
    } else if (const auto foreign = shared.As<Foreign>()) {
      const Value contents = foreign->Contents();
      if (contents.IsNil()) return PutUnwritable(foreign->Kind());
      PutValue(contents);
    } else {
      PutObject(Value(shared));
    }
  }

  // What has been destroyed or has no description, such as a function, has no JSON.
  void PutObject(const Value& self) {
    const Object* object = self.GetObject();
    if (!object) return PutUnwritable("a destroyed object");
    const Type* type = Type::Of(*object);
    if (!type) return PutUnwritable(dynamic_cast<const Callable*>(object) ? "a function" : "an undescribed object");
    Open('{');
    for (const Property* field : type->Properties()) {
      if (!field->stored) continue;
      // A hidden secret is replaced without its value being fetched.
      PutMember(field->name, field->secret && _secrets == Secrets::Hidden ? Value("***") : field->Get(self));
    }
    Close('}');
  }

  void PutUnwritable(const std::string& what) {
    if (_unwritable == Unwritable::Refused) throw std::runtime_error(what + " cannot be written as JSON");
    Put(std::monostate());
  }

  void PutMember(const std::string& name, const Value& value) {
    Separate();
    Put(name);
    _text += ':';
    PutValue(value);
  }

  std::string KeyText(const Value& key) const {
    // A separate writer keeps the key's text out of `_text`: the list [1, 2] gives the name
    // "[1,2]". It takes over the settings, so secrets inside keys stay masked, and the depth, so
    // nesting through keys counts towards the same limit.
    Writer writer(_secrets, _unwritable);
    writer._depth = _depth;
    writer.PutValue(key);
    return writer.Take();
  }

  void Open(char bracket) {
    // Counts the containers open at this point, not all those written, so a long flat list is
    // fine. The 65th level throws.
    if (++_depth > kMaxDepth) throw std::runtime_error("the value is nested too deeply, or holds itself");
    _text += bracket;
  }

  void Separate() {
    // The last character is enough to tell a first element from a later one, because no finished
    // value ends in an opening bracket; even a text "[" ends in its quote. Call it only after
    // `Open`, since `back` needs a text that is not empty.
    if (_text.back() != '[' && _text.back() != '{') _text += ',';
  }

  void Close(char bracket) {
    --_depth;
    _text += bracket;
  }

  Secrets _secrets;
  Unwritable _unwritable;
  std::string _text;
  int _depth = 0;
};

}  // namespace

std::string Write(const Value& value, Secrets secrets, Unwritable unwritable) {
  Writer writer(secrets, unwritable);
  writer.PutValue(value);
  return writer.Take();
}

}  // namespace Json
