// Turns values into the bytes of the wire.
#pragma once

#include <cstring>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/encoding.h"
#include "wire/serializable.h"
#include "wire/text.h"

namespace Serializer {

class BinaryWriter : public Engine::Shared {
 public:
  // The size of a new writer's buffer.
  static constexpr uint32_t kFirstSize = 256;

  explicit BinaryWriter(ByteOrder byteOrder, uint32_t size = kFirstSize) : mByteOrder(byteOrder) { Reset(size); }

  // Starts a new buffer, and leaves the presence word alone.
  void Reset(uint32_t size);
  // Starts a new presence word, and leaves the buffer alone.
  void Reset() {
    mFlag = 0;
    mOrder = 1;
  }
  // Adds the next field to the presence word.
  void Detect(bool ignore) {
    mFlag |= ignore ? 0 : mOrder;
    mOrder <<= 1;
  }

  // Writes a field of any shape, if its presence bit is set.
  template <class T>
  [[gnu::always_inline]] void Write(const T& value) {
    if (isSerialize()) write(value);
  }

  void PutUint8(uint8_t value) { write(value); }
  void PutUint16(uint16_t value) { write(value); }
  void PutUint32(uint32_t value) { write(value); }
  void PutUint64(uint64_t value) { write(value); }

  std::vector<uint8_t> ToBytes() const;
  uint64_t GetFlag() const { return mFlag; }
  void SetFlag(uint64_t flag) { mFlag = flag; }
  uint64_t GetOrder() const { return mOrder; }
  void SetOrder(uint64_t order) { mOrder = order; }
  static int32_t SingleToInt32Bits(float value) { return std::bit_cast<int32_t>(value); }

  // For scripts, which handle the presence word themselves and write bare values.
  bool LuaIsSerialize() { return isSerialize(); }
  void LuaWriteLength(uint64_t length) { writeLength(length); }
  void LuaWriteBool(bool value) { write(value); }
  void LuaWriteByte(uint8_t value) { write(value); }
  void LuaWriteInt16(int16_t value) { write(value); }
  void LuaWriteUInt16(uint16_t value) { write(value); }
  void LuaWriteInt32(int32_t value) { write(value); }
  void LuaWriteUInt32(uint32_t value) { write(value); }
  void LuaWriteInt64(int64_t value) { write(value); }
  void LuaWriteUInt64(uint64_t value) { write(value); }
  void LuaWriteFloat32(float value) { write(value); }
  void LuaWriteFloat64(double value) { write(value); }
  void LuaWriteString(const Text& value) { write(value); }

 private:
  friend class Proto;

  [[gnu::always_inline]] bool isSerialize() { return std::exchange(mFlag, mFlag >> 1) & 1; }

  [[gnu::always_inline]] void writeLength(uint64_t length) {
    for (int i = 0; i < kLongestVarint; ++i, length >>= 7) {
      if (length < 0x80) return putByte(length);
      putByte(length | 0x80);
    }
  }

  [[gnu::always_inline]] void putByte(uint8_t byte) { *Append(1) = byte; }

  template <FixedWidth T>
  [[gnu::always_inline]] void write(T value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    Reorder(bytes, mByteOrder);
    std::memcpy(Append(sizeof(T)), bytes.data(), sizeof(T));
  }

  // A template, so that a pointer to characters is not taken for a truth value.
  void write(std::same_as<bool> auto value) { putByte(value); }
  void write(std::string_view text);

  template <class T>
  void write(const Ref<T>& record) {
    record ? write(*record) : writeLength(0);
  }

  void write(const std::derived_from<ISerializable> auto& record) {
    const uint64_t outerFlag = mFlag;
    const uint64_t outerOrder = mOrder;
    Reset();
    record.Detect(*this);
    writeLength(mFlag << 1 | 1);
    record.Serialize(*this);
    mFlag = outerFlag;
    mOrder = outerOrder;
  }

  template <class T>
  void write(const std::vector<T>& list) {
    writeLength(list.size());
    for (const T& element : list) write(element);
  }

  template <class Key, class T, class Order>
  void write(const std::map<Key, T, Order>& map) {
    writeLength(map.size());
    for (const auto& [key, value] : map) {
      write(key);
      write(value);
    }
  }

  // The place of the next `count` bytes.
  [[gnu::always_inline]] uint8_t* Append(size_t count) {
    if (count > mBuffer.size() - mPosition) [[unlikely]] {
      Grow(count);
    }
    return mBuffer.data() + std::exchange(mPosition, mPosition + count);
  }
  void Grow(size_t count);

  std::vector<uint8_t> mBuffer;
  size_t mPosition = 0;
  ByteOrder mByteOrder;
  uint64_t mFlag = 0;
  uint64_t mOrder = 1;
};

// Whether a record leaves this field out.
template <class T>
bool HoldsDefault(const T& field) {
  if constexpr (std::is_same_v<T, Text>) {
    return field.empty() && field.HasText();
  } else if constexpr (requires { field.empty(); }) {
    return field.empty();
  } else {
    return field == T{};
  }
}

}  // namespace Serializer
