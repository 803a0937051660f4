// Any bytes, read as any record, either fail with the codec's error or give a record that survives the wire.

#include <cstdlib>

#include "engine/core/type.h"
#include "wire/proto.h"

using Serializer::Proto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto types = Serializer::RecordTypes();
  if (size < 2) return 0;
  const Engine::Type& type = *types[(data[0] << 8 | data[1]) % types.size()];

  Ref<Serializer::ISerializable> record;
  try {
    record = Proto::Unmarshal({data + 2, size - 2}, type);
  } catch (const Serializer::CodecError&) {
    return 0;
  }
  const auto body = Proto::Marshal(record);
  if (Proto::Marshal(Proto::Unmarshal(body, type)) != body) std::abort();
  return 0;
}
