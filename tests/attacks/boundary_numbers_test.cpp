// A server that sends the extremes of a number's type, over real sockets, where the client shows them.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "journeys/journey.h"
#include "net/server_data.h"
#include "wire/messages/chat.h"

namespace {

class BoundaryNumbers : public Journey {};

TEST_F(BoundaryNumbers, AChatLineFromBeyondTheCalendarShowsWithoutItsTime) {
  // Chat times are the device's local ones.
  setenv("TZ", "CST-8", 1);
  tzset();
  EnterGame();
  Tap("topUI/chatBtn");
  Await("chat/panel/close");
  const auto say = [&](const std::string& msg, int64_t time) {
    Chat::ResChat line;
    line.msg = msg;
    line.selfName = "霍去病";
    line.serverName = "玉门关";
    line.time = time;
    server.chat.Peers().at(0)->Send(Chat::MsgId::Chat, line);
  };
  say("从太初来", std::numeric_limits<int64_t>::min());
  say("到末日去", std::numeric_limits<int64_t>::max());
  say("今夜子时", 1700000000);

  const std::string server = "<color=green>[玉门关]</color> ";
  const std::string who = "<color=yellow>霍去病 Lv.0</color>: ";
  EXPECT_EQ(TextOf(*AwaitText("从太初来")), server + who + "从太初来");
  EXPECT_EQ(TextOf(*AwaitText("到末日去")), server + who + "到末日去");
  EXPECT_EQ(TextOf(*AwaitText("今夜子时")), server + "11/15 06:13 " + who + "今夜子时");
  Picture("chat-beyond-the-calendar");
}

TEST_F(BoundaryNumbers, AnAdvertPaidForWhenTheCountLeftIsTheSmallestNumberLeavesIt) {
  // The advert bridge tells of each loaded video at error level.
  AllowErrors("视频加载完成");
  const Local::Role& role = EnterGame();
  const int64_t diamonds = role.info->package->diamondCount;
  Tap("optionBtn");
  Tap("page/adBtn");
  Tap("btnGroup/yesBtn");
  Await("standInAd/close");
  Step(50 * 31);
  // As a role sent again after a lost link would have it.
  ServerData::GetRoleData()->leftGoldAdTimes = std::numeric_limits<int32_t>::min();
  Tap("standInAd/close");
  ASSERT_TRUE(StepUntil([&] { return role.info->package->diamondCount == diamonds + 40; }));
  Step(5);
  EXPECT_EQ(ServerData::GetRoleData()->leftGoldAdTimes, std::numeric_limits<int32_t>::min());
}

}  // namespace
