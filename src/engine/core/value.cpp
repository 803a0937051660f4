/*
 * Implements the run-time value: constructors that bring equal contents to one form, checked
 * conversions out of it, and equality. Every failed conversion goes through `Refuse`, which
 * describes the actual content with `Summary`. Empty handles, references and types become nil on
 * the way in, so the rest need only test for nil.
 */
#include "engine/core/value.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/describe.h"
#include "engine/core/type.h"

namespace Engine {
namespace {

// Exact as a double, unlike the largest `int64_t`, so range checks compare with `<` against it.
constexpr double kTwoTo63 = 9223372036854775808.0;

std::string Summary(const Value& value) {
  if (value.IsNil()) return "nothing";
  if (const auto* flag = value.If<bool>()) return fmt::to_string(*flag);
  if (const auto* number = value.If<int64_t>()) return fmt::to_string(*number);
  if (const auto* number = value.If<uint64_t>()) return fmt::to_string(*number);
  if (const auto* number = value.If<double>()) return fmt::to_string(*number);
  if (value.If<std::string>()) return "a text";
  if (value.If<Value::List>()) return "a list";
  if (value.If<Value::Map>()) return "a map";
  if (value.If<const Type*>()) return "a type";
  const Object* object = value.GetObject();
  // Nil and plain data are dealt with above, so no object here means a handle that outlived its
  // own.
  if (!object) return "a destroyed object";
  if (const auto* foreign = dynamic_cast<const Foreign*>(object)) return foreign->Kind();
  const Type* type = Type::Of(*object);
  if (type) return type->Name();
  if (dynamic_cast<const Callable*>(object)) return "a function";
  return ClassName(typeid(*object));
}

}  // namespace

Value::Value() = default;
Value::Value(bool flag) : _data(flag) {}
Value::Value(int64_t number) : _data(number) {}
Value::Value(uint64_t number) : _data(number) {
  // 5 is stored as `int64_t` and equals a signed 5, while 2^63 stays unsigned. The other methods
  // rely on this: an unsigned alternative is always too big for `AsInteger`.
  if (number <= std::numeric_limits<int64_t>::max()) _data = static_cast<int64_t>(number);
}
Value::Value(double number) : _data(number) {}
Value::Value(std::string text) : _data(std::move(text)) {}
Value::Value(const char* text) : _data(std::string(text)) {}
Value::Value(List list) : _data(std::move(list)) {}
Value::Value(Map map) : _data(std::move(map)) {}
Value::Value(Handle<Tracked> handle) {
  // Only the id is tested, so the handle of a destroyed object does not turn into nil.
  if (handle.Id() != 0) _data = handle;
}
Value::Value(Ref<Shared> shared) {
  if (shared) _data = std::move(shared);
}
Value::Value(const Type* type) {
  if (type) _data = type;
}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Object* Value::GetObject() const {
  if (const auto* handle = If<Handle<Tracked>>()) return handle->Get();
  if (const auto* shared = If<Ref<Shared>>()) return shared->Get();
  return nullptr;
}

bool Value::AsBool() const {
  if (const auto* flag = If<bool>()) return *flag;
  // Nil passes as false, unlike in the other conversions, which refuse it.
  if (!IsNil()) Refuse("a boolean");
  return false;
}

int64_t Value::AsInteger(int64_t min, int64_t max) const {
  std::optional<int64_t> whole;
  if (const auto* number = If<int64_t>()) whole = *number;
  // Casting a double outside this range is undefined, so it is checked first; NaN fails both
  // comparisons.
  if (const auto* real = If<double>(); real && *real >= -kTwoTo63 && *real < kTwoTo63) {
    whole = static_cast<int64_t>(*real);
  }
  // The limits apply after the fraction is cut: 10.7 passes a maximum of 10, as 10.
  if (!whole || *whole < min || *whole > max) Refuse(fmt::format("a whole number from {} to {}", min, max));
  return *whole;
}

uint64_t Value::AsUnsigned() const {
  if (const auto* number = If<uint64_t>()) return *number;
  if (const auto* number = If<int64_t>(); number && *number >= 0) return static_cast<uint64_t>(*number);
  // The sign is tested before the cut, so -0.5 is refused rather than read as 0.
  if (const auto* real = If<double>(); real && *real >= 0 && *real < 2 * kTwoTo63) return static_cast<uint64_t>(*real);
  Refuse("an unsigned 64-bit number");
}

double Value::AsReal() const {
  if (const auto* real = If<double>()) return *real;
  // Beyond 2^53 a whole number may be rounded to the nearest double.
  if (const auto* number = If<int64_t>()) return static_cast<double>(*number);
  if (const auto* number = If<uint64_t>()) return static_cast<double>(*number);
  Refuse("a number");
}

const std::string& Value::AsText() const {
  const auto* text = If<std::string>();
  if (!text) Refuse("a text");
  // The reference points into this value and must not outlive it or a change to it.
  return *text;
}

void Value::Refuse(std::string_view expected) const {
  throw ConversionError(fmt::format("expected {}, got {}", expected, Summary(*this)));
}

bool Value::operator==(const Value& other) const {
  const auto* box = dynamic_cast<const Box*>(GetObject());
  const auto* otherBox = dynamic_cast<const Box*>(other.GetObject());
  // Two boxes compare by content. Otherwise both must hold the same alternative, so the integer 1
  // and the real 1.0 differ.
  return box && otherBox ? box->Equals(*otherBox) : _data == other._data;
}

void Callable::Ask(Arguments arguments, const std::function<void(const Value&)>& take) {
  if (const Value answer = Call(arguments); !answer.IsNil()) take(answer);
}

// A script sees a byte array as "Byte[]", and `#bytes` is its length as well.
DESCRIBE_AS("Byte[]", Bytes) {
  type.Property("Length", [](const Bytes& bytes) { return static_cast<int64_t>(bytes.size()); });
}

}  // namespace Engine
