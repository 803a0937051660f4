/*
 * Turns a record's body in hexadecimal into JSON and back, by way of the type that its name stands
 * for.
 */
#include "pilot/records.h"

#include <fmt/format.h>

#include <charconv>

#include "foundation/bytes.h"
#include "foundation/json.h"
#include "wire/proto.h"

using namespace Engine;
using Serializer::ISerializable;
using Serializer::Proto;

namespace {

const Type& RecordType(std::string_view name) {
  const Type* type = Type::Find(name);
  // The base must be ISerializable itself: a type derived from another record is refused like an
  // unknown name.
  if (!type || type->Base() != &TypeOf<ISerializable>()) {
    throw std::invalid_argument(fmt::format("unknown record \"{}\"", name));
  }
  return *type;
}

Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (; !hex.empty(); hex.remove_prefix(2)) {
    const std::string_view digits = hex.substr(0, 2);
    // The parse stops at the first character that is no hexadecimal digit, so "4g" and a lone "4"
    // both end after one and throw. That also keeps remove_prefix(2) within the text.
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), bytes.emplace_back(), 16).ptr;
    if (end - digits.data() != 2) throw std::invalid_argument("hex must be pairs of hexadecimal digits");
  }
  return bytes;
}

}  // namespace

std::string DecodeRecord(std::string_view type, std::string_view hex) {
  return Json::Write(ToValue(Proto::Unmarshal(FromHex(hex), RecordType(type))));
}

std::string EncodeRecord(std::string_view type, std::string_view json) {
  return Utils::ByesToHex(Proto::Marshal(FromValue<Ref<ISerializable>>(Json::Read(json, RecordType(type)))));
}
