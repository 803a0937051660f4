// Whole messages to bodies and back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "wire/binary_reader.h"
#include "wire/serializable.h"

namespace Serializer {

class Proto {
 public:
  static std::vector<uint8_t> Marshal(const ISerializable& serializable);
  // A missing message is the single byte 0.
  static std::vector<uint8_t> Marshal(const Ref<ISerializable>& serializable);

  // The body of a missing message leaves `serializable` as it was, and bytes after the record are ignored. Any other
  // fault throws `CodecError`.
  template <class T>
  static void Unmarshal(std::span<const uint8_t> data, Ref<T>& serializable) {
    BinaryReader(data, ByteOrder::LittleEndian).read(serializable);
  }
  // For a caller that learns the type of the record only when it runs.
  static Ref<ISerializable> Unmarshal(std::span<const uint8_t> data, const Engine::Type& type);
};

// The records of all protocols, in the order of their qualified names.
std::vector<const Engine::Type*> RecordTypes();

}  // namespace Serializer
