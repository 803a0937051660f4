#include "foundation/objects.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "foundation/log.h"

using namespace Engine;

namespace Utils {
namespace {

// To scripts a member of an enumeration is its number already.
int32_t EnumToInt(const Value& e) {
  if (!e.If<int64_t>() && !e.If<double>()) throw std::invalid_argument("T must be an enumerated type");
  return FromValue<int32_t>(e);
}

int32_t CountOf(const Value& sequence) {
  if (const auto* map = sequence.If<Value::Map>()) return Count(*map);
  if (const auto* list = sequence.If<Value::List>()) return Count(*list);
  return Count(Convert<Bytes>::Within(sequence));
}

bool IsOfType(const Value& element, const Type& type) {
  return element.GetObject() && type.Holds(*element.GetObject());
}

Value::List KeepOfType(Value::List list, const Type* type) {
  for (Value& element : list) {
    if (!IsOfType(element, *type)) element = {};
  }
  return list;
}

Value::List RequireOfType(Value::List list, const Type* type) {
  for (const Value& element : list) {
    if (!element.IsNil() && !IsOfType(element, *type)) element.Refuse(type->InWords());
  }
  return list;
}

}  // namespace

Value New(std::string_view type) {
  if (const Type* found = Type::Find(type)) return found->Create();
  Log::Error(fmt::format("{} not exist", type));
  return {};
}

int64_t StringConvertToEnum(const Type& enumeration, std::string_view name) {
  if (const auto number = enumeration.FindEnumerator(name)) return *number;
  throw std::invalid_argument(fmt::format("{} has no member \"{}\"", enumeration.Name(), name));
}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("New", New).Extension("ToInt", EnumToInt).Extension("Count", CountOf);
  // A script's sequence.
  type.Extension("Count", [](const Value::List& list) { return Count(list); });
  type.Static("StringConvertToEnum",
              [](std::string_view name, const Type* kind) { return StringConvertToEnum(*kind, name); });
  type.Static("GetBaisListToSonList", KeepOfType).Static("GetListToBaisList", RequireOfType);
  type.Static("CutArray", CutArray<Value>).Static("CutArray", CutArray<uint8_t>);
}

}  // namespace Utils
