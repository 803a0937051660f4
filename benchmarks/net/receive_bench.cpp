// From a loopback socket to the queue of frames, against deciphering the same bytes and nothing else.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <thread>

#include "engine/core/log.h"
#include "net/link.h"
#include "ratio.h"

using asio::ip::tcp;
using namespace Transport;

namespace {

constexpr size_t kFrameSize = 1024;
constexpr size_t kFrames = 8192;
const Cipher kCipher{{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}};

// 8192 copies of one enciphered frame, 8 MiB in all. Each is built with the same key and starting
// vector, so one frame can simply be repeated.
std::vector<uint8_t> Stream() {
  // The header and one byte of padding make up the rest.
  const std::vector<uint8_t> body(kFrameSize - TCPDataLen - TCPMsgIdLen - 1, 'x');
  const std::vector<uint8_t> frame = BuildFrame(1, body, kCipher).value();
  std::vector<uint8_t> stream;
  for (size_t i = 0; i < kFrames; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
  return stream;
}

void RawDecipher(benchmark::State& state) {
  const std::vector<uint8_t> stream = Stream();
  std::vector<uint8_t> plain(stream.size());
  // A copy, because cbc_decrypt overwrites the vector with the last cipher block. It carries over
  // into the next iteration, which changes the first plain block but not the amount of work.
  std::vector<uint8_t> chain = kCipher.iv;
  des_ctx schedule;
  des_set_key(&schedule, kCipher.key.data());
  // Nettle's CBC passes the key schedule as an untyped pointer, so this casts it back.
  const auto step = [](const void* keys, size_t size, uint8_t* to, const uint8_t* from) {
    des_decrypt(static_cast<const des_ctx*>(keys), size, to, from);
  };
  for (auto _ : state) {
    cbc_decrypt(&schedule, step, DES_BLOCK_SIZE, chain.data(), stream.size(), plain.data(), stream.data());
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(RawDecipher)->UseRealTime();

void Receive(benchmark::State& state) {
  Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
  const std::vector<uint8_t> stream = Stream();
  asio::io_context context;
  // Port 0 lets the system pick a free one, which the link is then given.
  tcp::acceptor acceptor(context, {asio::ip::address_v4::loopback(), 0});
  Link link("127.0.0.1", acceptor.local_endpoint().port(), kCipher);
  // Blocks until a connection arrives, so the link has to be made first.
  tcp::socket server = acceptor.accept();
  for (auto _ : state) {
    asio::write(server, asio::buffer(stream));
    // One call may return many frames or none, so the loop adds them up until all 8192 have come.
    for (size_t taken = 0; taken < kFrames; taken += link.TakeFrames().size()) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  state.SetBytesProcessed(state.iterations() * stream.size());
}
// Processor time would leave out the sleeps spent waiting for frames.
BENCHMARK(Receive)->UseRealTime();

RATIO(receive, RawDecipher, Receive, 0.7);

}  // namespace
