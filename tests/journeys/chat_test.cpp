// Two players on one server: world chat between their clients, a blocked sender, and the server's notices.
#include "wire/messages/chat.h"

#include "journeys/journey.h"
#include "journeys/second_player.h"
#include "net/chat_service.h"

namespace {

class Chatting : public Journey {
 protected:
  Chatting() {
    EnterGame("traveller", "李青");
    other.EnterGame("wanderer", "霍去病");
  }

  // Waits until the chat client holds the line.
  void AwaitLine(const std::string& msg) {
    other.StepUntil([&] {
      const auto& lines = ChatService::GetInstance()->hisChat_world;
      return !lines.empty() && lines.back()->msg == msg;
    });
  }
  // The rows of the list that show, by their words.
  std::vector<std::string> Shown(std::string_view list) {
    std::vector<std::string> lines;
    for (const auto row : Await(list)->Children()) {
      if (!row->IsActive()) continue;
      const std::string text = TextOf(*row->At("Text")).value();
      lines.push_back(text.substr(text.rfind(": ") + 2));
    }
    return lines;
  }

  SecondPlayer other{[this] { Step(); }, server.Address()};
};

TEST_F(Chatting, PlayersTalkOnTheWorldChannelAndOneBlocksTheOther) {
  other.Fill("chatPanel/input", "有人吗？");
  other.Tap("chatPanel/send");
  AwaitLine("有人吗？");
  EXPECT_THAT(Shown("chatPanel/chatList/Viewport/Content"), testing::Contains("有人吗？"));
  Picture("battle-chat");

  Tap("topUI/chatBtn");
  Await("chat/chatList");
  Picture("chat");
  Fill("chat/input", "在的，少侠请讲");
  Tap("chat/send");
  other.StepUntil([&] { return !other.FindText("在的，少侠请讲").is_null(); });
  EXPECT_EQ(other.Find("chatPanel/input").value("text", "x"), "");

  Tap(FindText("有人吗？"));
  // The row answers after its feedback.
  Step(10);
  EXPECT_EQ(TextAt("chat/input_ban"), ",霍去病");
  other.Step(50 * 31);
  other.Fill("chatPanel/input", "还在吗");
  other.Tap("chatPanel/send");
  AwaitLine("还在吗");
  const auto shown = Shown("chat/chatList/Viewport/Content");
  EXPECT_THAT(shown, testing::Contains("在的，少侠请讲"));
  EXPECT_THAT(shown, testing::Not(testing::Contains("有人吗？")));
  EXPECT_THAT(shown, testing::Not(testing::Contains("还在吗")));
  Picture("chat-blocked");
}

TEST_F(Chatting, GuildFellowsTalkOnTheirOwnChannel) {
  Tap("chatPanel/chatKind/guildBtn");
  other.Tap("chatPanel/chatKind/guildBtn");
  other.Step(20);
  other.Fill("chatPanel/input", "义军集合");
  other.Tap("chatPanel/send");
  ASSERT_TRUE(StepUntil([&] { return !!FindText("义军集合"); }));
  const auto& guild = ChatService::GetInstance()->hisChat_guild.at("玉门义军");
  ASSERT_FALSE(guild.empty());
  EXPECT_EQ(guild.back()->kind, 2);
  // The world channel never saw it.
  Tap("chatPanel/chatKind/worldBtn");
  EXPECT_FALSE(FindText("义军集合"));
  Picture("battle-chat-world-again");
}

class Notices : public Journey {};

TEST_F(Notices, ANoticePassesAlongTheTopOfTheBattlePage) {
  EnterGame();
  server.Announce("霍去病：今夜子时攻打楼兰");
  ASSERT_TRUE(StepUntil([&] { return TextAt("broadcast/Message") == "霍去病：今夜子时攻打楼兰"; }));
  const float entry = Find("broadcast/Message")->LocalPosition().x;
  Step(100);
  EXPECT_LT(Find("broadcast/Message")->LocalPosition().x, entry - 150);
  Picture("notice");
}

}  // namespace
