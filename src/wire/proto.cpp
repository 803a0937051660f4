#include "wire/proto.h"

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

}  // namespace Serializer
