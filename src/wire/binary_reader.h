// Takes values out of the bytes of the wire, which it does not trust.
#pragma once

#include <cstring>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "wire/encoding.h"
#include "wire/serializable.h"
#include "wire/text.h"

namespace Serializer {

// Bytes that end too early throw `CodecError`. What was read until then stays in its targets.
class BinaryReader : public Engine::Shared {
 public:
  // The bytes are not copied. They must outlive the reader and its backups, unless `owner` keeps them alive.
  BinaryReader(std::span<const uint8_t> buffer, ByteOrder byteOrder, Ref<Engine::Shared> owner = nullptr);

  // Reads a field of any shape, if its presence bit is set. A missing text or record leaves the target as it was.
  template <class T>
  [[gnu::always_inline]] void Read(T& target) {
    if (isSerialize()) read(target);
  }

  uint8_t GetUint8() { return Next<uint8_t>(); }
  uint16_t GetUint16() { return Next<uint16_t>(); }
  uint32_t GetUint32() { return Next<uint32_t>(); }
  uint64_t GetUint64() { return Next<uint64_t>(); }
  void GetArray(std::span<uint8_t> buffer, uint64_t length);

  BinaryReader Backup() const { return *this; }
  uint64_t GetFlag() const { return mFlag; }
  void SetFlag(uint64_t flag) { mFlag = flag; }
  static float Int32BitsToSingle(int32_t bits) { return std::bit_cast<float>(bits); }

  // For scripts, which handle the presence word themselves and read bare values.
  bool LuaIsSerialize() { return isSerialize(); }
  uint64_t LuaReadLength() { return readLength(); }
  bool LuaReadBool() { return Next<bool>(); }
  uint8_t LuaReadByte() { return Next<uint8_t>(); }
  int16_t LuaReadInt16() { return Next<int16_t>(); }
  uint16_t LuaReadUInt16() { return Next<uint16_t>(); }
  int32_t LuaReadInt32() { return Next<int32_t>(); }
  uint32_t LuaReadUInt32() { return Next<uint32_t>(); }
  int64_t LuaReadInt64() { return Next<int64_t>(); }
  uint64_t LuaReadUInt64() { return Next<uint64_t>(); }
  float LuaReadFloat32() { return Next<float>(); }
  double LuaReadFloat64() { return Next<double>(); }
  std::string LuaReadString() { return Next<std::string>(); }

 private:
  friend class Proto;

  [[gnu::always_inline]] bool isSerialize() { return std::exchange(mFlag, mFlag >> 1) & 1; }

  [[gnu::always_inline]] uint64_t readLength() {
    uint64_t length = 0;
    for (int i = 0; i < kLongestVarint; ++i) {
      const uint64_t byte = *Take(1);
      length |= (byte & 0x7F) << (7 * i);
      if (byte < 0x80) break;
    }
    return length;
  }

  template <FixedWidth T>
  [[gnu::always_inline]] void read(T& target) {
    std::array<uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), Take(sizeof(T)), sizeof(T));
    Reorder(bytes, mByteOrder);
    target = std::bit_cast<T>(bytes);
  }

  void read(bool& target) { target = *Take(1) != 0; }
  void read(std::string& target);

  template <class T>
  void read(Ref<T>& target) {
    const uint64_t header = readLength();
    if (header == 0) return;
    target = MakeRef<T>();
    const uint64_t outerFlag = std::exchange(mFlag, header >> 1);
    target->Deserialize(*this);
    mFlag = outerFlag;
  }

  template <class T>
  void read(std::vector<T>& target) {
    const uint64_t count = readLength();
    // Every element takes at least a byte, so a false count cannot make us reserve out of proportion.
    Expect(count);
    target.clear();
    target.reserve(count);
    for (uint64_t i = 0; i < count; ++i) target.push_back(Next<T>());
  }

  template <class Key, class T, class Order>
  void read(std::map<Key, T, Order>& target) {
    const uint64_t count = readLength();
    target.clear();
    for (uint64_t i = 0; i < count; ++i) {
      Key key = Next<Key>();
      if constexpr (!std::is_scalar_v<Key>) {
        if (key == Key{}) throw CodecError("a map entry has no key");
      }
      T value = Next<T>();
      // Writers send their entries in order, so each one belongs at the end, which takes one comparison; an entry out
      // of order, or a key sent twice, takes the long way, and the later value wins.
      if (target.empty() || target.key_comp()(std::prev(target.end())->first, key)) {
        target.emplace_hint(target.end(), std::move(key), std::move(value));
      } else {
        target.insert_or_assign(std::move(key), std::move(value));
      }
    }
  }

  template <class T>
  T Next() {
    T value{};
    read(value);
    return value;
  }

  [[gnu::always_inline]] const uint8_t* Take(uint64_t count) {
    Expect(count);
    return mBuffer.data() + std::exchange(mPosition, mPosition + count);
  }
  [[gnu::always_inline]] void Expect(uint64_t count) const {
    if (count > mBuffer.size() - mPosition) ThrowTooShort();
  }
  [[noreturn]] void ThrowTooShort() const;

  std::span<const uint8_t> mBuffer;
  size_t mPosition = 0;
  ByteOrder mByteOrder;
  uint64_t mFlag = 0;
  Ref<Engine::Shared> _owner;
};

}  // namespace Serializer
