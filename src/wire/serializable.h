// What every message record is.
#pragma once

#include <cstddef>

#include "engine/core/ref.h"

namespace Serializer {

class BinaryReader;
class BinaryWriter;

// Each operation goes through the record's fields in the order of their declaration.
class ISerializable : public Engine::Shared {
 public:
  using Family = ISerializable;

  virtual void Serialize(BinaryWriter& writer) const = 0;
  virtual void Deserialize(BinaryReader& reader) = 0;
  // Tells the writer which fields hold their default and are left out.
  virtual void Detect(BinaryWriter& writer) const = 0;

  // A message is hundreds of small records, and allocating them would be most of the time it takes to decode.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);
};

}  // namespace Serializer
