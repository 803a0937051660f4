// What the writer and the reader agree on.
//
// A record is a header, (presence word << 1) | 1, followed by those of its fields whose presence bit is set, in the
// order of their declaration and without tags; a missing record is the header 0. Headers and counts are varints.
// Numbers have their full width, and texts, lists and maps are a count followed by their bytes, elements or entries.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace Serializer {

enum class ByteOrder : int32_t { LittleEndian = 0, BigEndian = 1 };

// Ends a whole encode or decode.
class CodecError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

inline constexpr size_t kLargestBody = INT32_MAX;
// Seven bits a byte, so a varint carries 56 bits and a header has room for 55 fields.
inline constexpr int kLongestVarint = 8;

// What travels as its own bit pattern.
template <class T>
concept FixedWidth = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || (std::is_enum_v<T> && sizeof(T) == 4);

// Converts between this machine's byte order and `order`, in either direction.
template <size_t Size>
[[gnu::always_inline]] inline void Reorder(std::array<uint8_t, Size>& bytes, ByteOrder order) {
  constexpr auto kNative = std::endian::native == std::endian::little ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
  if (order != kNative) [[unlikely]] {
    std::reverse(bytes.begin(), bytes.end());
  }
}

}  // namespace Serializer
