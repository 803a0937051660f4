/*
 * Decodes wire bytes through one cursor that moves only after a check that enough bytes remain, so
 * a number cut short throws with the cursor still at its start. Scripts get the same reads as bare
 * values: they take a record's header with `LuaReadLength`, pass it shifted right by one to
 * `SetFlag`, then ask `LuaIsSerialize` once per field in declaration order.
 */
#include "wire/binary_reader.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"

namespace Serializer {

// Bytes past `kLargestBody` are cut off here, so reading into them fails like any short body.
BinaryReader::BinaryReader(std::span<const uint8_t> buffer, ByteOrder byteOrder, Ref<Engine::Shared> owner)
    : mBuffer(buffer.first(std::min(buffer.size(), kLargestBody))), mByteOrder(byteOrder), _owner(std::move(owner)) {}

void BinaryReader::GetArray(std::span<uint8_t> buffer, uint64_t length) {
  // Checked before `Take`, so a refused call consumes nothing.
  if (length > buffer.size()) throw CodecError("the array is too small for the bytes asked for");
  std::copy_n(Take(length), length, buffer.begin());
}

void BinaryReader::read(std::string& target) {
  const uint64_t count = readLength();
  if (count > 0) target = Engine::Utf8::Repair({reinterpret_cast<const char*>(Take(count)), count});
}

void BinaryReader::ThrowTooShort() const {
  // The position is where the failed take began: in a body of 6 bytes, a second 32-bit read
  // reports 4.
  throw CodecError(fmt::format("a body of {} bytes is too short for the value at {}", mBuffer.size(), mPosition));
}

// `GetArray` is left out: it would let a script change the bytes under a reader.
DESCRIBE(Serializer::BinaryReader) {
  type.Method("GetUint8", &BinaryReader::GetUint8);
  type.Method("GetUint16", &BinaryReader::GetUint16);
  type.Method("GetUint32", &BinaryReader::GetUint32);
  type.Method("GetUint64", &BinaryReader::GetUint64);
  type.Method("GetFlag", &BinaryReader::GetFlag);
  type.Method("SetFlag", &BinaryReader::SetFlag);
  // The copy has its own position and presence word over the same bytes, so reading from it leaves
  // this reader where it was.
  type.Method("Backup", [](const BinaryReader& reader) { return MakeRef<BinaryReader>(reader.Backup()); });
  type.Static("Int32BitsToSingle", &BinaryReader::Int32BitsToSingle);

  type.Method("LuaIsSerialize", &BinaryReader::LuaIsSerialize);
  type.Method("LuaReadLength", &BinaryReader::LuaReadLength);
  type.Method("LuaReadBool", &BinaryReader::LuaReadBool);
  type.Method("LuaReadByte", &BinaryReader::LuaReadByte);
  type.Method("LuaReadInt16", &BinaryReader::LuaReadInt16);
  type.Method("LuaReadUInt16", &BinaryReader::LuaReadUInt16);
  type.Method("LuaReadInt32", &BinaryReader::LuaReadInt32);
  type.Method("LuaReadUInt32", &BinaryReader::LuaReadUInt32);
  type.Method("LuaReadInt64", &BinaryReader::LuaReadInt64);
  type.Method("LuaReadUInt64", &BinaryReader::LuaReadUInt64);
  type.Method("LuaReadFloat32", &BinaryReader::LuaReadFloat32);
  type.Method("LuaReadFloat64", &BinaryReader::LuaReadFloat64);
  type.Method("LuaReadString", &BinaryReader::LuaReadString);
}

}  // namespace Serializer
