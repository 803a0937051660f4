#include "wire/proto.h"

#include "engine/core/convert.h"
#include "wire/binary_writer.h"

namespace Serializer {

std::vector<uint8_t> Proto::Marshal(const ISerializable& serializable) {
  BinaryWriter writer(ByteOrder::LittleEndian);
  writer.write(serializable);
  return writer.ToBytes();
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
