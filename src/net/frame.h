// The frames that all servers speak: a little-endian length, a little-endian message id and an enciphered body.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Transport {

inline constexpr size_t TCPDataLen = 4;
inline constexpr size_t TCPMsgIdLen = 4;
inline constexpr int32_t heartBeatId = 10;
inline constexpr std::array<uint8_t, 8> heartBeatBytes = {TCPMsgIdLen, 0, 0, 0, heartBeatId, 0, 0, 0};
// The length field counts the id and the body.
inline constexpr int32_t kMaxLength = 16 << 20;

// Both ends must hold the same one.
struct Cipher {
  // The operator's, from the settings.
  static Cipher FromSettings();

  std::vector<uint8_t> key;
  std::vector<uint8_t> iv;
};

struct ReceiveData {
  bool operator==(const ReceiveData&) const = default;

  // Absent when the body could not be deciphered.
  std::optional<std::vector<uint8_t>> data;
  int32_t MsgId = 0;
};

// Nothing when the body could not be enciphered, which has been logged.
std::optional<std::vector<uint8_t>> BuildFrame(int32_t msgId, std::span<const uint8_t> body, const Cipher& cipher);

class FrameTooLong : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Cuts the bytes of one socket into frames, however they were split on the way, in time linear in their number.
class FrameReader {
 public:
  // `where` names the stream in the log.
  explicit FrameReader(Cipher cipher, std::string where = "a stream")
      : _cipher(std::move(cipher)), _where(std::move(where)) {}

  // Appends the frames that these bytes complete. A length too small to hold an id is stepped over byte by byte, and
  // logged once for each run of such bytes. One above `kMaxLength` throws `FrameTooLong`, after the frames before it
  // were appended, and ends the stream.
  void ReadBuffer(std::span<const uint8_t> bytes, std::vector<ReceiveData>& frames);

 private:
  ReceiveData Open(std::span<const uint8_t> frame) const;

  Cipher _cipher;
  std::string _where;
  std::vector<uint8_t> _cache;
  bool _stepping = false;
};

}  // namespace Transport
