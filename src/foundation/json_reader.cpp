/*
 * Reads JSON in two steps. `Parse` repairs the text and lets `Builder` turn the events of the
 * nlohmann SAX parser into untyped values. `Conform` then walks such a value alongside a `Type`
 * and rebuilds it in the shape the type asks for, calling itself through the helpers for elements,
 * keys and fields. A misfit throws, and each object it passes through on the way out adds the name
 * of the field.
 */
#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"
#include "foundation/json.h"

using namespace Engine;

namespace Json {
namespace {

// Builds the value as the parser reports its parts.
class Builder final : public nlohmann::json::json_sax_t {
 public:
  Value Take() { return std::move(_result); }

  bool null() override { return Add(Value()); }
  bool boolean(bool flag) override { return Add(Value(flag)); }
  bool number_integer(int64_t number) override { return Add(Value(number)); }
  bool number_unsigned(uint64_t number) override { return Add(Value(number)); }
  bool number_float(double number, const std::string&) override { return Add(Value(number)); }
  bool string(std::string& text) override { return Add(Value(std::move(text))); }
  // Comes up only in binary formats, not in JSON text; false would stop the parser.
  bool binary(binary_t&) override { return false; }
  // A name is stored like any text, which puts it right before its value in the open list.
  bool key(std::string& name) override { return string(name); }
  bool start_array(size_t) override { return Open(); }
  bool start_object(size_t) override { return Open(); }
  bool end_array() override { return Add(Value(Close())); }

  bool end_object() override {
    Value::List parts = Close();
    Value::Map map;
    // {"a":1,"b":2} arrives as a, 1, b, 2. The parser reports a value after every name, so the
    // number of parts is even and `at + 1` is in range.
    for (size_t at = 0; at < parts.size(); at += 2) map.emplace_back(std::move(parts[at]), std::move(parts[at + 1]));
    return Add(Value(std::move(map)));
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    // `Parse` ignores the result of `sax_parse`, so a failure has to leave as an exception;
    // otherwise a half-built value would be returned.
    throw std::runtime_error("not valid JSON at byte " + std::to_string(position));
  }

 private:
  // Appends to the innermost open container, or sets the result when none is open. The `end_`
  // methods call `Close` first, so a finished container lands in its parent.
  bool Add(Value value) {
    (_open.empty() ? _result : _open.back().emplace_back()) = std::move(value);
    return true;
  }

  bool Open() {
    // Tested before the push: 64 levels pass and the 65th bracket throws.
    if (_open.size() == kMaxDepth) throw std::runtime_error("the JSON text is nested too deeply");
    _open.emplace_back();
    return true;
  }

  Value::List Close() {
    Value::List parts = std::move(_open.back());
    _open.pop_back();
    return parts;
  }

  // What the unfinished arrays and objects hold so far; in an object, keys and values take turns.
  std::vector<Value::List> _open;
  Value _result;
};

template <class T>
const T& Expect(const Value& parsed, std::string_view kind) {
  // `Refuse` has to throw here, as the next line dereferences the same pointer.
  if (!parsed.If<T>()) parsed.Refuse(kind);
  return *parsed.If<T>();
}

// Checks only what was parsed as a real, so large integers stay exact. The value is returned as it
// came: 3.0 passes but is still a real, while 3.5 is refused.
Value ConformInteger(const Value& parsed) {
  const double number = parsed.AsReal();
  // Beyond 2^53 a real has lost digits, and one with a fraction would lose that.
  if (parsed.If<double>() && (number != std::trunc(number) || std::abs(number) > 0x1p53)) {
    parsed.Refuse("a whole number");
  }
  return parsed;
}

Value ConformList(const Value& parsed, const Type& elementType) {
  Value::List list;
  for (const Value& element : Expect<Value::List>(parsed, "an array")) list.push_back(Conform(element, elementType));
  return Value(std::move(list));
}

// JSON names are texts, so any other key is read from its name.
Value ConformKey(const Value& key, const Type& type) {
  if (type.GetKind() == Type::Kind::Text || type.GetKind() == Type::Kind::Any) return key;
  try {
    // For an integer key the name "12" is parsed as the JSON number 12.
    return Read(key.AsText(), type);
  } catch (const std::runtime_error& error) {
    // A syntax error in the key becomes a `ConversionError` too, the kind that `ConformObject`
    // catches to add its field name.
    throw ConversionError("the key \"" + key.AsText() + "\": " + error.what());
  }
}

Value ConformMap(const Value& parsed, const Type& type) {
  Value::Map map;
  for (const auto& [key, element] : Expect<Value::Map>(parsed, "an object")) {
    map.emplace_back(ConformKey(key, *type.Key()), Conform(element, *type.Element()));
  }
  return Value(std::move(map));
}

Value ConformObject(const Value& parsed, const Type& type) {
  const Value::Map& members = Expect<Value::Map>(parsed, "an object");
  Value object = type.Create();
  for (const auto& [name, member] : members) {
    const Property* field = type.FindProperty(name.AsText());
    if (!field || !field->stored) continue;
    try {
      field->Set(object, Conform(member, *field->type));
    } catch (const ConversionError& error) {
      // Each level puts its name in front, so a fault in field b of field a reads "a: b: ...".
      throw ConversionError(field->name + ": " + error.what());
    }
  }
  return object;
}

Value ConformBytes(const Value& parsed) {
  Bytes bytes;
  for (const Value& byte : FromValue<Value::List>(parsed)) bytes.push_back(FromValue<uint8_t>(ConformInteger(byte)));
  return ToValue(bytes);
}

}  // namespace

Value Parse(std::string_view text) {
  Builder builder;
  // Bytes are counted in the repaired text, so a reported position may differ from that in the
  // caller's text when something before it was replaced.
  nlohmann::json::sax_parse(Utf8::Repair(text), &builder);
  return builder.Take();
}

Value Conform(const Value& parsed, const Type& type) {
  // Stands before the nil test, so null for a byte array also goes to `ConformBytes`.
  if (&type == &TypeOf<Bytes>()) return ConformBytes(parsed);
  // Null passes for every other type, so the cases below need not deal with it.
  if (parsed.IsNil()) return parsed;
  switch (type.GetKind()) {
    case Type::Kind::Any: return parsed;
    case Type::Kind::Bool: return Value(parsed.AsBool());
    case Type::Kind::Integer: return ConformInteger(parsed);
    case Type::Kind::Real: return Value(parsed.AsReal());
    case Type::Kind::Text: return Value(parsed.AsText());
    // An enumerator may be given by name; the text is passed on without a check here.
    case Type::Kind::Enum: return parsed.If<std::string>() ? parsed : ConformInteger(parsed);
    case Type::Kind::Optional: return Conform(parsed, *type.Element());
    case Type::Kind::List: return ConformList(parsed, *type.Element());
    case Type::Kind::Map: return ConformMap(parsed, type);
    case Type::Kind::Struct:
    case Type::Kind::Shared: return ConformObject(parsed, type);
    default: throw ConversionError(type.InWords() + " cannot be read from JSON");
  }
}

}  // namespace Json
