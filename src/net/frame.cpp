/*
 * Turns a message into an enciphered frame and a stream of bytes back into messages. The reader
 * gathers bytes in a cache, cuts off each frame that is complete, deciphers its body and leaves
 * the remainder for the next call.
 */
#include "net/frame.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"
#include "foundation/cipher.h"
#include "foundation/settings.h"

using Utils::Bytes;
using Utils::ByteView;

namespace Transport {
namespace {

void Append(Bytes& bytes, ByteView more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

Bytes SettingBytes(std::string_view key) {
  const std::string text = Settings::Text(key);
  return {text.begin(), text.end()};
}

}  // namespace

Cipher Cipher::FromSettings() { return {SettingBytes("transport.key"), SettingBytes("transport.iv")}; }

std::optional<Bytes> BuildFrame(int32_t msgId, ByteView body, const Cipher& cipher) {
  const auto secret = Utils::EncryptFromBytes(body, cipher.key, cipher.iv);
  if (!secret) return std::nullopt;

  // The length counts enciphered bytes, so it is known only now: a secret of 16 bytes gives a
  // length of 20 and a frame of 24.
  Bytes frame = Utils::IntoBytesBigEnd(static_cast<int32_t>(TCPMsgIdLen + secret->size()));
  Append(frame, Utils::IntoBytesBigEnd(msgId));
  Append(frame, *secret);
  return frame;
}

void FrameReader::ReadBuffer(ByteView bytes, std::vector<ReceiveData>& frames) {
  Append(_cache, bytes);
  // A view into `_cache`, which therefore must not change until the loop is done.
  ByteView rest = _cache;
  while (rest.size() >= TCPDataLen + TCPMsgIdLen) {
    const int32_t length = Utils::BytesToIntBigEnd(rest);
    if (length < static_cast<int32_t>(TCPMsgIdLen)) {
      if (!std::exchange(_stepping, true)) {
        Engine::LogWarning(
            fmt::format("{}: a frame length of {} cannot hold a message id, so the bytes are read again one later "
                        "until a frame begins",
                        _where, length));
      }
      // One byte only, since a real frame may begin at the very next one.
      rest = rest.subspan(1);
      continue;
    }
    // The throw skips the erase below, so a reader that has thrown must not be fed again: it would
    // deliver the earlier frames twice.
    if (length > kMaxLength) throw FrameTooLong(fmt::format("a frame of {} bytes is too long", length));
    if (rest.size() < TCPDataLen + length) break;
    _stepping = false;
    frames.push_back(Open(rest.subspan(TCPDataLen, length)));
    rest = rest.subspan(TCPDataLen + length);
  }
  // Moves nothing while a long frame is still arriving.
  _cache.erase(_cache.begin(), _cache.end() - std::ssize(rest));
}

ReceiveData FrameReader::Open(ByteView frame) const {
  const ByteView body = frame.subspan(TCPMsgIdLen);
  // An empty body gives present but empty data, because absent data means a failed decipherment.
  return {body.empty() ? Bytes() : Utils::DecryptFromBytes(body, _cipher.key, _cipher.iv),
          Utils::BytesToIntBigEnd(frame)};
}

}  // namespace Transport
