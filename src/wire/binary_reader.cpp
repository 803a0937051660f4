#include "wire/binary_reader.h"

#include <fmt/format.h>

#include "engine/core/utf8.h"

namespace Serializer {

BinaryReader::BinaryReader(std::span<const uint8_t> buffer, ByteOrder byteOrder, Ref<Engine::Shared> owner)
    : mBuffer(buffer.first(std::min(buffer.size(), kLargestBody))), mByteOrder(byteOrder), _owner(std::move(owner)) {}

void BinaryReader::GetArray(std::span<uint8_t> buffer, uint64_t length) {
  if (length > buffer.size()) throw CodecError("the array is too small for the bytes asked for");
  std::copy_n(Take(length), length, buffer.begin());
}

void BinaryReader::read(std::string& target) {
  const uint64_t count = readLength();
  if (count > 0) target = Engine::Utf8::Repair({reinterpret_cast<const char*>(Take(count)), count});
}

void BinaryReader::ThrowTooShort() const {
  throw CodecError(fmt::format("a body of {} bytes is too short for the value at {}", mBuffer.size(), mPosition));
}

}  // namespace Serializer
