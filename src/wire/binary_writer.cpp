/*
 * Encodes values into a buffer that is usually larger than what has been written, with `mPosition`
 * marking the end of the message. A script writes a record in two passes over its fields, both in
 * declaration order: `Detect` builds the presence word, whose header goes out first, then
 * `LuaIsSerialize` takes one bit per field to decide what is written. Around a nested record it
 * must save and restore both the flag and the order.
 */
#include "wire/binary_writer.h"

#include <cmath>
#include <limits>

#include "engine/core/describe.h"

namespace Serializer {
void BinaryWriter::Reset(uint32_t size) {
  // Thrown before anything changes, so a refused size keeps the old buffer and position.
  if (size > kLargestBody) throw CodecError("the buffer would be larger than any message");
  mBuffer = std::vector<uint8_t>(size);
  mPosition = 0;
}

// Copies only the written bytes, not the spare room behind them, and the writer can go on.
std::vector<uint8_t> BinaryWriter::ToBytes() const { return {mBuffer.data(), mBuffer.data() + mPosition}; }

void BinaryWriter::write(std::string_view text) {
  writeLength(text.size());
  // An empty view may hold a null pointer, which `memcpy` must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(Append(text.size()), text.data(), text.size());
}

void BinaryWriter::Grow(size_t count) {
  // This check also keeps the lower bound of the clamp below from exceeding its upper one. With
  // 250 of 256 bytes used, 10 more double the buffer to 512, while 600 more make it 850.
  if (count > kLargestBody - mPosition) throw CodecError("the message is too large");
  mBuffer.resize(std::clamp(mBuffer.size() * 2, mPosition + count, kLargestBody));
}

DESCRIBE(Serializer::ByteOrder) {
  type.Enumerator("LittleEndian", ByteOrder::LittleEndian);
  type.Enumerator("BigEndian", ByteOrder::BigEndian);
}

DESCRIBE(Serializer::BinaryWriter) {
  // Lambdas pick the overload, since the bare address of `Reset` would be ambiguous.
  type.Method("Reset", [](BinaryWriter& writer) { writer.Reset(); });
  type.Method("Reset", [](BinaryWriter& writer, uint32_t size) { writer.Reset(size); });
  // True means the field is left out: false, true, false gives the flag 5 and so the header 11.
  type.Method("Detect", &BinaryWriter::Detect);
  type.Method("PutUint8", &BinaryWriter::PutUint8);
  type.Method("PutUint16", &BinaryWriter::PutUint16);
  type.Method("PutUint32", &BinaryWriter::PutUint32);
  type.Method("PutUint64", &BinaryWriter::PutUint64);
  type.Method("ToBytes", &BinaryWriter::ToBytes);
  type.Method("GetFlag", &BinaryWriter::GetFlag);
  type.Method("SetFlag", &BinaryWriter::SetFlag);
  type.Method("GetOrder", &BinaryWriter::GetOrder);
  type.Method("SetOrder", &BinaryWriter::SetOrder);
  type.Static("SingleToInt32Bits", &BinaryWriter::SingleToInt32Bits);

  type.Method("LuaIsSerialize", &BinaryWriter::LuaIsSerialize);
  type.Method("LuaWriteLength", &BinaryWriter::LuaWriteLength);
  type.Method("LuaWriteBool", &BinaryWriter::LuaWriteBool);
  type.Method("LuaWriteByte", &BinaryWriter::LuaWriteByte);
  type.Method("LuaWriteInt16", &BinaryWriter::LuaWriteInt16);
  type.Method("LuaWriteUInt16", &BinaryWriter::LuaWriteUInt16);
  type.Method("LuaWriteInt32", &BinaryWriter::LuaWriteInt32);
  type.Method("LuaWriteUInt32", &BinaryWriter::LuaWriteUInt32);
  type.Method("LuaWriteInt64", &BinaryWriter::LuaWriteInt64);
  type.Method("LuaWriteUInt64", &BinaryWriter::LuaWriteUInt64);
  // Every IEEE value, so that what a reader gave can be written back; a finite number beyond a float's range is none.
  type.Method("LuaWriteFloat32", [](BinaryWriter& writer, Engine::Ieee754 number) {
    // 1e39 is refused because converting it to a float would be undefined; infinities and NaN
    // pass.
    if (std::isfinite(number.value) && std::abs(number.value) > std::numeric_limits<float>::max()) {
      Engine::ToValue(number.value).Refuse("a number within the range of a 32-bit float");
    }
    writer.LuaWriteFloat32(static_cast<float>(number.value));
  });
  type.Method("LuaWriteFloat64",
              [](BinaryWriter& writer, Engine::Ieee754 number) { writer.LuaWriteFloat64(number.value); });
  type.Method("LuaWriteString", &BinaryWriter::LuaWriteString);
}

}  // namespace Serializer
