#include "foundation/bytes.h"

#include <nettle/base16.h>
#include <nettle/base64.h>
#include <nettle/md5.h>

#include <stdexcept>

#include "engine/core/describe.h"

namespace Utils {

Bytes IntToBytes(int32_t value) {
  const Bytes reversed = IntoBytesBigEnd(value);
  return {reversed.rbegin(), reversed.rend()};
}

Bytes IntToBytesLittEnd(int32_t value) { return IntToBytes(value); }

int32_t BytesToInt(ByteView bytes) {
  return bytes.size() == 4 ? BytesToIntBigEnd(Bytes(bytes.rbegin(), bytes.rend())) : 0;
}

int32_t BytesToIntLittEnd(ByteView bytes) { return BytesToInt(bytes); }

Bytes IntoBytesBigEnd(int32_t num) {
  const auto byte = [num](int index) { return static_cast<uint8_t>(num >> 8 * index); };
  return {byte(0), byte(1), byte(2), byte(3)};
}

int32_t BytesToIntBigEnd(ByteView data) {
  if (data.size() < 4) throw std::invalid_argument("an integer needs four bytes");
  return static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24);
}

std::string ByesToHex(ByteView by) {
  std::string text(BASE16_ENCODE_LENGTH(by.size()), '\0');
  base16_encode_update(text.data(), by.size(), by.data());
  return text;
}

std::string ToBase64(ByteView bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
  return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
  base64_decode_ctx decoder;
  base64_decode_init(&decoder);
  Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
  size_t size = 0;
  if (!base64_decode_update(&decoder, &size, bytes.data(), text.size(), text.data())) return std::nullopt;
  if (!base64_decode_final(&decoder)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::string MD5Encrypt(std::string_view strText) {
  md5_ctx hash;
  md5_init(&hash);
  if (!strText.empty()) md5_update(&hash, strText.size(), AsBytes(strText).data());
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&hash, sizeof digest, digest);
  return std::string(AsText(digest));
}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("IntToBytes", IntToBytes).Static("IntToBytesLittEnd", IntToBytesLittEnd);
  type.Static("BytesToInt", [](const Bytes& bytes) { return BytesToInt(bytes); });
  type.Static("BytesToIntLittEnd", [](const Bytes& bytes) { return BytesToIntLittEnd(bytes); });
  type.Static("IntoBytesBigEnd", IntoBytesBigEnd).Static("MD5Encrypt", MD5Encrypt);
  type.Static("BytesToIntBigEnd", [](const Bytes& data) { return BytesToIntBigEnd(data); });
  type.Extension("ByesToHex", [](const std::optional<Bytes>& by) { return by ? ByesToHex(*by) : ""; });
}

}  // namespace Utils
