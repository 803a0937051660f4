// Byte arrays: the byte orders of 32-bit integers, text forms and digests. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Scripts depend on these names, which say the opposite of what they do. The first four are big-endian.
Bytes IntToBytes(int32_t value);
Bytes IntToBytesLittEnd(int32_t value);
// 0 unless there are exactly four bytes.
int32_t BytesToInt(ByteView bytes);
int32_t BytesToIntLittEnd(ByteView bytes);
// These two are little-endian, the order of the frame header.
Bytes IntoBytesBigEnd(int32_t num);
// Reads the first four bytes; throws `std::invalid_argument` on fewer.
int32_t BytesToIntBigEnd(ByteView data);

// Lower case.
std::string ByesToHex(ByteView by);
std::string ToBase64(ByteView bytes);
// None when the text is not Base64.
std::optional<Bytes> FromBase64(std::string_view text);

// The 16 bytes of the digest as they are, not hexadecimal.
std::string MD5Encrypt(std::string_view strText);

}  // namespace Utils
