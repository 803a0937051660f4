// A flood of frames on one connection: each frame of the game spends a bounded time on it, and nothing of it is lost
// or comes out of its order, the loss of the link after it included.
#include <fmt/format.h>

#include <thread>

#include "net_test.h"

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

class Dispatch : public NetTest {
 protected:
  Peer peer;
  Ref<Socket_Tcp> net;
  std::vector<std::string> heard;
};

TEST_F(Dispatch, AFloodOfSlowFramesGoesOnOverSeveralShortFramesInItsOrderUpToTheLoss) {
  constexpr int kFrames = 100;
  constexpr auto kHandling = 500us;
  net = Socket_Tcp::NewInstance(peer.Host(), peer.Port(), node, [this] { heard.push_back("connected"); });
  net->OnDisconnected([this] {
    heard.push_back("lost");
    net->CloseAll();
  });
  net->RegisterFunc(1, [this, kHandling](const Socket_Tcp::Body& body) {
    for (const auto until = SteadyClock::now() + kHandling; SteadyClock::now() < until;) {
    }
    heard.emplace_back(body->begin(), body->end());
  });
  peer.Accept();
  StepUntil([&] { return !heard.empty(); });
  heard.clear();

  std::vector<uint8_t> flood;
  std::vector<std::string> sent;
  for (int i = 0; i < kFrames; ++i) {
    sent.push_back(std::to_string(i));
    const auto frame = peer.FrameOf(1, std::vector<uint8_t>(sent.back().begin(), sent.back().end()));
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  peer.SendBytes(flood);
  // Long enough for the link's own thread to take them all in.
  std::this_thread::sleep_for(100ms);
  SteadyClock::duration longest{};
  const auto step = [&] {
    const auto start = SteadyClock::now();
    StepFrames();
    longest = std::max(longest, SteadyClock::now() - start);
  };
  step();
  EXPECT_GT(heard.size(), 0u);
  EXPECT_LT(heard.size(), static_cast<size_t>(kFrames / 2));
  // The rest comes after the link is lost, as a server's last words do.
  peer.HangUp();
  std::this_thread::sleep_for(100ms);
  for (int frames = 0; (heard.empty() || heard.back() != "lost") && frames < kFrames; ++frames) step();

  sent.emplace_back("lost");
  EXPECT_EQ(heard, sent);
  // What one frame gives, and one handler that began within it.
  EXPECT_LT(longest, 20ms) << std::chrono::duration<double, std::milli>(longest).count() << " ms";
}

}  // namespace
