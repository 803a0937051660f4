#include "foundation/compress.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace Compress {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;
constexpr size_t kChunkSize = 4096;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

Utils::Bytes Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, Utils::ByteView input) {
  if (!std::in_range<uInt>(input.size())) throw std::runtime_error("too much data for one stream");
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());

  Utils::Bytes output;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    uint8_t chunk[kChunkSize];
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = step(&stream, flush);
    if (status == Z_BUF_ERROR) throw std::runtime_error("the stream is cut short");
    if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error(stream.msg ? stream.msg : zError(status));
    output.insert(output.end(), chunk, stream.next_out);
  }
  return output;
}

}  // namespace

// A stream that could not be set up fails at its first step.
Utils::Bytes CompressData(Utils::ByteView data) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY);
  const StreamGuard guard(&stream, deflateEnd);
  return Pump(stream, deflate, Z_FINISH, data);
}

Utils::Bytes Decompress(Utils::ByteView data) {
  z_stream stream{};
  inflateInit2(&stream, kGzipWindow);
  const StreamGuard guard(&stream, inflateEnd);
  return Pump(stream, inflate, Z_NO_FLUSH, data);
}

std::string CompressString(std::string_view str) { return Utils::ToBase64(CompressData(Utils::AsBytes(str))); }

std::string DecompressString(std::string_view str) {
  const auto data = Utils::FromBase64(str);
  if (!data) throw std::runtime_error("the text is not Base64");
  return std::string(Utils::AsText(Decompress(*data)));
}

}  // namespace Compress
