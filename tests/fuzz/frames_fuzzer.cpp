// Any stream gives the same frames, and ends at the same place, whether it arrives whole or in pieces.

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "net/frame.h"

using namespace Transport;

namespace {

std::pair<std::vector<ReceiveData>, bool> Read(std::span<const uint8_t> stream, size_t piece) {
  FrameReader reader(Cipher{std::vector<uint8_t>(8, 'k'), std::vector<uint8_t>(8, 'v')});
  std::vector<ReceiveData> frames;
  try {
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.ReadBuffer(stream.subspan(at, std::min(piece, stream.size() - at)), frames);
    }
  } catch (const FrameTooLong&) {
    return {frames, false};
  }
  return {frames, true};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::span stream(data + 1, size - 1);
  if (Read(stream, size) != Read(stream, data[0] + 1)) std::abort();
  return 0;
}
