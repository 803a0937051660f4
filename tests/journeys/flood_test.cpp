// Floods that a server may send: a burst of chat lines and a long server list. Each costs the client what it shows.
#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/widgets/scroll_view.h"
#include "journeys/journey.h"
#include "net/chat_service.h"
#include "net/player_cache.h"
#include "peer/peer.h"
#include "wire/messages/chat.h"
#include "wire/messages/login.h"

using namespace Engine;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A player's frame, and the wait for the last line in game time and in real time. The sanitizers slow the code down
// many times, and take a tenth of the burst.
#ifdef JADEGATE_SANITIZED
constexpr auto kLongestFrame = 400ms;
constexpr auto kLongestWait = 3000ms;
constexpr auto kLongestRealWait = 10000ms;
constexpr int kBurstShare = 10;
#else
constexpr auto kLongestFrame = 50ms;
constexpr auto kLongestWait = 1000ms;
constexpr auto kLongestRealWait = 1000ms;
constexpr int kBurstShare = 1;
#endif
constexpr int kFramesInASecond = 50;

size_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Flood : public Journey {
 protected:
  // One frame at the game's own pace, so that the sockets keep up as they do for a player. Keeps the longest.
  void PacedStep() {
    const auto start = SteadyClock::now();
    Step();
    const auto took = SteadyClock::now() - start;
    longest = std::max(longest, took);
    std::this_thread::sleep_until(start + 20ms);
  }
  // Paced frames until the condition holds, for at most that many. The frames it took, or -1.
  int PacedUntil(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return i;
      PacedStep();
    }
    return condition() ? frames : -1;
  }
  double LongestMs() const { return std::chrono::duration<double, std::milli>(longest).count(); }

  static std::vector<std::string> Shown(std::string_view content) { return ChatWordsShown(*Find(content)); }

  SteadyClock::duration longest{};
};

Chat::ResChat Line(int number) {
  Chat::ResChat line;
  line.kind = 1;
  line.serverName = "玉门春风";
  line.selfName = "驼铃客";
  line.level = 9;
  line.msg = "大漠孤烟直，长河落日圆，第" + std::to_string(number) + "声";
  line.time = 1'700'000'000 + number;
  return line;
}

// How a burst of chat lines comes: 20,000 in a second, spread over sends at the pace of frames, or three seconds of
// them while the client does not run a frame.
struct Burst {
  int lines;
  int sends;
  bool stalled;
  const char* name;
};

class ChatFlood : public Flood, public testing::WithParamInterface<Burst> {};

TEST_P(ChatFlood, KeepsEveryFrameShortAndShowsTheLastLineWithinASecond) {
  const Burst burst = GetParam();
  EnterGame();
  Tap("topUI/chatBtn");
  Await("chat/chatList");
  // The chat server here is the test's, which floods both screens.
  Peer peer;
  ChatService::InitSer(peer.Host(), peer.Port());
  const Handle<ChatService> chat = ChatService::GetInstance();
  chat->StartServer();
  peer.Accept();
  peer.Expect<Chat::ReqAssignToServer>(Chat::MsgId::AssignToServer);
  peer.Send(Chat::MsgId::AssignToServer, Chat::ResAssignToServer());
  peer.Settle(*chat->net);
  Step(kFramesInASecond);

  std::vector<std::vector<uint8_t>> bytes(burst.sends);
  for (int i = 0; i < burst.lines; ++i) {
    const auto frame = peer.FrameOf(static_cast<int32_t>(Chat::MsgId::Chat), Serializer::Proto::Marshal(Line(i + 1)));
    auto& send = bytes[static_cast<size_t>(int64_t{i} * burst.sends / burst.lines)];
    send.insert(send.end(), frame.begin(), frame.end());
  }
  const size_t before = ResidentKiB();
  // At the server's pace, whatever the client's frames take.
  std::atomic<bool> sent = false;
  SteadyClock::time_point sentAt;
  std::thread server([&] {
    const auto start = SteadyClock::now();
    for (int i = 0; i < burst.sends; ++i) {
      std::this_thread::sleep_until(start + i * 1000ms / burst.sends);
      peer.SendBytes(bytes[i]);
    }
    sentAt = SteadyClock::now();
    sent = true;
  });
  while (!sent) {
    if (burst.stalled) {
      std::this_thread::sleep_for(1ms);
    } else {
      PacedStep();
    }
  }
  server.join();
  // Long enough for the link's own thread to take in what is still on its way. The wait counts from the frames' return.
  if (burst.stalled) {
    std::this_thread::sleep_for(500ms);
    sentAt = SteadyClock::now();
  }

  const std::string last = fmt::format("第{}声", burst.lines);
  // The newest row of each list holds the last line, and then the list scrolls it into sight, as it takes a second to.
  const auto newestRows = [&] {
    std::vector<Handle<Node>> rows;
    for (const char* list : {"chat/chatList/Viewport/Content", "chatPanel/chatList/Viewport/Content"}) {
      Handle<Node> newest;
      for (const auto row : Find(list)->Children()) {
        if (row->IsActive()) newest = row;
      }
      rows.push_back(newest);
    }
    return rows;
  };
  const auto lastShown = [&] {
    return std::ranges::all_of(
        newestRows(), [&](Handle<Node> row) { return row && TextOf(*row->At("Text")).value().ends_with(last); });
  };
  const auto lastInSight = [&] {
    return std::ranges::all_of(newestRows(), [](Handle<Node> row) {
      return row->Parent()->Parent()->WorldRect().Contains(row->WorldRect().Center());
    });
  };
  const int waitFrames = static_cast<int>(kLongestWait / 20ms);
  const int framesToTheLast = PacedUntil(lastShown, waitFrames);
  const auto toTheLast = std::chrono::duration<double, std::milli>(SteadyClock::now() - sentAt).count();
  const int framesToSight = PacedUntil(lastInSight, kFramesInASecond + 1);
  const size_t after = ResidentKiB();
  RecordProperty("longestFrameMs", std::to_string(LongestMs()));
  RecordProperty("msToTheLastLine", std::to_string(toTheLast));
  RecordProperty("residentKiBBefore", static_cast<int>(before));
  RecordProperty("residentKiBAfter", static_cast<int>(after));

  EXPECT_LT(longest, kLongestFrame) << LongestMs() << " ms";
  EXPECT_GE(framesToTheLast, 0) << "the last line did not come in time";
  EXPECT_LT(toTheLast, kLongestRealWait.count()) << "the last line came " << toTheLast << " ms after the burst";
  EXPECT_GE(framesToSight, 0) << "the list did not scroll to its last line";
  // The lines kept, each once, in their order, in as many rows.
  const auto shown = Shown("chat/chatList/Viewport/Content");
  ASSERT_EQ(shown.size(), 50u);
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_TRUE(shown[i].ends_with(fmt::format("第{}声", burst.lines - 49 + i)));
  for (const char* list : {"chat/chatList/Viewport/Content", "chatPanel/chatList/Viewport/Content"}) {
    EXPECT_LE(Find(list)->ChildCount(), 51) << list;
  }
  Picture(fmt::format("chat-after-{}", burst.name));

  // The reader drags back through the lines kept, up to the oldest.
  const Handle<ScrollView> view = Find("chat/chatList")->GetComponent<ScrollView>();
  const Rect window = view->Viewport()->WorldRect();
  for (int drags = 0; drags < 30 && view->VerticalPosition() < 1; ++drags) {
    Drag(window.Center() + Vec2(0, 200), window.Center() - Vec2(0, 200));
  }
  Step(kFramesInASecond);
  const Handle<Node> oldest = FindText(fmt::format("第{}声", burst.lines - 49));
  ASSERT_TRUE(oldest);
  EXPECT_TRUE(window.Contains(oldest->WorldRect().Center()));
  Picture(fmt::format("chat-oldest-after-{}", burst.name));
}

INSTANTIATE_TEST_SUITE_P(Bursts, ChatFlood,
                         testing::Values(Burst{20'000 / kBurstShare, kFramesInASecond, false, "Paced"},
                                         Burst{60'000 / kBurstShare, 1, true, "AfterAStall"}),
                         [](const auto& burst) { return std::string(burst.param.name); });

// A server that gives a history of 20,000 lines, as the world channel's at the join and as a guild's at its tab.
class HistoryFlood : public Flood {
 protected:
  static constexpr int kLines = 20'000 / kBurstShare;
  static constexpr auto kGuild = "玉门义军";

  HistoryFlood() {
    EnterGame();
    Tap("topUI/chatBtn");
    Await("chat/chatList");
    chat = ChatService::GetInstance();
    ChatService::InitSer(peer.Host(), peer.Port());
    chat->StartServer();
    peer.Accept();
    peer.Expect<Chat::ReqAssignToServer>(Chat::MsgId::AssignToServer);
  }

  // Newest first, so that only lines sorted before they are cut are the newest.
  static std::vector<Ref<Chat::ResChat>> Lines(int kind) {
    std::vector<Ref<Chat::ResChat>> lines;
    for (int number = kLines; number >= 1; --number) {
      const auto line = lines.emplace_back(MakeRef<Chat::ResChat>(Line(number)));
      line->kind = kind;
      if (kind == 2) line->way = kGuild;
    }
    return lines;
  }
  // Paced frames until both screens show the newest line; then what each keeps and shows is the newest fifty.
  void ExpectTheNewestFiftyIn(const ChatService::History& kept, const std::vector<std::string>& lists) {
    const size_t before = ResidentKiB();
    const std::string newest = fmt::format("第{}声", kLines);
    const auto shownEverywhere = [&] {
      return std::ranges::all_of(lists, [&](const std::string& list) {
        const auto shown = Shown(list);
        return !shown.empty() && shown.back().ends_with(newest);
      });
    };
    EXPECT_GE(PacedUntil(shownEverywhere, 10 * kFramesInASecond), 0) << "the history never showed";
    PacedUntil([] { return false; }, kFramesInASecond);
    RecordProperty("longestFrameMs", std::to_string(LongestMs()));
    RecordProperty("residentKiBBefore", static_cast<int>(before));
    RecordProperty("residentKiBAfter", static_cast<int>(ResidentKiB()));
    EXPECT_LT(longest, kLongestFrame) << LongestMs() << " ms";

    std::vector<std::string> expected;
    for (int number = kLines - 49; number <= kLines; ++number) expected.push_back(fmt::format("第{}声", number));
    std::vector<std::string> words;
    for (const auto& line : kept) words.push_back(line->msg.substr(line->msg.rfind("，") + 3));
    EXPECT_EQ(words, expected);
    for (const std::string& list : lists) {
      EXPECT_LE(Find(list)->ChildCount(), 51) << list;
      EXPECT_EQ(Shown(list).size(), 50u) << list;
    }
  }

  Peer peer;
  Handle<ChatService> chat;
};

TEST_F(HistoryFlood, TheWorldsCostsShortFramesAndKeepsItsNewestFifty) {
  Chat::ResAssignToServer reply;
  reply.historyChat = Lines(1);
  peer.Send(Chat::MsgId::AssignToServer, reply);
  ExpectTheNewestFiftyIn(chat->hisChat_world,
                         {"chat/chatList/Viewport/Content", "chatPanel/chatList/Viewport/Content"});
  Picture("chat-long-history");
}

TEST_F(HistoryFlood, AGuildsCostsShortFramesAndKeepsItsNewestFifty) {
  peer.Send(Chat::MsgId::AssignToServer, Chat::ResAssignToServer());
  peer.Settle(*chat->net);
  Tap("chat/chatKind/guildBtn");
  EXPECT_EQ(peer.Expect<Chat::ReqChangeTroop>(Chat::MsgId::ChangeTroop)->troopId, kGuild);
  Chat::ResChangeTroop reply;
  reply.historyChat = Lines(2);
  peer.Send(Chat::MsgId::ChangeTroop, reply);
  ExpectTheNewestFiftyIn(chat->hisChat_guild[kGuild], {"chat/chatList/Viewport/Content"});
  Picture("chat-long-guild-history");
}

TEST_F(Flood, TenThousandServersListInShortFramesWithTheRowsInSightAndScrollToTheEnd) {
  constexpr int kServers = 10'000;
  LoginSer::ResLoginToSer reply;
  for (int i = 0; i < kServers; ++i) {
    const auto row = reply.serverList.emplace_back(MakeRef<LoginSer::ServerInfo>());
    row->uid = row->name = fmt::format("第{}服", i + 1);
    row->index = i + 1;
    row->state = i % 4;
    row->last = i + 1 == kServers / 2;
  }
  server.login.On<LoginSer::ReqLoginToSer>(LoginSer::MsgId::LoginToSer,
                                           [&](Local::Peer&, const LoginSer::ReqLoginToSer&) { return reply; });
  const size_t before = ResidentKiB();
  LogIn();
  ASSERT_GE(PacedUntil([] { return !!Find("serverList/startBtn"); }, 10 * kFramesInASecond), 0);
  PacedUntil([] { return false; }, kFramesInASecond);
  const size_t after = ResidentKiB();
  Picture("server-list-long");

  const Handle<Node> list = Find("serverList/listOfSer");
  const Handle<ScrollView> view = list->GetComponent<ScrollView>();
  const Handle<Node> content = view->Content();
  EXPECT_LE(content->ChildCount(), 12);
  // The names in sight, from the top.
  const auto inSight = [&] {
    std::vector<std::pair<float, std::string>> rows;
    const Rect window = view->Viewport()->WorldRect();
    for (const auto row : content->Children()) {
      const Rect at = row->WorldRect();
      if (!row->IsActive() || at.y >= window.y + window.height || at.y + at.height <= window.y) continue;
      rows.emplace_back(-at.y, TextOf(*row->At("name")).value());
    }
    std::ranges::sort(rows);
    std::vector<std::string> names;
    for (auto& [y, name] : rows) names.push_back(std::move(name));
    return names;
  };
  // The last server played leads, chosen, and the others follow from the highest index down.
  std::vector<std::string> order{"第5000服"};
  for (int number = kServers; number >= 1; --number) {
    if (number != kServers / 2) order.push_back(fmt::format("第{}服", number));
  }
  const auto following = [&](const std::vector<std::string>& names) {
    const auto first = std::ranges::find(order, names.empty() ? "" : names.front());
    return names.size() >= 4 && order.end() - first >= std::ssize(names) &&
           std::equal(names.begin(), names.end(), first);
  };
  auto names = inSight();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "第5000服");
  EXPECT_TRUE(following(names)) << testing::PrintToString(names);
  EXPECT_EQ(std::ranges::count_if(content->Children(), [](const auto& row) { return row->IsActive() && *IsOn(*row); }),
            1);

  // Through the whole list, by the scrollbar's jumps and by dragging.
  for (const float position : {0.75f, 0.5f, 0.25f, 0.0f}) {
    view->SetVerticalPosition(position);
    PacedStep();
    names = inSight();
    EXPECT_TRUE(following(names)) << position << ": " << testing::PrintToString(names);
  }
  EXPECT_EQ(names.back(), "第1服");
  const Rect window = view->Viewport()->WorldRect();
  Drag(window.Center(), window.Center() - Vec2(0, 300));
  Step(kFramesInASecond);
  const auto dragged = inSight();
  EXPECT_NE(dragged, names);
  EXPECT_TRUE(following(dragged)) << testing::PrintToString(dragged);
  Picture("server-list-end");

  // A row chosen down there is the one stored. Back at the top no row is on, and down there again that one is.
  const std::string chosen = dragged.at(1);
  TapText(chosen);
  EXPECT_EQ(PlayerCache::RestoreSetting<std::string>("lastSelectServerName"), chosen);
  const auto rowsOn = [&] {
    std::vector<std::string> on;
    for (const auto row : content->Children()) {
      if (row->IsActive() && *IsOn(*row)) on.push_back(TextOf(*row->At("name")).value());
    }
    return on;
  };
  view->SetVerticalPosition(1);
  PacedStep();
  EXPECT_EQ(inSight().front(), "第5000服");
  EXPECT_THAT(rowsOn(), testing::IsEmpty());
  view->SetVerticalPosition(0);
  PacedStep();
  Drag(window.Center(), window.Center() - Vec2(0, 300));
  Step(kFramesInASecond);
  EXPECT_THAT(rowsOn(), testing::ElementsAre(chosen));

  RecordProperty("longestFrameMs", std::to_string(LongestMs()));
  RecordProperty("residentKiBBefore", static_cast<int>(before));
  RecordProperty("residentKiBAfter", static_cast<int>(after));
  EXPECT_LT(longest, kLongestFrame) << LongestMs() << " ms";
}

}  // namespace
