#include "wire/proto.h"

#include "engine/core/convert.h"
#include "wire/binary_writer.h"

namespace Serializer {
namespace {

constexpr uint32_t kLargestExpectedSize = uint32_t{1} << 20;

}  // namespace

std::vector<uint8_t> Proto::Marshal(const ISerializable& serializable) {
  // The buffer starts at the size of this thread's last body, since a connection tends to send alike messages: a
  // large body then neither grows from nothing, copied at every doubling, nor is copied out at the end.
  thread_local uint32_t expectedSize = BinaryWriter::kFirstSize;
  BinaryWriter writer(ByteOrder::LittleEndian, expectedSize);
  writer.write(serializable);
  expectedSize = std::clamp<uint32_t>(writer.mPosition, BinaryWriter::kFirstSize, kLargestExpectedSize);
  writer.mBuffer.resize(writer.mPosition);
  return std::move(writer.mBuffer);
}

std::vector<uint8_t> Proto::Marshal(const Ref<ISerializable>& serializable) {
  return serializable ? Marshal(*serializable) : std::vector<uint8_t>{0};
}

Ref<ISerializable> Proto::Unmarshal(std::span<const uint8_t> data, const Engine::Type& type) {
  const auto record = Engine::FromValue<Ref<ISerializable>>(type.Create());
  BinaryReader reader(data, ByteOrder::LittleEndian);
  const uint64_t header = reader.readLength();
  if (header == 0) return nullptr;
  reader.SetFlag(header >> 1);
  record->Deserialize(reader);
  return record;
}

std::vector<const Engine::Type*> RecordTypes() {
  auto types = Engine::Type::AllDescribed();
  std::erase_if(types, [](const Engine::Type* type) { return type->Base() != &Engine::TypeOf<ISerializable>(); });
  return types;
}

}  // namespace Serializer
