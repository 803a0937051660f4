// The threads are here, so this file also runs under the thread sanitizer.

#include <filesystem>
#include <thread>

#include "engine/scene/frame.h"
#include "net_test.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Transport::Link;
using Bytes = std::vector<uint8_t>;

namespace {

// Open and its handlers write what happens into heard, and the tests compare that with the order
// they expect. Id 1 has the handler that records text, and a body that could not be read is
// recorded as "no body".
class Connection : public NetTest {
 protected:
  void Open(Peer& server) {
    net = Socket_Tcp::NewInstance(server.Host(), server.Port(), node, [this] { heard.push_back("connected"); });
    net->OnDisconnected([this] {
      heard.push_back("lost");
      // Closing here makes a loss count once. Without it the loss would be reported again in every
      // frame.
      net->CloseAll();
    });
    net->RegisterFunc(1, [this](const Socket_Tcp::Body& body) {
      heard.push_back(body ? std::string(body->begin(), body->end()) : "no body");
    });
  }
  void Connect() {
    Open(peer);
    peer.Accept();
    Await("connected");
    heard.clear();
  }
  void Await(std::string_view event) {
    // Looks at the last event only, so an event followed by another in the same step would be
    // missed.
    StepUntil([&] { return !heard.empty() && heard.back() == event; });
  }
  Bytes Saying(std::string_view text, int32_t id = 1) { return peer.FrameOf(id, Bytes(text.begin(), text.end())); }
  // In one piece, so that they are dispatched in the same fixed step.
  void SendTogether(std::initializer_list<Bytes> frames) {
    Bytes all;
    for (const Bytes& frame : frames) all.insert(all.end(), frame.begin(), frame.end());
    peer.SendBytes(all);
  }

  Peer peer;
  Ref<Socket_Tcp> net;
  std::vector<std::string> heard;
};

// A count of /proc/self/fd includes the descriptor that reads the folder itself. It is there in
// each count, so it cancels out when two are compared.
ptrdiff_t CountEntries(const char* folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); }

TEST_F(Connection, DeliversAFrameSplitAtAnyByteOnceItIsWhole) {
  Connect();
  const Bytes frame = Saying("hello, world");
  // The cut runs from after the first byte to before the last, so it falls inside the frame's
  // header as well as its text.
  for (size_t cut = 1; cut < frame.size(); ++cut) {
    peer.SendBytes(std::span(frame).first(cut));
    // Gives the receiving side time to read the first piece by itself, before the rest joins it.
    std::this_thread::sleep_for(1ms);
    StepFrames();
    ASSERT_THAT(heard, IsEmpty());
    peer.SendBytes(std::span(frame).subspan(cut));
    peer.Settle(*net);
    ASSERT_THAT(std::exchange(heard, {}), ElementsAre("hello, world"));
  }
}

TEST_F(Connection, SpeaksIpv6) {
  std::optional<Peer> server;
  if (!Engine::Guard("listening", [&] { server.emplace("::1"); })) GTEST_SKIP() << "no IPv6 on this machine";
  Open(*server);
  server->Accept();
  Await("connected");
  net->SendDataToServer(7, {1, 2});
  EXPECT_EQ(server->Next(), (Transport::ReceiveData{Bytes{1, 2}, 7}));
}

TEST_F(Connection, GoesOnPastHeartbeatsUnknownIdsBadBodiesAndFailingHandlers) {
  Connect();
  int received = 0;
  net->SetReceiveInvoke([&] { ++received; });
  net->RegisterFunc(2, [](const auto&) { throw std::runtime_error("broken"); });
  // In order: a heartbeat, an id without a handler, one whose handler throws, a body that cannot
  // be read, and a good frame. All five count as received, but only the last two reach the handler
  // that writes to heard.
  SendTogether({{4, 0, 0, 0, 10, 0, 0, 0}, Saying("", 3), Saying("", 2), {5, 0, 0, 0, 1, 0, 0, 0, 9}, Saying("last")});
  Await("last");

  EXPECT_THAT(heard, ElementsAre("no body", "last"));
  EXPECT_EQ(received, 5);
  EXPECT_THAT(log.Warnings(), ElementsAre("消息id ->3 没有注册"));
  EXPECT_THAT(log.Errors(), testing::Contains(testing::AllOf(HasSubstr("2 -> 发生错误"), HasSubstr("broken"))));
}

// As from a server that is full: the link was never seen standing, so it was never connected.
TEST_F(Connection, DeliversWholeFramesBeforeReportingACloseInMidFrame) {
  Open(peer);
  Bytes cut = Saying("never whole");
  // One byte short, so this frame never becomes whole and only "goodbye" is delivered.
  cut.pop_back();
  Bytes lastWords = Saying("goodbye");
  lastWords.insert(lastWords.end(), cut.begin(), cut.end());
  peer.HangUpOnArrival(*net, lastWords);
  Await("lost");
  EXPECT_THAT(heard, ElementsAre("goodbye", "lost"));

  net->Reconnect([this] { heard.push_back("connected again"); });
  peer.Accept();
  // Has to be read from its first byte, with nothing carried over from the half frame of the lost
  // link.
  peer.SendBytes(Saying("afresh"));
  Await("afresh");
  EXPECT_THAT(heard, ElementsAre("goodbye", "lost", "connected again", "afresh"));
}

TEST_F(Connection, CountsGarbageAsALostLink) {
  Connect();
  const std::string_view page = "HTTP/1.1 400 Bad Request\r\n";
  // Read as the start of a frame, the page has a length that the log calls too long. The good
  // frame ahead of it is still delivered.
  SendTogether({Saying("fine"), Bytes(page.begin(), page.end())});
  Await("lost");
  EXPECT_THAT(heard, ElementsAre("fine", "lost"));
  EXPECT_TRUE(log.Mentions("too long"));
}

TEST_F(Connection, ReportsARefusedConnectOnceAndALostLinkEveryFrame) {
  int reports = 0;
  peer.Listen(false);
  Open(peer);
  net->OnDisconnected([&] { ++reports; });
  StepUntil([&] { return reports > 0; });
  StepFrames(5);
  EXPECT_EQ(reports, 1);

  peer.Listen(true);
  net->Reconnect();
  peer.Accept();
  peer.HangUp();
  StepUntil([&] { return reports > 1; });
  StepFrames(5);
  // One report from the refused connect, one that ends the wait above, and one for each of the 5
  // further frames, since this handler does not close the link: 1 + 1 + 5.
  EXPECT_EQ(reports, 7);
  EXPECT_THAT(heard, IsEmpty());
}

// As a host that is down or behind a filter: the connect waits in game time, never in the operating system's minutes.
TEST_F(Connection, TakesAServerThatNeverTakesTheLinkInTenSecondsForOneThatCannotBeReached) {
  peer.Hang();
  Open(peer);
  int reports = 0;
  net->OnDisconnected([&] { ++reports; });
  StepSeconds(9.9f);
  EXPECT_EQ(reports, 0);
  // Together with the step above this makes 10.1 seconds, just past the limit of 10.
  StepSeconds(0.2f);
  EXPECT_EQ(reports, 1);
  EXPECT_THAT(log.Warnings(), ElementsAre("the link to 127.0.0.1:" + std::to_string(peer.Port()) +
                                          ": no connection in 10 s, so the server is taken as unreachable"));
  EXPECT_FALSE(log.Mentions("连接失败"));
  StepSeconds(1);
  EXPECT_EQ(reports, 1);

  peer.Listen(true);
  net->Reconnect([this] { heard.push_back("connected"); });
  peer.Accept();
  Await("connected");
  EXPECT_TRUE(net->IsConnected());
}

TEST_F(Connection, RefusesAnAddressThatIsNoLiteralAndQuitsWithoutOne) {
  EXPECT_THROW(Socket_Tcp::NewInstance("example.invalid", 1, node), std::invalid_argument);
  EXPECT_THROW(Socket_Tcp::NewInstance("127.0.0.1", 65536, node), std::invalid_argument);
  EXPECT_TRUE(node->ComponentsView().empty());
  EXPECT_FALSE(Engine::QuitRequested());
  Socket_Tcp::NewInstance("", 1, node)->CloseAll();
  EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(Connection, SurvivesAHandlerThatClosesReconnectsOrDropsIt) {
  Connect();
  net->RegisterFunc(2, [&](const auto&) {
    // Replaces the handler while it is still running. The lines after this use its captures, so
    // the socket has to keep it alive until it returns.
    net->RegisterFunc(2);
    net->CloseAll();
    net->Reconnect([this] { heard.push_back("again"); });
  });
  // Both frames come in one piece, so the second is already waiting when the handler of the first
  // closes the link. It is kept, and delivered once the new link stands.
  SendTogether({Saying("", 2), Saying("held back")});
  peer.AwaitHangUp();
  peer.Accept();
  Await("held back");
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("again", "held back"));

  net->RegisterFunc(2, [&](const auto&) {
    // Lets go of the socket and destroys its node in the middle of a dispatch. The frame behind
    // must then be dropped.
    net = nullptr;
    node->DestroyNow();
  });
  SendTogether({Saying("", 2), Saying("never")});
  peer.AwaitHangUp();
  StepFrames(2);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Connection, LeavesNoThreadOrDescriptorBehind) {
  Connect();
  const auto threads = CountEntries("/proc/self/task");
  const auto descriptors = CountEntries("/proc/self/fd");
  // Takes the place of the handler from Open. On even turns the loop itself does not reconnect, so
  // without this Accept would have no client to take.
  net->OnDisconnected([&] { net->Reconnect(); });
  for (int i = 0; i < 300; ++i) {
    // By turns the server hangs up, and the client closes with a frame on its way.
    if (i % 2) {
      peer.SendBytes(Saying("late"));
      net->CloseAll();
      net->Reconnect();
    }
    peer.Accept();
  }
  peer.Settle(*net);
  // An ended thread stays listed for a moment.
  StepUntil([&] { return CountEntries("/proc/self/task") <= threads; });
  EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
  EXPECT_EQ(node->ComponentsView().size(), 1u);
}

TEST_F(Connection, BeatsOnRegainingFocusButNotByGameTimeAndClosesAtQuit) {
  Connect();
  StepSeconds(60);
  Engine::NotifyFocus(false);
  EXPECT_TRUE(peer.HeardNothing());
  Engine::NotifyFocus(true);
  EXPECT_EQ(peer.Next(), (Transport::ReceiveData{Bytes(), 10}));

  Engine::Shutdown();
  // After the shutdown this sends nothing, and the closed link is not reported as lost.
  net->SendDataToServer(1, {});
  peer.AwaitHangUp();
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Connection, NeverPutsAHeartbeatInsideAFrame) {
  Link link(peer.Host(), peer.Port(), Transport::Cipher::FromSettings(), {.heartbeat = 1ms});
  peer.Accept();
  EXPECT_EQ(peer.Next().MsgId, Transport::heartBeatId);

  // More than the sockets hold, so that each is written in several goes.
  const Bytes body(6 << 20, 3);
  const Bytes frame = peer.FrameOf(1, body);
  // Send cannot finish before the peer reads, so it needs a thread of its own. Declared after the
  // link and the frame, the thread is joined before they are destroyed.
  const std::jthread sender([&] { EXPECT_TRUE(link.Send(frame)); });
  Transport::ReceiveData next;
  while ((next = peer.Next()).MsgId == Transport::heartBeatId) continue;
  EXPECT_TRUE(next.data == body);
}

TEST_F(Connection, GivesUpOnAPeerThatHasStoppedReading) {
  Link link(peer.Host(), peer.Port(), Transport::Cipher::FromSettings(), {.sendLimit = 50ms});
  peer.Accept();
  StepUntil([&] { return link.CurrentState() == Link::State::Connected; });
  peer.SendBytes(Saying("last"));
  // Nothing reads these blocks, so the buffers fill until one Send waits longer than its 50 ms and
  // gives up.
  const Bytes block(1 << 20);
  while (link.Send(block)) continue;

  // This one meets a broken pipe, or a link that is already lost.
  EXPECT_FALSE(link.Send(block));
  StepUntil([&] { return link.CurrentState() == Link::State::Lost; });
  // The frame that arrived before the loss can still be taken from the lost link.
  EXPECT_EQ(link.TakeFrames().size(), 1u);
}

}  // namespace
