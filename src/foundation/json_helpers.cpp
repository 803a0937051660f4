/*
 * Puts a lenient layer over `Json::Write` and `Json::Read`. `ToJson` and `Format` build on
 * `EncodeObject`, and both script forms of `DecodeJson` go through the typed one, which turns an
 * exception into a log entry and nil.
 */
#include "foundation/json_helpers.h"

#include "engine/core/describe.h"
#include "foundation/log.h"
#include "foundation/strings.h"

using namespace Engine;

namespace Utils {

std::string EncodeObject(const Value& obj) { return obj.If<std::string>() ? obj.AsText() : Json::Write(obj); }

std::string ToJson(const Value& obj) { return obj.IsNil() ? "" : EncodeObject(obj); }

std::string Format(const Value::List& list, const Value&) {
  std::string text;
  // Each element brings its own comma, so 1 and "a" give "1,a," before the trim. Empty texts at
  // either end vanish along with their commas.
  for (const Value& element : list) text += EncodeObject(element) + ',';
  return Strings::Trim(text, ",");
}

Value DecodeJson(const Type& type, std::string_view json) {
  try {
    return Json::Read(json, type);
  } catch (const std::exception& error) {
    LogUnreadableJson(json, error);
    return {};
  }
}

void LogUnreadableJson(std::string_view json, const std::exception& error) { Log::Errors(json, error.what()); }

DESCRIBE_NAMESPACE("Utils") {
  type.Static("EncodeObject", EncodeObject).Extension("ToJson", ToJson).Extension("Format", Format);
  type.Static("DecodeJson", [](std::string_view json) { return DecodeJson(TypeOf<Value>(), json); });
  type.Static("DecodeJson", [](const Type* kind, std::string_view json) { return DecodeJson(*kind, json); });
}

}  // namespace Utils
