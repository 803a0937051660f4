#include "wire/binary_writer.h"

namespace Serializer {
namespace {

constexpr uint32_t kFirstSize = 256;

}  // namespace

BinaryWriter::BinaryWriter(ByteOrder byteOrder) : mByteOrder(byteOrder) { Reset(kFirstSize); }

void BinaryWriter::Reset(uint32_t size) {
  if (size > kLargestBody) throw CodecError("the buffer would be larger than any message");
  mBuffer = std::vector<uint8_t>(size);
  mPosition = 0;
}

std::vector<uint8_t> BinaryWriter::ToBytes() const { return {mBuffer.data(), mBuffer.data() + mPosition}; }

void BinaryWriter::write(std::string_view text) {
  writeLength(text.size());
  if (!text.empty()) std::memcpy(Append(text.size()), text.data(), text.size());
}

void BinaryWriter::Grow(size_t count) {
  if (count > kLargestBody - mPosition) throw CodecError("the message is too large");
  mBuffer.resize(std::clamp(mBuffer.size() * 2, mPosition + count, kLargestBody));
}

}  // namespace Serializer
